#include "boolean/combine/ordering.h"

#include <vector>

#include "geometry/hits/box_tree.h"

namespace tavrix {

REGLIST BO_SplitIsolated(REGLIST& regions) {
    std::vector<Box> boxes;
    boxes.reserve(regions.size());
    for (const RegionNode& region : regions)
        boxes.push_back(region.box);
    // Regions of one box are looked for once, so that a stack of copies costs no more than one of them.
    const DistinctBoxes distinct = BZ_DistinctBoxes(boxes);
    // Regions come in any order, as a difference leaves them, so a tree in their order would cover the
    // whole drawing at every node.
    const BoxTree tree = BoxTree::bySpace(distinct.boxes);
    // Boxes that touch meet, so regions that abut are combined. An empty box meets nothing, not even its
    // equal.
    std::vector<char> isolated(distinct.boxes.size());
    for (std::size_t number = 0; number < distinct.boxes.size(); ++number) {
        const Box& box = distinct.boxes[number];
        isolated[number] = box.empty() || (distinct.counts[number] == 1 && tree.overlapping(box).size() < 2);
    }
    std::size_t number = 0;
    return ListRemoveIf(regions, [&](const RegionNode&) { return isolated[distinct.of[number++]] != 0; });
}

}  // namespace tavrix
