#include "boolean/hatch/region_order.h"

#include <algorithm>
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
};

using Run = std::vector<std::unique_ptr<RegionNode>>;

/// Before the first region that lies farther along `key`, so that equal ones keep their order.
template <class Key>
void InsertOrdered(Run& run, std::unique_ptr<RegionNode> region, Key key) {
    const double value = key(*region);
    const auto place = std::ranges::find_if(run, [&](const auto& other) { return key(*other) > value; });
    run.insert(place, std::move(region));
}

}  // namespace

GeoStatus BO_OrderRegions(REGLIST& regions) {
    const Box box = BO_ListBox(regions);
    if (regions.empty() || box.empty() ||
        LengthSquared(box.topRight() - box.bottomLeft()) <= kSmallestDiagonalSquared)
        return GEO_NONE;
    const Axis axis{2 * box.width() > box.height()};

    Run sorted;
    while (auto region = ListRemoveHead(regions))
        InsertOrdered(sorted, std::move(region), [&](const RegionNode& r) { return axis.centre(r); });

    std::vector<Run> runs;
    for (auto& region : sorted) {
        if (runs.empty() || std::abs(axis.nearEdge(*region) - axis.nearEdge(*runs.back().front())) > kLinedUp)
            runs.emplace_back();
        InsertOrdered(runs.back(), std::move(region), [&](const RegionNode& r) { return axis.across(r); });
    }
    for (Run& run : runs)
        for (auto& region : run)
            ListAppend(regions, std::move(region));
    return GEO_OK;
}

void BO_SortRegionsByX(REGLIST& regions) {
    const Axis axis{true};
    Run sorted;
    while (auto region = ListRemoveHead(regions))
        InsertOrdered(sorted, std::move(region), [&](const RegionNode& r) { return axis.centre(r); });
    for (auto& region : sorted)
        ListAppend(regions, std::move(region));
}

}  // namespace tavrix
