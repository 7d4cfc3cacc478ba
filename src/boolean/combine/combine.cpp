#include "boolean/combine/combine.h"

#include <ranges>

#include "boolean/combine/depth_filter.h"
#include "boolean/combine/fragment_walk.h"
#include "boolean/combine/loop_cut.h"
#include "boolean/crossings/loop_hits.h"
#include "boolean/regions/containment.h"
#include "boolean/regions/nesting.h"
#include "boolean/regions/region.h"
#include "boolean/regions/region_tree.h"
#include "tavcore/progress.h"

namespace tavrix {
namespace {

/// Hits nearer to each other than the root of this, in inches, are all one touch.
constexpr double kAllCoincideSquared = 1e-13;
/// Elements shorter than this, in inches, are dropped from a new outline.
constexpr double kShortElement = 1e-8;

/// A region of the list whose box meets that of the region being combined, with the hits of its boundaries.
struct Met {
    std::unique_ptr<RegionNode> region;
    Ring<HitNode> ownHits;
    /// For each child, in order; empty for those whose box misses the region's.
    std::vector<Ring<HitNode>> childHits;
    /// Which boundaries were cut, once the hits have gone to the walk: its own first, then each child's.
    std::vector<bool> cut;

    bool hasHits() const {
        return !ownHits.empty() ||
               std::ranges::any_of(childHits, [](const auto& hits) { return !hits.empty(); });
    }
};

bool CanTakePart(const RegionNode& region) {
    return region.loops.size() == 1 && !BZ_PathInvalid(region.loops.front().path);
}

/// Containment, where a clockwise region that coincides with a counter-clockwise one lies inside it.
bool Inside(const RegionNode& inner, const RegionNode& outer) {
    const RegionRelation relation = BO_Containment(inner, outer);
    return relation == RegionRelation::FirstInside ||
           (relation == RegionRelation::Coincident && inner.area > 0 && outer.area < 0);
}

bool Nested(const RegionNode& a, const RegionNode& b) {
    const RegionRelation relation = BO_Containment(a, b);
    return relation == RegionRelation::FirstInside || relation == RegionRelation::SecondInside;
}

GeoStatus CollectHits(Met& met, const RegionNode& region) {
    RegionNode& top = *met.region;
    // Every descendant counts as a direct child.
    for (RegionNode& child : top.children)
        ListConnect(top.children, std::move(child.children));
    auto own = BO_LoopRegionHits(top.loops.front(), region);
    if (!own)
        return own.status();
    if (const GeoStatus status = BO_PrepareHits(HitNode::kSideA, *own); Failed(status))
        return status;
    met.ownHits = std::move(*own);
    // Holes lie inside their outline, so an outline apart from the region has no hole that meets it.
    if (met.ownHits.empty() && BO_Containment(top, region) == RegionRelation::Apart)
        return GEO_OK;
    for (const RegionNode& child : top.children) {
        Ring<HitNode>& hits = met.childHits.emplace_back();
        if (child.open || !BoxesOverlap(child.box, region.box))
            continue;
        auto found = BO_LoopRegionHits(child.loops.front(), region);
        if (!found)
            return found.status();
        if (const GeoStatus status = BO_PrepareHits(HitNode::kSideA, *found); Failed(status))
            return status;
        hits = std::move(*found);
    }
    return GEO_OK;
}

/// A single touch met from several regions is still one hit, so only the first is kept, before any cut.
void MergeCoincidentTouch(std::vector<Met>& met) {
    std::vector<Ring<HitNode>*> rings;
    std::vector<const HitNode*> hits;
    for (Met& one : met) {
        for (Ring<HitNode>* ring : {&one.ownHits})
            rings.push_back(ring);
        for (Ring<HitNode>& ring : one.childHits)
            rings.push_back(&ring);
    }
    for (const Ring<HitNode>* ring : rings)
        for (const HitNode& hit : *ring)
            hits.push_back(&hit);
    if (hits.size() < 2)
        return;
    for (std::size_t index = 0; index < hits.size(); ++index)
        if (DistanceSquared(hits[index]->point, hits[(index + 1) % hits.size()]->point) >=
            kAllCoincideSquared)
            return;
    // A loop that passes the point twice, as an outline that touches itself there, is met twice.
    for (std::size_t first = 0; first < hits.size(); ++first)
        for (std::size_t second = first + 1; second < hits.size(); ++second)
            for (const std::size_t side : {HitNode::kSideA, HitNode::kSideB})
                if (const HitNode::Place& place = hits[first]->on[side];
                    place.loop == hits[second]->on[side].loop &&
                    !BZ_SamePosition(place.loop->path, hits[first]->position(side),
                                     hits[second]->position(side), kNearHitParameter))
                    return;
    bool first = true;
    for (Ring<HitNode>* ring : rings) {
        if (first && !ring->empty()) {
            while (ring->size() > 1)
                ListRemoveTail(*ring);
            first = false;
        } else {
            *ring = {};
        }
    }
}

GeoStatus Cut(std::size_t side, const RegionNode& boundary, Ring<HitNode>& hits,
              std::vector<CutBoundary>& cuts) {
    auto fragments = BO_CutLoopAtHits(side, boundary.loops.front(), hits);
    if (!fragments)
        return fragments.status();
    cuts.push_back({&boundary, std::move(*fragments)});
    return GEO_OK;
}

/// Cuts the region's own boundaries at the hits that name them.
GeoStatus CutRegion(const RegionNode& region, Ring<HitNode>& placed, std::vector<CutBoundary>& cuts) {
    std::vector<const RegionNode*> boundaries{&region};
    for (const RegionNode& child : region.children)
        if (!child.open)
            boundaries.push_back(&child);
    for (const RegionNode* boundary : boundaries) {
        Ring<HitNode> hits = ListRemoveIf(placed, [&](const HitNode& hit) {
            return hit.on[HitNode::kSideB].loop == &boundary->loops.front();
        });
        if (hits.empty())
            continue;
        GeoStatus status = BO_SortHitsAlong(HitNode::kSideB, hits);
        if (!Failed(status))
            status = Cut(HitNode::kSideB, *boundary, hits, cuts);
        ListConnect(placed, std::move(hits));
        if (Failed(status))
            return status;
    }
    return GEO_OK;
}

/// Each region of `regions` goes below the top-level region of `tops` that holds it.
void PlaceByContainment(REGLIST regions, REGLIST& tops) {
    // An island is needed before the holes that lie in it.
    REGLIST islands = ListRemoveIf(regions, [](const RegionNode& region) { return !IsClockwise(region); });
    ListSort(islands, [](const RegionNode& a, const RegionNode& b) { return a.area < b.area; });
    ListConnect(islands, std::move(regions));
    while (auto region = ListRemoveHead(islands)) {
        const auto holder = std::ranges::find_if(tops, [&](const RegionNode& top) {
            return top.box.grown(kTouchSlack).contains(region->box) && Inside(*region, top);
        });
        ListAppend(holder != tops.end() ? holder->children : tops, std::move(region));
    }
}

/// What the combine step keeps of the regions that were met, beside the walk's outlines.
struct Untouched {
    REGLIST candidates;    ///< Boundaries whose fate the depth filter decides.
    REGLIST outsideHoles;  ///< Holes that lie away from the region and stay as they are.
    REGLIST holeGroups;    ///< For the difference: groups whose children are such holes.
};

/// The holes of a met region that carry no hit go by `inside`; the others are freed, as the walk replaced
/// them.
template <class Inside>
void SortHoles(Met& met, Untouched& untouched, Inside inside, REGLIST& others) {
    std::size_t index = 0;
    REGLIST children = std::move(met.region->children);
    while (auto child = ListRemoveHead(children)) {
        ++index;
        const bool hit = index < met.cut.size() && met.cut[index];
        if (hit)
            continue;
        REGLIST& destination = inside(*child) ? untouched.candidates : others;
        ListAppend(destination, std::move(child));
    }
}

void SortUntouched(CombineMode mode, const RegionNode& region, std::vector<Met>& met, Untouched& untouched) {
    const auto insideRegion = [&](const RegionNode& hole) { return Inside(hole, region); };
    // A hole that holds the region counts in the winding about the pieces that the region leaves inside it.
    const auto nestedWithRegion = [&](const RegionNode& hole) {
        return Inside(hole, region) || BO_Containment(hole, region) == RegionRelation::SecondInside;
    };
    for (Met& one : met) {
        if (one.cut.front()) {
            if (mode == CombineMode::Difference) {
                REGLIST kept;
                SortHoles(one, untouched, insideRegion, kept);
                one.region->children = std::move(kept);
                if (!one.region->children.empty())
                    ListAppend(untouched.holeGroups, std::move(one.region));
            } else {
                SortHoles(one, untouched, insideRegion, untouched.outsideHoles);
            }
        } else if (Inside(*one.region, region)) {
            REGLIST dropped;
            SortHoles(
                one, untouched, [](const RegionNode&) { return true; }, dropped);
            ListAppend(untouched.candidates, std::move(one.region));
        } else if (mode == CombineMode::Difference) {
            RegionNode& group = ListAppend(untouched.holeGroups, RegionNode{});
            SortHoles(one, untouched, nestedWithRegion, group.children);
            if (group.children.empty())
                ListRemove(untouched.holeGroups, group);
            ListAppend(untouched.candidates, std::move(one.region));
        } else {
            SortHoles(one, untouched, nestedWithRegion, untouched.outsideHoles);
            ListAppend(untouched.candidates, std::move(one.region));
        }
    }
}

/// Appends a copy of every boundary of the region that no hit cut.
void CopyUntouchedLoops(const RegionNode& region, const std::vector<CutBoundary>& cuts, REGLIST& list) {
    const auto cut = [&](const RegionNode& boundary) {
        return std::ranges::any_of(cuts, [&](const CutBoundary& one) { return one.region == &boundary; });
    };
    if (!cut(region))
        ListAppend(list, BO_CopyBoundary(region));
    for (const RegionNode& child : region.children)
        if (!child.open && !cut(child))
            ListAppend(list, BO_CopyBoundary(child));
}

/// Keeps the outlines of a walk that enclose enough to have a direction, tidied of needless elements.
void TidyOutlines(REGLIST& outlines) {
    ListRemoveIf(outlines, [](RegionNode& outline) {
        if (std::abs(outline.area) < kNegligibleArea)
            return true;
        BO_RemoveShortFromLoops(kShortElement, outline.loops);
        return outline.loops.empty();
    });
}

REGLIST Assemble(CombineMode mode, REGLIST outlines, Untouched untouched) {
    ListConnect(outlines, std::move(untouched.candidates));
    if (mode == CombineMode::Separation) {
        for (RegionNode& outline : outlines)
            BO_JoinLoops(outline.loops);
        ListConnect(outlines, std::move(untouched.outsideHoles));
        for (RegionNode& group : untouched.holeGroups)
            ListConnect(outlines, std::move(group.children));
        return outlines;
    }
    const Multiplicities multiplicities = BO_MergeCoincident(outlines);
    BO_NestRegions(NestMode::NoCrossing, outlines);
    BO_MarkDepth(0, outlines, multiplicities);
    BO_KeepByDepth(CoveredWinding(mode), outlines, multiplicities);
    BO_JoinTreeLoops(outlines);
    if (mode == CombineMode::Difference)
        BO_InsertChildGroups(std::move(untouched.holeGroups), outlines);
    BusyIndicator::step();
    BO_FlattenChildren(outlines);
    if (mode == CombineMode::Union && !outlines.empty())
        PlaceByContainment(std::move(untouched.outsideHoles), outlines);
    return outlines;
}

}  // namespace

GeoStatus BO_Combine(CombineMode mode, const RegionNode& region, REGLIST& list) {
    if (list.empty())
        return GEO_OK;
    if (region.open)
        return BO_UNTOUCHED;
    if (!CanTakePart(region) || std::ranges::any_of(region.children, [](const RegionNode& child) {
            return !child.open && !CanTakePart(child);
        }))
        return GEO_BADARG;

    std::vector<Met> met;
    REGLIST aside;
    while (auto candidate = ListRemoveHead(list)) {
        if (!candidate->open && BoxesOverlap(candidate->box, region.box))
            met.push_back({std::move(candidate)});
        else
            ListAppend(aside, std::move(candidate));
    }
    const auto giveBack = [&] {
        for (Met& one : met)
            if (one.region)
                ListAppend(list, std::move(one.region));
        ListConnect(list, std::move(aside));
    };
    if (met.empty()) {
        giveBack();
        return BO_UNTOUCHED;
    }
    for (Met& one : met) {
        bool valid = CanTakePart(*one.region);
        for (const RegionNode& child : one.region->children)
            valid = valid && (child.open || CanTakePart(child));
        if (!valid) {
            giveBack();
            return GEO_BADARG;
        }
    }

    for (Met& one : met) {
        BusyIndicator::step();
        if (const GeoStatus status = CollectHits(one, region); Failed(status))
            return status;
    }
    MergeCoincidentTouch(met);

    // Regions that neither meet nor nest with the region join those whose boxes kept them apart; those that
    // nest without meeting it are decided by the depth filter.
    Untouched untouched;
    REGLIST apart;
    std::vector<CutBoundary> cuts;
    std::vector<CutBoundary> listCuts;
    Ring<HitNode> placed;
    for (Met& one : met) {
        if (!one.hasHits()) {
            if (BO_Containment(*one.region, region) == RegionRelation::Apart) {
                ListAppend(apart, std::move(one.region));
            } else {
                REGLIST holes = std::move(one.region->children);
                ListConnect(untouched.candidates, std::move(holes));
                ListAppend(untouched.candidates, std::move(one.region));
            }
            continue;
        }
        one.cut.push_back(!one.ownHits.empty());
        for (const Ring<HitNode>& hits : one.childHits)
            one.cut.push_back(!hits.empty());
        if (!one.ownHits.empty())
            if (const GeoStatus status = Cut(HitNode::kSideA, *one.region, one.ownHits, listCuts);
                Failed(status))
                return status;
        std::size_t index = 0;
        for (const RegionNode& child : one.region->children) {
            if (index < one.childHits.size() && !one.childHits[index].empty())
                if (const GeoStatus status = Cut(HitNode::kSideA, child, one.childHits[index], listCuts);
                    Failed(status))
                    return status;
            ++index;
        }
    }
    std::erase_if(met, [](const Met& one) { return !one.region; });
    for (Met& one : met) {
        ListConnect(placed, std::move(one.ownHits));
        for (Ring<HitNode>& hits : one.childHits)
            ListConnect(placed, std::move(hits));
    }
    ListConnect(aside, std::move(apart));

    BusyIndicator::step();
    if (placed.empty() && untouched.candidates.empty()) {
        ListConnect(list, std::move(aside));
        return BO_UNTOUCHED;
    }

    REGLIST outlines;
    if (!placed.empty()) {
        if (const GeoStatus status = CutRegion(region, placed, cuts); Failed(status))
            return status;
        std::ranges::move(listCuts, std::back_inserter(cuts));
        BO_LinkFragments(placed);
        auto walked = BO_WalkFragments(cuts);
        if (!walked)
            return walked.status();
        outlines = std::move(*walked);
        TidyOutlines(outlines);
    }

    // A lone touch from outside combines nothing. The regions it touches lead, as a combination would leave
    // them.
    if (placed.size() == 1 && untouched.candidates.empty() &&
        std::ranges::none_of(met, [&](const Met& one) { return Nested(*one.region, region); })) {
        for (Met& one : met)
            ListAppend(list, std::move(one.region));
        ListConnect(list, std::move(aside));
        return BO_ABSORBED;
    }

    BusyIndicator::step();
    SortUntouched(mode, region, met, untouched);
    CopyUntouchedLoops(region, cuts, untouched.candidates);
    list = Assemble(mode, std::move(outlines), std::move(untouched));
    if (mode != CombineMode::Intersection)
        ListConnect(list, std::move(aside));
    return GEO_OK;
}

}  // namespace tavrix
