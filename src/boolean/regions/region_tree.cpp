/*
 * Reshapes region trees by moving nodes between child lists, and sets directions by depth.
 * Flattening, lifting and splitting take nodes off one list and hang them on another, while
 * orienting reverses boundaries in place. Several tests read the sign of the stored area, so it
 * must be in step with the loops.
 */
#include "boolean/regions/region_tree.h"

#include "boolean/regions/region.h"

namespace tavrix {
namespace {

void Orient(RegionNode& region, Orientation orientation) {
    if (!region.open && IsClockwise(region) != (orientation == Orientation::Clockwise))
        BO_ReverseRegion(region);
}

}  // namespace

void BO_SwapRegionContents(RegionNode& a, RegionNode& b) {
    std::swap(a.loops, b.loops);
    std::swap(a.box, b.box);
    std::swap(a.area, b.area);
}

void BO_FlattenChildren(REGLIST& regions) {
    // The walk reaches what is appended on its way.
    for (RegionNode& region : regions)
        for (RegionNode& child : region.children)
            ListConnect(region.children, std::move(child.children));
}

void BO_FlattenTree(REGLIST& regions) {
    REGLIST flat;
    while (auto region = ListRemoveHead(regions)) {
        // The children come off before the region is appended, so it ends up with none: A holding
        // B holding C, followed by D, becomes A, B, C, D.
        REGLIST descendants = std::move(region->children);
        BO_FlattenTree(descendants);
        ListAppend(flat, std::move(region));
        ListConnect(flat, std::move(descendants));
    }
    regions = std::move(flat);
}

void BO_LiftIslands(REGLIST& regions) {
    REGLIST lifted;
    while (auto region = ListRemoveHead(regions)) {
        for (RegionNode& hole : region->children) {
            // Islands go in front of the regions still waiting, so the outer loop lifts their own
            // islands in turn. If A has holes with islands I1 and I2 and is followed by B, the
            // result is A, I2, I1, B.
            ListConnect(hole.children, std::move(regions));
            regions = std::move(hole.children);
        }
        ListAppend(lifted, std::move(region));
    }
    regions = std::move(lifted);
}

bool BO_TreeHasOpen(const REGLIST& regions) {
    return std::ranges::any_of(
        regions, [](const RegionNode& region) { return region.open || BO_TreeHasOpen(region.children); });
}

REGLIST BO_SplitOpenTree(REGLIST& regions) {
    // An open region leaves with its whole subtree, closed children included; only those that stay
    // are searched further.
    REGLIST open = ListRemoveIf(regions, [](const RegionNode& region) { return region.open; });
    for (RegionNode& region : regions)
        ListConnect(open, BO_SplitOpenTree(region.children));
    return open;
}

void BO_DropSmallRegions(double threshold, REGLIST& regions) {
    // Open regions made by BO_NewRegion have area 0, so any positive threshold drops them.
    ListRemoveIf(regions,
                 [threshold](const RegionNode& region) { return std::abs(region.area) < threshold; });
    for (RegionNode& region : regions)
        BO_DropSmallRegions(threshold, region.children);
}

std::unique_ptr<RegionNode> BO_SplitByArea(REGLIST& regions) {
    REGLIST solids = ListRemoveIf(regions, [](const RegionNode& region) { return !IsClockwise(region); });
    if (solids.empty())
        return nullptr;
    // Counter-clockwise areas are negative, so the least is the largest outline: -5 comes before
    // -2. The other solids are freed with the local list.
    return ListRemove(solids, *std::ranges::min_element(solids, {}, &RegionNode::area));
}

void BO_OrientByNesting(REGLIST& regions, Orientation top) {
    for (RegionNode& region : regions) {
        Orient(region, top);
        // An open region is not turned but still counts as a level for its children.
        BO_OrientByNesting(region.children, top == Orientation::Clockwise ? Orientation::CounterClockwise
                                                                          : Orientation::Clockwise);
    }
}

void BO_OrientFlat(REGLIST& regions, Orientation orientation) {
    // Once flat, every region is on the top level and gets the same orientation.
    BO_FlattenTree(regions);
    BO_OrientByNesting(regions, orientation);
}

}  // namespace tavrix
