#include "boolean/combine/combine.h"

#include <ranges>
#include <span>

#include "boolean/combine/walk.h"
#include "boolean/regions/containment.h"
#include "boolean/regions/nesting.h"
#include "boolean/regions/region.h"
#include "boolean/regions/region_tree.h"

namespace tavrix {
namespace {

using combine::Boundary;

constexpr std::size_t kListOperand = 0;
constexpr std::size_t kRegionOperand = 1;

/// A region of the list whose box meets that of the region being combined.
struct WorkRegion {
    /// The region itself, then those of its children whose boxes meet that box too.
    std::vector<RegionNode*> near;
    /// The number of its own boundary; those of the near children follow.
    std::size_t firstBoundary = 0;

    RegionNode& top() const { return *near.front(); }
};

/// The children of a work region that lie away from the action. They keep their shapes and their roles.
struct OutsideChildren {
    REGLIST regions;
    /// Their outline, if it came through unchanged.
    const RegionNode* keptParent = nullptr;
};

bool BoundsResult(CombineMode mode, const RegionNode& outline) {
    const int outside = mode == CombineMode::Intersection ? 1 : 0;
    return mode == CombineMode::Separation || outline.mark == (IsClockwise(outline) ? outside + 1 : outside);
}

std::vector<WorkRegion> FindWorkRegions(REGLIST& list, const Box& arena) {
    std::vector<WorkRegion> work;
    std::size_t boundaries = 0;
    for (RegionNode& region : list) {
        if (!BoxesOverlap(region.box, arena) || region.open)
            continue;
        WorkRegion& found = work.emplace_back(WorkRegion{{&region}, boundaries});
        for (RegionNode& child : region.children) {
            ListConnect(region.children, std::move(child.children));
            if (BoxesOverlap(child.box, arena) && !child.open)
                found.near.push_back(&child);
        }
        boundaries += found.near.size();
    }
    return work;
}

std::vector<Boundary> BoundariesOf(std::span<const WorkRegion> work, const RegionNode& region) {
    std::vector<Boundary> boundaries;
    for (const WorkRegion& candidate : work)
        for (const RegionNode* near : candidate.near)
            boundaries.push_back({near, kListOperand});
    boundaries.push_back({&region, kRegionOperand});
    ForEachRegion(region.children, [&](const RegionNode& child) {
        if (!child.open)
            boundaries.push_back({&child, kRegionOperand});
    });
    return boundaries;
}

/// Moves `first` to the front of the list and `last` to its end, each in its own order; the others keep their
/// places between.
void Rearrange(REGLIST& list, std::span<RegionNode* const> first, std::span<RegionNode* const> last) {
    REGLIST front;
    REGLIST back;
    for (RegionNode* const region : first)
        ListAppend(front, ListRemove(list, *region));
    for (RegionNode* const region : last)
        ListAppend(back, ListRemove(list, *region));
    ListConnect(front, std::move(list));
    ListConnect(front, std::move(back));
    list = std::move(front);
}

bool AreNested(const RegionNode& a, const RegionNode& b) {
    return BO_Containment(a, b) != RegionRelation::Apart;
}

/// The top-level region that holds `region`. A hole lies in one of them, so a lone candidate needs no test.
RegionNode* FindHolder(const RegionNode& region, REGLIST& tops) {
    std::vector<RegionNode*> candidates;
    for (RegionNode& top : tops)
        if (top.box.grown(kTouchSlack).contains(region.box))
            candidates.push_back(&top);
    if (candidates.size() == 1 && IsClockwise(region))
        return candidates.front();
    const auto holder = std::ranges::find_if(candidates, [&](const RegionNode* top) {
        return BO_Containment(*top, region) == RegionRelation::SecondInside;
    });
    return holder != candidates.end() ? *holder : nullptr;
}

void PlaceByContainment(REGLIST regions, REGLIST& tops) {
    // An island whose hole was opened becomes an outline, and is then needed for its own holes.
    REGLIST islands = ListRemoveIf(regions, [](const RegionNode& region) { return !IsClockwise(region); });
    ListSort(islands, [](const RegionNode& a, const RegionNode& b) { return a.area < b.area; });
    ListConnect(islands, std::move(regions));
    while (auto region = ListRemoveHead(islands)) {
        RegionNode* const holder = FindHolder(*region, tops);
        ListAppend(holder ? holder->children : tops, std::move(region));
    }
}

void PlaceOutsideChildren(CombineMode mode, OutsideChildren outside, REGLIST& tops) {
    const auto parent =
        std::ranges::find_if(tops, [&](const RegionNode& top) { return &top == outside.keptParent; });
    // A union only adds material, so whatever an outline held it still holds.
    if (mode == CombineMode::Union && tops.size() == 1)
        ListConnect(tops.front().children, std::move(outside.regions));
    else if (mode == CombineMode::Union && parent != tops.end())
        ListConnect(parent->children, std::move(outside.regions));
    else if (mode == CombineMode::Separation)
        ListConnect(tops, std::move(outside.regions));
    else if (mode != CombineMode::Intersection && !tops.empty())
        PlaceByContainment(std::move(outside.regions), tops);
}

}  // namespace

GeoStatus BO_Combine(CombineMode mode, const RegionNode& region, REGLIST& list) {
    if (list.empty())
        return GEO_OK;
    if (region.open)
        return BO_UNTOUCHED;
    std::vector<WorkRegion> work = FindWorkRegions(list, region.box);
    if (work.empty())
        return BO_UNTOUCHED;
    const std::vector<Boundary> boundaries = BoundariesOf(work, region);
    if (std::ranges::any_of(boundaries, [](const Boundary& boundary) {
            return boundary.region->loops.size() != 1 || BZ_PathInvalid(boundary.path());
        }))
        return GEO_BADARG;

    auto recombined = combine::BO_RecombineOutlines(boundaries);
    if (!recombined)
        return recombined.status();
    const std::span<const std::optional<int>> depths = recombined->untouchedDepths;

    // Regions that the region neither meets nor nests with join those whose boxes kept them apart.
    std::vector<RegionNode*> apart;
    std::erase_if(work, [&](const WorkRegion& candidate) {
        const auto own = depths.subspan(candidate.firstBoundary, candidate.near.size());
        const bool away =
            std::ranges::count(own, std::optional<int>()) == 0 && !AreNested(candidate.top(), region);
        if (away)
            apart.push_back(&candidate.top());
        return away;
    });
    if (work.empty()) {
        Rearrange(list, {}, apart);
        return BO_UNTOUCHED;
    }
    if (recombined->junctionCount == 1 &&
        std::ranges::none_of(work, [&](const WorkRegion& met) { return AreNested(met.top(), region); })) {
        // The regions it touches lead, as they would if it had been combined with them.
        const auto touched = work | std::views::transform([](const WorkRegion& met) { return &met.top(); });
        Rearrange(list, std::vector(touched.begin(), touched.end()), apart);
        return BO_ABSORBED;
    }

    REGLIST result = std::move(recombined->outlines);
    BO_WindingFilter(mode, result);
    const auto keepIfUntouched = [&](NewNode<RegionNode> outline, std::size_t boundary) -> const RegionNode* {
        if (!depths[boundary])
            return nullptr;
        outline.node->mark = *depths[boundary];
        return BoundsResult(mode, *outline.node) ? &ListAppend(result, std::move(outline)) : nullptr;
    };
    std::vector<OutsideChildren> outside;
    for (const WorkRegion& met : work) {
        REGLIST children = std::move(met.top().children);
        const RegionNode* const keptParent = keepIfUntouched(ListRemove(list, met.top()), met.firstBoundary);
        for (std::size_t index = 1; index < met.near.size(); ++index)
            keepIfUntouched(ListRemove(children, *met.near[index]), met.firstBoundary + index);
        outside.push_back({std::move(children), keptParent});
    }
    for (std::size_t boundary = 0; boundary < boundaries.size(); ++boundary)
        if (boundaries[boundary].operand == kRegionOperand && depths[boundary])
            keepIfUntouched(BO_CopyBoundary(*boundaries[boundary].region), boundary);

    if (mode != CombineMode::Separation) {
        BO_NestRegions(NestMode::NoCrossing, result);
        BO_FlattenChildren(result);
    }
    for (OutsideChildren& children : outside)
        PlaceOutsideChildren(mode, std::move(children), result);
    if (mode != CombineMode::Intersection)
        ListConnect(result, std::move(list));
    list = std::move(result);
    return GEO_OK;
}

void BO_WindingFilter(CombineMode mode, REGLIST& outlines) {
    ListRemoveIf(outlines, [mode](const RegionNode& outline) { return !BoundsResult(mode, outline); });
}

}  // namespace tavrix
