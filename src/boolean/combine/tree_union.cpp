#include "boolean/combine/tree_union.h"

#include <deque>

#include "boolean/combine/depth_filter.h"
#include "boolean/combine/fragment_walk.h"
#include "boolean/combine/loop_cut.h"
#include "boolean/combine/loop_pair.h"
#include "boolean/combine/ordering.h"
#include "boolean/crossings/loop_hits.h"
#include "boolean/regions/nesting.h"
#include "boolean/regions/region.h"
#include "tavcore/progress.h"

namespace tavrix {
namespace {

/// Outlines that enclose no more than this, in square inches, are not nested but dropped.
constexpr double kNoArea = 5e-13;
/// How far, in inches, the box of a group node reaches each way from the origin: beyond any drawing.
constexpr double kGroupReach = 4e8;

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

void AddTree(RegionNode& tree, std::size_t number, std::vector<Boundary>& boundaries) {
    BO_JoinLoops(tree.loops);
    if (!tree.open && !tree.loops.empty())
        boundaries.push_back({&tree, number});
    AddBoundaries(tree.children, number, boundaries);
}

/// The outlines that the boundaries form where those of different trees cross, and a copy of each that none
/// crosses, each with its area; `BO_UNTOUCHED` when none crosses.
GeoResult<REGLIST> OutlinesOfBoundaries(std::span<const Boundary> boundaries) {
    if (UserAbortRequested())
        return GEO_ABORT;
    auto hits = HitsBetweenTrees(boundaries);
    if (!hits)
        return hits.status();
    if (hits->empty())
        return BO_UNTOUCHED;
    auto cuts = CutAtHits(boundaries, *hits);
    if (!cuts)
        return cuts.status();
    BO_LinkFragments(*hits);
    auto outlines = BO_WalkFragments(*cuts);
    if (!outlines)
        return outlines.status();
    for (const Boundary& boundary : boundaries)
        if (std::ranges::none_of(*cuts,
                                 [&](const CutBoundary& cut) { return cut.region == boundary.region; }))
            ListAppend(*outlines, BO_CopyBoundary(*boundary.region));
    for (RegionNode& outline : *outlines)
        outline.area = BO_LoopsArea(outline.loops).value_or(0);
    return outlines;
}

/// Flat copies of every boundary of the trees.
REGLIST CopyBoundaries(const REGLIST& trees) {
    REGLIST copies;
    ForEachRegion(trees, [&](const RegionNode& region) {
        if (!region.loops.empty())
            ListAppend(copies, BO_CopyBoundary(region));
    });
    return copies;
}

/// A node without loops that holds a list where a region is expected, and whose box lets every other meet it.
RegionNode GroupOf(REGLIST regions) {
    RegionNode group;
    group.box = {-kGroupReach, -kGroupReach, kGroupReach, kGroupReach};
    group.children = std::move(regions);
    return group;
}

}  // namespace

GeoResult<REGLIST> BO_TwoTreeOutlines(RegionNode& a, RegionNode& b) {
    std::vector<Boundary> boundaries;
    AddTree(a, 0, boundaries);
    AddTree(b, 1, boundaries);
    return OutlinesOfBoundaries(boundaries);
}

GeoResult<REGLIST> BO_TwoTreeOutlinesWithSelf(RegionNode& a, RegionNode& b) {
    std::vector<Boundary> boundaries;
    AddTree(a, 0, boundaries);
    // Each boundary of `a` is a tree by itself, so that the others of `a` cut it too, but never itself.
    for (std::size_t number = 0; number < boundaries.size(); ++number)
        boundaries[number].tree = number;
    AddTree(b, boundaries.size(), boundaries);
    return OutlinesOfBoundaries(boundaries);
}

GeoResult<REGLIST> BO_NestAndFilter(CombineMode mode, REGLIST outlines) {
    if (mode == CombineMode::Separation)
        return GEO_BADARG;
    ListRemoveIf(outlines, [](const RegionNode& outline) { return std::abs(outline.area) <= kNoArea; });
    BO_JoinTreeLoops(outlines);
    const Multiplicities multiplicities = BO_MergeCoincident(outlines);
    BO_NestRegions(NestMode::NoCrossing, outlines);
    BO_MarkDepth(0, outlines, multiplicities);
    BO_KeepByDepth(CoveredWinding(mode), outlines, multiplicities);
    return outlines;
}

GeoResult<REGLIST> BO_UnionTwoRegions(RegionNode& a, RegionNode& b) {
    if (!BoxesOverlap(a.box, b.box))
        return BO_UNTOUCHED;
    if (!a.children.empty() || !b.children.empty()) {
        auto outlines = BO_TwoTreeOutlines(a, b);
        if (!outlines)
            return outlines;
        return BO_NestAndFilter(CombineMode::Union, std::move(*outlines));
    }
    auto outlines = BO_SimplePairUnion(a, b);
    if (!outlines || a.area > 0 || b.area > 0 || outlines->size() < 2)
        return outlines;
    // The outer outline of two outer outlines comes first, and the gaps that it encloses after it.
    const auto outer =
        std::ranges::find_if(*outlines, [](const RegionNode& outline) { return outline.area <= 0; });
    if (outer == outlines->end())
        return GEO_NONE;
    ListInsertHead(*outlines, ListRemove(*outlines, *outer));
    return outlines;
}

GeoResult<REGLIST> BO_UnionTwoLists(REGLIST& a, REGLIST& b) {
    if (a.empty() || b.empty())
        return BO_UNTOUCHED;
    // A list of one region goes in as that region, so that two simple outlines are united by their areas.
    RegionNode groupA;
    RegionNode groupB;
    const bool wrapsA = a.size() != 1;
    const bool wrapsB = b.size() != 1;
    if (wrapsA)
        groupA = GroupOf(std::move(a));
    if (wrapsB)
        groupB = GroupOf(std::move(b));
    auto result = BO_UnionTwoRegions(wrapsA ? groupA : a.front(), wrapsB ? groupB : b.front());
    if (wrapsA)
        a = std::move(groupA.children);
    if (wrapsB)
        b = std::move(groupB.children);
    return result;
}

GeoResult<REGLIST> BO_UnionPairwise(REGLIST regions) {
    if (regions.empty())
        return GEO_EMPTY;
    REGLIST isolated = BO_SplitIsolated(regions);
    BO_OrderNearestBoxes(regions);
    std::deque<REGLIST> groups;
    while (!regions.empty())
        groups.push_back(ListOf(ListRemoveHead(regions)));

    while (groups.size() > 1) {
        if (UserAbortRequested())
            return GEO_ABORT;
        auto united = BO_UnionTwoLists(groups[0], groups[1]);
        if (Failed(united.status()))
            return united;
        if (!united) {
            // Groups whose boundaries do not cross may still lie one inside the other, and a union does not
            // cover the same ground twice.
            REGLIST both = CopyBoundaries(groups[0]);
            ListConnect(both, CopyBoundaries(groups[1]));
            united = BO_NestAndFilter(CombineMode::Union, std::move(both));
            if (!united)
                return united;
        }
        groups.push_back(std::move(*united));
        groups.erase(groups.begin(), groups.begin() + 2);
    }
    REGLIST result = groups.empty() ? REGLIST() : std::move(groups.front());
    ListConnect(result, std::move(isolated));
    return result;
}

GeoResult<REGLIST> BO_SelfUnionEach(REGLIST regions) {
    if (regions.empty())
        return GEO_EMPTY;
    REGLIST result;
    while (!regions.empty()) {
        REGLIST tree = ListOf(ListRemoveHead(regions));
        std::vector<Boundary> boundaries;
        AddBoundaries(tree, 0, boundaries);
        // Each boundary is a tree by itself, so that it is cut by all the others but never by itself.
        for (std::size_t number = 0; number < boundaries.size(); ++number)
            boundaries[number].tree = number;
        auto outlines = OutlinesOfBoundaries(boundaries);
        if (Failed(outlines.status()))
            return outlines;
        if (!outlines) {
            ListConnect(result, std::move(tree));
            continue;
        }
        auto resolved = BO_NestAndFilter(CombineMode::Union, std::move(*outlines));
        if (!resolved)
            return resolved;
        ListConnect(result, std::move(*resolved));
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
