/*
 * Sorts regions by box centre along one axis, cuts that sequence into runs whose near edges line
 * up, sorts each run across the axis and joins the runs again. Nodes move from the caller's list
 * into the runs and back, so none is copied.
 */
#include "boolean/hatch/region_order.h"

#include <vector>

#include "boolean/regions/region.h"

namespace tavrix {
namespace {

constexpr double kSmallestDiagonalSquared = 1e-12;
/// Areas whose near edges are this close across the order line up.
constexpr double kLinedUp = 1e-4;

struct Axis {
    bool alongX = true;

    double centre(const RegionNode& region) const {
        const Point middle = region.box.centre();
        return alongX ? middle.x : middle.y;
    }
    double across(const RegionNode& region) const {
        const Point middle = region.box.centre();
        return alongX ? middle.y : middle.x;
    }
    double nearEdge(const RegionNode& region) const { return alongX ? region.box.left : region.box.bottom; }

    bool before(const RegionNode& a, const RegionNode& b) const { return centre(a) < centre(b); }
    bool beforeAcross(const RegionNode& a, const RegionNode& b) const { return across(a) < across(b); }
};

}  // namespace

GeoStatus BO_OrderRegions(REGLIST& regions) {
    const Box box = BO_ListBox(regions);
    if (regions.empty() || box.empty() ||
        LengthSquared(box.topRight() - box.bottomLeft()) <= kSmallestDiagonalSquared)
        return GEO_NONE;
    // Height must reach twice the width before the order turns to y: a box 3 wide and 5 high still
    // goes along x, as 6 > 5.
    const Axis axis{2 * box.width() > box.height()};
    ListSort(regions, [&](const RegionNode& a, const RegionNode& b) { return axis.before(a, b); });

    // A run goes on while the near edges line up with that of the run's first area across the order.
    std::vector<REGLIST> runs;
    const RegionNode* first = nullptr;
    while (auto region = ListRemoveHead(regions)) {
        // `first` is the run's lowest region across so far, not the previous one. With edges at 0,
        // 0.00008 and 0.00016, the third starts a new run unless the second has become `first`.
        if (!first || std::abs(axis.nearEdge(*region) - axis.nearEdge(*first)) > kLinedUp) {
            runs.emplace_back();
            first = region.get();
        } else if (axis.beforeAcross(*region, *first)) {
            first = region.get();
        }
        ListAppend(runs.back(), std::move(region));
    }
    for (REGLIST& run : runs) {
        ListSort(run, [&](const RegionNode& a, const RegionNode& b) { return axis.beforeAcross(a, b); });
        ListConnect(regions, std::move(run));
    }
    return GEO_OK;
}

// Makes no runs, so a column with equal centres is not sorted by height.
void BO_SortRegionsByX(REGLIST& regions) {
    ListSort(regions, [](const RegionNode& a, const RegionNode& b) { return Axis{true}.before(a, b); });
}

}  // namespace tavrix
