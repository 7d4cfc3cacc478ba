#include "boolean/combine/ordering.h"

#include <functional>

#include "boolean/regions/region_index.h"

namespace tavrix {
namespace {

/// A box distance, in square inches, beyond that of any two boxes of a drawing; one that is not nearer than
/// this is no better than the first region left.
constexpr double kNoNearerDistance = 4e8;

template <class Better>
void ChainByBoxDistance(REGLIST& regions, double worst, Better better) {
    const RegionIndex index(regions);
    std::vector<bool> chained(index.size());
    std::size_t firstLeft = 0;
    std::size_t current = 0;
    while (firstLeft < index.size()) {
        chained[current] = true;
        ListAppend(regions, ListRemove(regions, index[current]));
        while (firstLeft < index.size() && chained[firstLeft])
            ++firstLeft;

        const Box& box = index[current].box;
        double best = worst;
        current = firstLeft;
        for (const std::size_t other : index.overlapping(box))
            if (const double distance = BO_BoxDistance2(box, index[other].box);
                !chained[other] && better(distance, best)) {
                best = distance;
                current = other;
            }
    }
}

}  // namespace

REGLIST BO_SplitIsolated(REGLIST& regions) {
    const RegionIndex index(regions);
    // Boxes that touch meet, so regions that abut are combined.
    return ListRemoveIf(regions,
                        [&](const RegionNode& region) { return index.overlapping(region.box).size() < 2; });
}

double BO_BoxDistance2(const Box& a, const Box& b) {
    return DistanceSquared(a.bottomLeft(), b.bottomLeft()) + DistanceSquared(a.topRight(), b.topRight());
}

void BO_OrderByOverlap(REGLIST& regions) {
    ChainByBoxDistance(regions, 0, std::greater());
}

void BO_OrderNearestBoxes(REGLIST& regions) {
    ChainByBoxDistance(regions, kNoNearerDistance, std::less());
}

}  // namespace tavrix
