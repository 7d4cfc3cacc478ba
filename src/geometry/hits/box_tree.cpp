#include "geometry/hits/box_tree.h"

#include <bit>

namespace tavrix {

BoxTree::BoxTree(std::span<const Box> boxes) : nodes_(2 * std::bit_ceil(boxes.size())) {
    std::ranges::copy(boxes, nodes_.begin() + std::ssize(nodes_) / 2);
    for (std::size_t node = nodes_.size() / 2 - 1; node > 0; --node)
        nodes_[node].add(nodes_[2 * node]).add(nodes_[2 * node + 1]);
}

std::vector<std::size_t> BoxTree::overlapping(const Box& box) const {
    std::vector<std::size_t> found;
    forEachOverlapping(box, [&](std::size_t number) { found.push_back(number); });
    return found;
}

}  // namespace tavrix
