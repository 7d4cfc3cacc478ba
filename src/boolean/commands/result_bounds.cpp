#include "boolean/commands/result_bounds.h"

#include <algorithm>
#include <numeric>

#include "boolean/regions/containment.h"
#include "boolean/regions/region.h"
#include "geometry/hits/box_tree.h"
#include "geometry/measure.h"

namespace tavrix {
namespace {

/// The signed areas of a region and its descendants. Descendants that run against the region are holes.
double SignedTreeArea(const RegionNode& region) {
    double sum = region.area;
    for (const RegionNode& child : region.children)
        sum += SignedTreeArea(child);
    return sum;
}

double FilledArea(const RegionNode& region) {
    return region.area < 0 ? -SignedTreeArea(region) : SignedTreeArea(region);
}

GeoStatus Within(double area, double least, double most, double slack) {
    return least - slack <= area && area <= most + slack ? GEO_OK : GEO_UNVERIFIED;
}

/// What a region keeps of itself at least, when all of `cover` lies over it.
double LeastKept(const OperandAreas& kept, const OperandAreas& cover) {
    return std::accumulate(kept.regions.begin(), kept.regions.end(), 0.0, [&](double sum, double region) {
        return sum + std::max(region - cover.total, 0.0);
    });
}

/// Whether `cover` could hide all of `hidden`: it is at least as large and its box holds the other's.
bool CouldCover(const OperandAreas& cover, const OperandAreas& hidden) {
    return cover.total >= hidden.total - cover.slack - hidden.slack &&
           cover.box.grown(kWideCoincidentDistance).contains(hidden.box);
}

}  // namespace

OperandAreas::OperandAreas(const REGLIST& list) {
    for (const RegionNode& region : list) {
        regions.push_back(FilledArea(region));
        total += regions.back();
        slack += BO_AreaSlack(region);
        box.add(region.box);
    }
}

double BO_AreaSlack(const RegionNode& region) {
    return BO_AreaSlack(BO_OutlineLength(region), kWideCoincidentDistance);
}

GeoStatus BO_CheckUnion(const OperandAreas& parts, const REGLIST& result) {
    const double largest = parts.regions.empty() ? 0 : std::ranges::max(parts.regions);
    return Within(BO_FilledArea(result), largest, parts.total, parts.slack);
}

GeoStatus BO_CheckApart(const REGLIST& result) {
    constexpr std::size_t kCornersTried = 8;
    // A point on a hole's outline is no more in the material than one on the region's own: an island may
    // touch the hole that holds it at a corner, as the lobes of a self-crossing outline do.
    const auto inMaterial = [](const RegionNode& region, Point point) {
        const auto place = [&](const RegionNode& boundary) {
            return InterTestelelist(boundary.loops, boundary.box, point);
        };
        return place(region) == PointPlace::Inside &&
               std::ranges::all_of(region.children, [&](const RegionNode& hole) {
                   return place(hole) == PointPlace::Outside;
               });
    };
    const auto cornerInMaterial = [&](const RegionNode& region, const RegionNode& other) {
        const PathRecord& path = PathOf(other);
        const std::size_t step = std::max<std::size_t>(1, path.size() / kCornersTried);
        for (std::size_t i = 0; i < path.size(); i += step)
            if (inMaterial(region, path[i].end()))
                return true;
        return false;
    };
    std::vector<const RegionNode*> closed;
    std::vector<Box> boxes;
    for (const RegionNode& region : result)
        if (!region.open) {
            closed.push_back(&region);
            boxes.push_back(region.box);
        }
    // Only regions whose boxes meet can lie in each other's material.
    bool apart = true;
    BoxTree::bySpace(boxes).forEachOverlappingPair([&](std::size_t first, std::size_t second) {
        apart = apart && !cornerInMaterial(*closed[first], *closed[second]) &&
                !cornerInMaterial(*closed[second], *closed[first]);
    });
    return apart ? GEO_OK : GEO_UNVERIFIED;
}

GeoStatus BO_CheckDifference(const OperandAreas& a, const OperandAreas& b, const REGLIST& result) {
    if (result.empty() && a.total > a.slack && !CouldCover(b, a))
        return GEO_UNVERIFIED;
    return Within(BO_FilledArea(result), LeastKept(a, b), a.total, a.slack + b.slack);
}

GeoStatus BO_CheckIntersection(const OperandAreas& a, const OperandAreas& b, const REGLIST& result) {
    double most = 0;
    for (const double first : a.regions)
        for (const double second : b.regions)
            most += std::min(first, second);
    return Within(BO_FilledArea(result), 0, most, a.slack + b.slack);
}

GeoStatus BO_CheckXor(const OperandAreas& a, const OperandAreas& b, const REGLIST& result) {
    const double slack = a.slack + b.slack;
    if (result.empty() && std::max(a.total, b.total) > slack && !(CouldCover(a, b) && CouldCover(b, a)))
        return GEO_UNVERIFIED;
    return Within(BO_FilledArea(result), LeastKept(a, b) + LeastKept(b, a), a.total + b.total, slack);
}

GeoStatus BO_CheckShares(const OperandAreas& whole, const OperandAreas& cut, const REGLIST& left,
                         const REGLIST& taken) {
    const double shared = BO_FilledArea(left) + BO_FilledArea(taken);
    return Within(shared, whole.total, whole.total, whole.slack + cut.slack);
}

}  // namespace tavrix
