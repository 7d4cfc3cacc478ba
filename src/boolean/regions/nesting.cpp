#include "boolean/regions/nesting.h"

#include <algorithm>
#include <unordered_map>

#include "boolean/regions/containment.h"
#include "boolean/regions/key_groups.h"
#include "boolean/regions/region.h"
#include "boolean/regions/region_index.h"
#include "boolean/regions/region_tree.h"
#include "geometry/status.h"
#include "tavcore/progress.h"

namespace tavrix {
namespace {

/// Regions whose holders are looked up together, and how many of them make a share of the look-ups.
constexpr std::size_t kNestBlock = 4096;
constexpr std::size_t kNestShare = 256;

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

bool SameBoundary(const RegionNode& a, const RegionNode& b) {
    return a.box == b.box && a.area == b.area && a.open == b.open && a.loops.size() == b.loops.size() &&
           std::ranges::equal(a.loops, b.loops, {}, &LoopNode::path, &LoopNode::path);
}

/// For each region, the first one before it with the same boundary, exactly, if any.
std::vector<std::optional<std::size_t>> EarlierCopies(const RegionIndex& index) {
    std::unordered_map<std::size_t, std::vector<std::size_t>> byHash;
    std::vector<std::optional<std::size_t>> copies(index.size());
    for (std::size_t number = 0; number < index.size(); ++number) {
        std::size_t hash = 0;
        for (const LoopNode& loop : index[number].loops)
            hash = hash * 31 + BZ_ElementsHash(loop.path.elements());
        std::vector<std::size_t>& alike = byHash[hash];
        const auto copied = std::ranges::find_if(
            alike, [&](std::size_t other) { return SameBoundary(index[other], index[number]); });
        if (copied != alike.end())
            copies[number] = *copied;
        else
            alike.push_back(number);
    }
    return copies;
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
    // An exact copy of a region holds neither it nor another copy, being of the same size and running the
    // same way, and whatever holds one holds all and is held by all alike: so a copy hangs where the first
    // of them does, and only the first is tried as a holder. Else each copy of a stack would be tried
    // against all the others.
    const std::vector<std::optional<std::size_t>> copies = EarlierCopies(index);

    std::vector<std::optional<std::size_t>> parents(index.size());
    // Where many boxes crowd together the look-ups cost the most: they are made a block at a time, in
    // shares on several cores, and then the holders are chosen in turn, as each choice rests on those before.
    std::vector<std::vector<std::size_t>> candidatesOf(std::min(index.size(), kNestBlock));
    for (std::size_t block = 0; block < index.size(); block += kNestBlock) {
        const std::size_t count = std::min(kNestBlock, index.size() - block);
        const std::size_t shares = (count + kNestShare - 1) / kNestShare;
        ForEachAtOnce(shares, [&](std::size_t share) {
            for (std::size_t at = share * kNestShare; at < std::min(count, (share + 1) * kNestShare); ++at) {
                std::vector<std::size_t>& candidates = candidatesOf[at];
                candidates.clear();
                if (copies[block + at])
                    continue;
                candidates = index.overlapping(index[block + at].box);
                std::ranges::stable_sort(candidates, {}, size);
            }
            return GEO_OK;
        });
        for (std::size_t inner = block; inner < block + count; ++inner) {
            BusyIndicator::step();
            if (const std::optional<std::size_t> copied = copies[inner]) {
                if (parents[*copied] && !IsAncestor(inner, parents[*copied], parents))
                    parents[inner] = parents[*copied];
                continue;
            }
            const std::vector<std::size_t>& candidates = candidatesOf[inner - block];
            // A copy comes after its first, which has the same box and size, and holds what that holds.
            const auto parent = std::ranges::find_if(candidates, [&](std::size_t outer) {
                return !copies[outer] && !IsAncestor(inner, outer, parents) &&
                       holds(index[outer], index[inner]);
            });
            if (parent != candidates.end())
                parents[inner] = *parent;
        }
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
