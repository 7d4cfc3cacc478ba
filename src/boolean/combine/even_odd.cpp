#include "boolean/combine/even_odd.h"

#include <cmath>

#include "boolean/combine/arrangement.h"
#include "boolean/combine/result_check.h"
#include "boolean/regions/region.h"
#include "boolean/regions/region_tree.h"

namespace tavrix {
namespace {

bool Odd(const Cover& cover) {
    return cover[0] % 2 != 0;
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
    REGLIST closed;
    ForEachRegion(regions, [&](const RegionNode& region) {
        if (!region.open && !region.loops.empty())
            ListAppend(closed, BO_CopyBoundary(region));
    });
    return BO_OutlinesCrossOrOverlap(closed);
}

}  // namespace tavrix
