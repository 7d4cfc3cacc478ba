#include "boolean/combine/even_odd.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "boolean/combine/arrangement.h"
#include "boolean/combine/result_check.h"
#include "boolean/regions/containment.h"
#include "boolean/regions/region.h"
#include "boolean/regions/region_tree.h"

namespace tavrix {
namespace {

bool Odd(const Cover& cover) {
    return cover[0] % 2 != 0;
}

/// Whether every sampled point of one boundary lies within the coincidence distance of the other.
bool LiesAlong(const RegionNode& tested, const RegionNode& other) {
    constexpr std::array kParameters{0.0, 0.5};
    const PathRecord path = BoundaryPath(other);
    for (const LoopNode& loop : tested.loops)
        for (const Element& element : loop.path)
            for (const double t : kParameters)
                if (!BZ_PointNearPath(path, element.at(t), kCoincidentDistance))
                    return false;
    return true;
}

/// Whether two closed outlines run together all the way round, never parting by the coincidence distance,
/// as a copy nudged by a hair does. Where they part by less than the crossing depth they are not seen to
/// cross, and where by a little more the crossings of such shallow curves may go unfound, so nesting would
/// take them as two outlines side by side, each filled; the even-odd rule paints next to nothing between
/// them, and the arrangement, which snaps them together, shows that. Only outlines whose boxes agree that
/// closely are compared.
bool SomeRunTogether(const REGLIST& closed) {
    std::vector<const RegionNode*> outlines;
    for (const RegionNode& region : closed)
        outlines.push_back(&region);
    std::ranges::sort(outlines, {}, [](const RegionNode* region) { return region->box.left; });
    const auto near = [](double a, double b) { return std::abs(a - b) <= kCoincidentDistance; };
    for (std::size_t first = 0; first < outlines.size(); ++first)
        for (std::size_t second = first + 1;
             second < outlines.size() && near(outlines[first]->box.left, outlines[second]->box.left);
             ++second) {
            const RegionNode& a = *outlines[first];
            const RegionNode& b = *outlines[second];
            if (near(a.box.right, b.box.right) && near(a.box.bottom, b.box.bottom) &&
                near(a.box.top, b.box.top) && LiesAlong(a, b) && LiesAlong(b, a))
                return true;
        }
    return false;
}

GeoResult<REGLIST> Resolved(const REGLIST& regions, double coincidence) {
    Arrangement arrangement(coincidence);
    ForEachRegion(regions, [&](const RegionNode& region) {
        if (!region.loops.empty())
            arrangement.addLoop(BoundaryPath(region), 0, 1);
    });
    const double slack = BO_AreaSlack(BO_OutlineLength(regions), coincidence);
    if (const GeoStatus status = arrangement.build(); Failed(status))
        return status;
    if (std::abs(arrangement.coveredArea()[0] - arrangement.inputArea()[0]) > slack)
        return GEO_UNVERIFIED;
    auto result = arrangement.regions(Odd);
    if (!result)
        return result;
    if (std::abs(BO_FilledArea(*result) - arrangement.filledArea(Odd)) > slack || BO_OutlinesCross(*result))
        return GEO_UNVERIFIED;
    return result;
}

}  // namespace

GeoResult<REGLIST> BO_ResolveEvenOdd(REGLIST regions) {
    BO_JoinTreeLoops(regions);
    REGLIST open = BO_SplitOpenTree(regions);
    GeoResult<REGLIST> result = GEO_INCONSISTENT;
    for (const double coincidence : kCoincidentDistances) {
        result = Resolved(regions, coincidence);
        if (result || result.status() == GEO_ABORT)
            break;
    }
    if (!result)
        return result;
    ListConnect(*result, std::move(open));
    return result;
}

bool BO_NeedsEvenOdd(const REGLIST& regions) {
    return BO_NeedsEvenOdd(std::span(&regions, 1));
}

bool BO_NeedsEvenOdd(std::span<const REGLIST> lists) {
    REGLIST closed;
    for (const REGLIST& regions : lists)
        ForEachRegion(regions, [&](const RegionNode& region) {
            if (!region.open && !region.loops.empty())
                ListAppend(closed, BO_CopyBoundary(region));
        });
    return BO_OutlinesCrossOrOverlap(closed) || SomeRunTogether(closed);
}

}  // namespace tavrix
