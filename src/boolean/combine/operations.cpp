#include "boolean/combine/operations.h"

#include "boolean/combine/combine.h"
#include "boolean/combine/ordering.h"
#include "boolean/regions/region.h"
#include "boolean/regions/region_index.h"
#include "tavcore/progress.h"

namespace tavrix {
namespace {

GeoStatus CombineUnlessStopped(CombineMode mode, const RegionNode& region, REGLIST& list) {
    return UserAbortRequested() ? GEO_ABORT : BO_Combine(mode, region, list);
}

/// Combines the regions of a list with each other, one at a time.
GeoResult<REGLIST> Accumulate(CombineMode mode, REGLIST regions) {
    BO_JoinTreeLoops(regions);
    REGLIST isolated = BO_SplitIsolated(regions);
    BO_OrderByOverlap(regions);

    REGLIST result;
    // A region that only touches the result waits, as a later one may bridge to it. This marks the first to
    // wait.
    const RegionNode* firstWaiting = nullptr;
    while (auto region = ListRemoveHead(regions)) {
        // Nothing is combined into an empty list, so the first region starts it.
        if (result.empty()) {
            if (region.get() == firstWaiting)
                firstWaiting = nullptr;
            ListAppend(result, std::move(region));
            continue;
        }
        const GeoStatus status = CombineUnlessStopped(mode, *region, result);
        if (Failed(status))
            return status;
        if (region.get() == firstWaiting) {
            firstWaiting = nullptr;
        } else if (status == BO_ABSORBED && !regions.empty()) {
            const RegionNode& waiting = ListAppend(regions, std::move(region));
            if (!firstWaiting)
                firstWaiting = &waiting;
            continue;
        }
        if (status != GEO_OK)
            ListAppend(result, std::move(region));
    }
    ListConnect(result, std::move(isolated));
    return result;
}

}  // namespace

GeoResult<REGLIST> BO_UnionList(REGLIST regions) {
    return Accumulate(CombineMode::Union, std::move(regions));
}

GeoResult<REGLIST> BO_Union2(REGLIST a, REGLIST b) {
    if (a.empty() || b.empty())
        return std::move(a.empty() ? b : a);
    ListConnect(a, std::move(b));
    return BO_UnionList(std::move(a));
}

GeoResult<REGLIST> BO_Difference(REGLIST a, REGLIST b) {
    BO_JoinTreeLoops(a);
    BO_JoinTreeLoops(b);
    BO_ReverseRegions(b);
    const RegionIndex cutters(b);
    REGLIST result;
    while (!a.empty()) {
        REGLIST remainder = ListOf(ListRemoveHead(a));
        for (const std::size_t cutter : cutters.overlapping(remainder.front().box))
            if (const GeoStatus status =
                    CombineUnlessStopped(CombineMode::Difference, cutters[cutter], remainder);
                Failed(status))
                return status;
        ListConnect(result, std::move(remainder));
    }
    return result;
}

GeoResult<REGLIST> BO_Intersection(REGLIST a, REGLIST b) {
    BO_JoinTreeLoops(a);
    BO_JoinTreeLoops(b);
    const RegionIndex others(b);
    REGLIST result;
    for (const RegionNode& region : a) {
        for (const std::size_t other : others.overlapping(region.box)) {
            REGLIST common = ListOf(others[other]);
            const GeoStatus status = CombineUnlessStopped(CombineMode::Intersection, region, common);
            if (Failed(status))
                return status;
            if (status == GEO_OK)
                ListConnect(result, std::move(common));
        }
    }
    return result;
}

GeoResult<REGLIST> BO_Xor(REGLIST a, REGLIST b) {
    auto result = BO_Difference(a, b);
    if (!result)
        return result;
    auto rest = BO_Difference(std::move(b), std::move(a));
    if (!rest)
        return rest;
    ListConnect(*result, std::move(*rest));
    return result;
}

GeoResult<REGLIST> BO_SeparateLoops(REGLIST regions) {
    return Accumulate(CombineMode::Separation, std::move(regions));
}

}  // namespace tavrix
