#include "boolean/combine/tree_union.h"

#include <deque>

#include "boolean/combine/combine.h"
#include "boolean/combine/ordering.h"
#include "boolean/combine/walk.h"
#include "boolean/regions/nesting.h"
#include "boolean/regions/region.h"
#include "tavcore/progress.h"

namespace tavrix {
namespace {

using combine::Boundary;

/// Of flat outlines marked with the winding depth just outside them, those that bound the union.
void KeepUnionOutlines(REGLIST& outlines) {
    ListRemoveIf(outlines,
                 [](const RegionNode& outline) { return outline.mark != (IsClockwise(outline) ? 1 : 0); });
}

void AddBoundaries(REGLIST& tree, std::size_t operand, std::vector<Boundary>& boundaries) {
    BO_JoinTreeLoops(tree);
    ForEachRegion(tree, [&](const RegionNode& region) { boundaries.push_back({&region, operand}); });
}

/// What to do when no boundary meets one of another operand.
enum class Untouched {
    Report,  ///< Answer `BO_UNTOUCHED`, though one may lie inside another.
    Unite,   ///< Drop what lies inside the other operands' material.
};

/// The tree of all that the boundaries cover.
GeoResult<REGLIST> UnionOfBoundaries(std::span<const Boundary> boundaries,
                                     Untouched untouched = Untouched::Report) {
    if (UserAbortRequested())
        return GEO_ABORT;
    if (boundaries.size() < 2)
        return BO_UNTOUCHED;
    auto recombined = combine::BO_RecombineOutlines(boundaries);
    if (!recombined)
        return recombined.status();
    if (recombined->junctionCount == 0 && untouched == Untouched::Report)
        return BO_UNTOUCHED;

    REGLIST outlines = std::move(recombined->outlines);
    for (std::size_t boundary = 0; boundary < boundaries.size(); ++boundary)
        if (const std::optional<int> depth = recombined->untouchedDepths[boundary])
            ListAppend(outlines, BO_CopyBoundary(*boundaries[boundary].region)).mark = *depth;
    KeepUnionOutlines(outlines);
    BO_NestRegions(NestMode::NoCrossing, outlines);
    return outlines;
}

GeoResult<REGLIST> UnionOfTrees(REGLIST& a, REGLIST& b, Untouched untouched = Untouched::Report) {
    std::vector<Boundary> boundaries;
    AddBoundaries(a, 0, boundaries);
    AddBoundaries(b, 1, boundaries);
    return UnionOfBoundaries(boundaries, untouched);
}

}  // namespace

GeoResult<REGLIST> BO_UnionTwoLists(REGLIST a, REGLIST b) {
    return UnionOfTrees(a, b);
}

GeoResult<REGLIST> BO_UnionPairwise(REGLIST regions) {
    REGLIST isolated = BO_SplitIsolated(regions);
    BO_OrderNearestBoxes(regions);
    std::deque<REGLIST> groups;
    while (!regions.empty())
        groups.push_back(ListOf(ListRemoveHead(regions)));

    // Groups that do not meet are still united, since one may lie inside the other.
    while (groups.size() > 1) {
        auto united = UnionOfTrees(groups[0], groups[1], Untouched::Unite);
        if (!united)
            return united;
        groups.push_back(std::move(*united));
        groups.erase(groups.begin(), groups.begin() + 2);
    }
    REGLIST result = groups.empty() ? REGLIST() : std::move(groups.front());
    ListConnect(result, std::move(isolated));
    return result;
}

GeoResult<REGLIST> BO_SelfUnionEach(REGLIST regions) {
    REGLIST result;
    while (!regions.empty()) {
        REGLIST tree = ListOf(ListRemoveHead(regions));
        std::vector<Boundary> boundaries;
        AddBoundaries(tree, 0, boundaries);
        // Each boundary is an operand by itself, so that it is cut by all the others.
        for (std::size_t number = 0; number < boundaries.size(); ++number)
            boundaries[number].operand = number;
        auto resolved = UnionOfBoundaries(boundaries);
        if (Failed(resolved.status()))
            return resolved;
        ListConnect(result, std::move(resolved ? *resolved : tree));
    }
    return result;
}

GeoResult<REGLIST> BO_UnionWithSelf(REGLIST regions) {
    auto resolved = BO_SelfUnionEach(std::move(regions));
    if (!resolved)
        return resolved;
    return BO_UnionPairwise(std::move(*resolved));
}

}  // namespace tavrix
