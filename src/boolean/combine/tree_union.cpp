#include "boolean/combine/tree_union.h"

#include <deque>

#include "boolean/combine/depth_filter.h"
#include "boolean/combine/fragment_walk.h"
#include "boolean/combine/loop_cut.h"
#include "boolean/combine/ordering.h"
#include "boolean/crossings/loop_hits.h"
#include "boolean/regions/nesting.h"
#include "boolean/regions/region.h"
#include "tavcore/progress.h"

namespace tavrix {
namespace {

/// Outlines that enclose no more than this, in square inches, are not nested but dropped.
constexpr double kNoArea = 5e-13;

/// A closed boundary of one of the trees that are united, with the tree that it belongs to.
struct Boundary {
    const RegionNode* region = nullptr;
    std::size_t tree = 0;

    const LoopNode& loop() const { return region->loops.front(); }
};

void AddBoundaries(REGLIST& tree, std::size_t number, std::vector<Boundary>& boundaries) {
    BO_JoinTreeLoops(tree);
    ForEachRegion(tree, [&](const RegionNode& region) {
        if (!region.open && !region.loops.empty())
            boundaries.push_back({&region, number});
    });
}

/// The hits between boundaries of different trees, each pair's sorted along its first loop and thinned,
/// so that the loops are cut at the very same hits.
GeoResult<Ring<HitNode>> HitsBetweenTrees(std::span<const Boundary> boundaries) {
    Ring<HitNode> hits;
    for (std::size_t first = 0; first < boundaries.size(); ++first) {
        for (std::size_t second = first + 1; second < boundaries.size(); ++second) {
            const Boundary& a = boundaries[first];
            const Boundary& b = boundaries[second];
            if (a.tree == b.tree || !BoxesOverlap(a.region->box, b.region->box))
                continue;
            BusyIndicator::step();
            auto found = BO_LoopHits(a.loop(), b.loop());
            if (!found)
                return found.status();
            if (const GeoStatus status = BO_PrepareHits(HitNode::kSideA, *found); Failed(status))
                return status;
            ListConnect(hits, std::move(*found));
        }
    }
    return hits;
}

/// Cuts every boundary at the hits that name it, on whichever side.
GeoResult<std::vector<CutBoundary>> CutAtHits(std::span<const Boundary> boundaries, Ring<HitNode>& hits) {
    std::vector<CutBoundary> cuts;
    for (const Boundary& boundary : boundaries) {
        const LoopNode* const loop = &boundary.loop();
        for (std::size_t side : {HitNode::kSideA, HitNode::kSideB})
            for (HitNode& hit : hits)
                if (hit.on[side].loop == loop)
                    hit.side = side;
        Ring<HitNode> own =
            ListRemoveIf(hits, [&](const HitNode& hit) { return hit.on[hit.side].loop == loop; });
        if (own.empty())
            continue;
        GeoStatus status = BO_SortHitsBySide(own);
        auto fragments = Failed(status) ? GeoResult<Ring<FragNode>>(status) : BO_CutLoopBySide(*loop, own);
        ListConnect(hits, std::move(own));
        if (!fragments)
            return fragments.status();
        cuts.push_back({boundary.region, std::move(*fragments)});
    }
    return cuts;
}

/// What to do when no boundary meets one of another tree.
enum class Untouched {
    Report,  ///< Answer `BO_UNTOUCHED`, though one may lie inside another.
    Unite,   ///< Drop what lies inside the other trees' material.
};

/// The tree of all that the boundaries cover: their outlines after the walk, nested, and filtered by depth.
GeoResult<REGLIST> UnionOfBoundaries(std::span<const Boundary> boundaries, Untouched untouched) {
    if (UserAbortRequested())
        return GEO_ABORT;
    auto hits = HitsBetweenTrees(boundaries);
    if (!hits)
        return hits.status();
    if (hits->empty() && untouched == Untouched::Report)
        return BO_UNTOUCHED;

    REGLIST outlines;
    auto cuts = CutAtHits(boundaries, *hits);
    if (!cuts)
        return cuts.status();
    if (!hits->empty()) {
        BO_LinkFragments(*hits);
        auto walked = BO_WalkFragments(*cuts);
        if (!walked)
            return walked.status();
        outlines = std::move(*walked);
    }
    for (const Boundary& boundary : boundaries)
        if (std::ranges::none_of(*cuts,
                                 [&](const CutBoundary& cut) { return cut.region == boundary.region; }))
            ListAppend(outlines, BO_CopyBoundary(*boundary.region));

    ListRemoveIf(outlines, [](const RegionNode& outline) { return std::abs(outline.area) <= kNoArea; });
    BO_JoinTreeLoops(outlines);
    const Multiplicities multiplicities = BO_MergeCoincident(outlines);
    BO_NestRegions(NestMode::NoCrossing, outlines);
    BO_MarkDepth(0, outlines, multiplicities);
    BO_KeepByDepth(CoveredWinding(CombineMode::Union), outlines, multiplicities);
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
        // Each boundary is a tree by itself, so that it is cut by all the others but never by itself.
        for (std::size_t number = 0; number < boundaries.size(); ++number)
            boundaries[number].tree = number;
        auto resolved = UnionOfBoundaries(boundaries, Untouched::Report);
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
