#include "offset/region/protruding.h"

#include <algorithm>
#include <vector>

#include "boolean/regions/containment.h"

namespace tavrix {
namespace {

/// Whether a node of `child`'s boundary lies outside `holder`'s own boundary by more than `slack`.
bool SticksOut(const RegionNode& child, const RegionNode& holder, double slack) {
    if (holder.box.grown(slack).contains(child.box)) {
        for (const LoopNode& loop : child.loops)
            for (const Element& element : loop.path) {
                const Point node = element.start();
                if (InterTestelelist(holder.loops, holder.box, node) == PointPlace::Outside &&
                    std::ranges::none_of(holder.loops, [&](const LoopNode& own) {
                        return BZ_PointNearPath(own.path, node, slack);
                    }))
                    return true;
            }
        return false;
    }
    return true;
}

/// Lifts by one level what sticks out of its holder, anywhere in the tree; whether anything moved.
bool LiftOnce(REGLIST& level, double slack) {
    std::vector<RegionNode*> regions;
    for (RegionNode& region : level)
        regions.push_back(&region);
    bool moved = false;
    for (RegionNode* region : regions) {
        std::vector<RegionNode*> lifted;
        for (RegionNode& child : region->children)
            if (SticksOut(child, *region, slack))
                lifted.push_back(&child);
        for (RegionNode* child : lifted)
            ListInsertAfter(level, *region, ListRemove(region->children, *child));
        moved = moved || !lifted.empty();
    }
    for (RegionNode& region : level)
        moved = LiftOnce(region.children, slack) || moved;
    return moved;
}

}  // namespace

void BO_LiftProtrudingChildren(REGLIST& tree, double slack) {
    // A lifted region may stick out of its new holder too.
    while (LiftOnce(tree, slack)) {
    }
}

}  // namespace tavrix
