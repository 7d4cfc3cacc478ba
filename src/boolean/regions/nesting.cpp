#include "boolean/regions/nesting.h"

#include "boolean/regions/containment.h"
#include "boolean/regions/key_groups.h"
#include "boolean/regions/region.h"
#include "boolean/regions/region_index.h"
#include "boolean/regions/region_tree.h"
#include "tavcore/progress.h"

namespace tavrix {
namespace {

bool Holds(NestMode mode, const RegionNode& outer, const RegionNode& inner) {
    if (!outer.box.grown(kTouchSlack).contains(inner.box))
        return false;
    return BO_Holds(
        outer, inner,
        mode == NestMode::MayCross ? BO_RegionRelation(outer, inner) : BO_Containment(outer, inner));
}

/// True when `parent` hangs, at any depth, below `region`.
bool IsAncestor(std::size_t region, std::optional<std::size_t> parent,
                const std::vector<std::optional<std::size_t>>& parents) {
    while (parent && parent != region)
        parent = parents[*parent];
    return parent.has_value();
}

/// Hangs each region of a flat list below the smallest other that `holds` it.
template <class Predicate>
void NestUnderSmallest(REGLIST& regions, Predicate holds) {
    if (regions.size() < 2)
        return;
    const RegionIndex index(regions);
    // Of two that coincide the clockwise one is the inner, whichever rounding makes larger.
    const auto size = [&](std::size_t number) {
        return std::abs(index[number].area) - (IsClockwise(index[number]) ? kNegligibleArea : 0);
    };

    std::vector<std::optional<std::size_t>> parents(index.size());
    for (std::size_t inner = 0; inner < index.size(); ++inner) {
        BusyIndicator::step();
        std::vector<std::size_t> candidates = index.overlapping(index[inner].box);
        std::ranges::stable_sort(candidates, {}, size);
        const auto parent = std::ranges::find_if(candidates, [&](std::size_t outer) {
            return !IsAncestor(inner, outer, parents) && holds(index[outer], index[inner]);
        });
        if (parent != candidates.end())
            parents[inner] = *parent;
    }
    for (std::size_t inner = 0; inner < index.size(); ++inner)
        if (parents[inner])
            ListAppend(index[*parents[inner]].children, ListRemove(regions, index[inner]));
}

}  // namespace

void BO_InsertRegion(NestMode mode, NewNode<RegionNode> region, REGLIST& tree) {
    RegionNode& added = *region.node;
    for (RegionNode& sibling : tree)
        if (Holds(mode, sibling, added))
            return BO_InsertRegion(mode, std::move(region), sibling.children);
    ListConnect(added.children,
                ListRemoveIf(tree, [&](const RegionNode& sibling) { return Holds(mode, added, sibling); }));
    ListAppend(tree, std::move(region));
}

void BO_InsertRegions(REGLIST regions, REGLIST& tree) {
    while (auto region = ListRemoveHead(regions))
        BO_InsertRegion(NestMode::NoCrossing, std::move(region), tree);
}

void BO_InsertChildGroups(REGLIST groups, REGLIST& tree) {
    for (RegionNode& group : groups)
        BO_InsertRegions(std::move(group.children), tree);
}

void BO_NestRegions(NestMode mode, REGLIST& regions) {
    BO_FlattenTree(regions);
    NestUnderSmallest(regions, [mode](const RegionNode& outer, const RegionNode& inner) {
        return Holds(mode, outer, inner);
    });
}

void BO_RenestChildren(NestMode mode, REGLIST& regions) {
    for (RegionNode& region : regions)
        BO_NestRegions(mode, region.children);
}

void BO_NestByDirection(REGLIST& regions) {
    BO_FlattenTree(regions);
    NestUnderSmallest(regions, [](const RegionNode& outer, const RegionNode& inner) {
        return !IsClockwise(outer) && IsClockwise(inner) && Holds(NestMode::MayCross, outer, inner);
    });
}

void BO_NestBySize(REGLIST& regions) {
    const auto diagonal = [](const RegionNode& region) {
        return Distance(region.box.bottomLeft(), region.box.topRight());
    };
    ListSort(regions, [&](const RegionNode& a, const RegionNode& b) { return diagonal(a) > diagonal(b); });
    REGLIST tree;
    while (auto region = ListRemoveHead(regions))
        BO_InsertBySize(std::move(region), tree);
    regions = std::move(tree);
}

void BO_InsertBySize(NewNode<RegionNode> region, REGLIST& tree) {
    for (RegionNode& top : tree) {
        const RegionRelation relation = BO_RegionRelation(*region.node, top);
        if (relation == RegionRelation::SecondInside)
            BO_SwapRegionContents(*region.node, top);
        else if (relation != RegionRelation::FirstInside)
            continue;
        ListAppend(top.children, std::move(region));
        return;
    }
    ListAppend(tree, std::move(region));
}

void BO_GroupTreeByKey(GroupNesting nesting, REGLIST& regions) {
    BO_FlattenTree(regions);
    REGLIST groups;
    while (auto region = ListRemoveHead(regions))
        BO_AddToKeyGroup(std::move(region), groups);
    for (RegionNode& group : groups) {
        if (nesting == GroupNesting::ByContainment)
            BO_NestRegions(NestMode::MayCross, group.children);
        else if (nesting == GroupNesting::BySize)
            BO_NestBySize(group.children);
    }
    regions = std::move(groups);
}

}  // namespace tavrix
