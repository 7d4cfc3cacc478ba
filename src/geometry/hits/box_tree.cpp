#include "geometry/hits/box_tree.h"

#include <bit>

namespace tavrix {

BoxTree::BoxTree(std::span<const Box> boxes) : nodes_(2 * std::bit_ceil(boxes.size())) {
    std::ranges::copy(boxes, nodes_.begin() + std::ssize(nodes_) / 2);
    for (std::size_t node = nodes_.size() / 2 - 1; node > 0; --node)
        nodes_[node].add(nodes_[2 * node]).add(nodes_[2 * node + 1]);
}

std::vector<std::size_t> BoxTree::overlapping(const Box& box) const {
    const std::size_t firstLeaf = nodes_.size() / 2;
    std::vector<std::size_t> found;
    std::size_t node = 1;
    do {
        if (BoxesOverlap(nodes_[node], box) && !nodes_[node].empty()) {
            if (node < firstLeaf) {
                node *= 2;
                continue;
            }
            found.push_back(node - firstLeaf);
        }
        // On to the next subtree to the right: up past every right child, then across.
        node >>= std::countr_one(node);
        node += node != 0;
    } while (node != 0);
    return found;
}

}  // namespace tavrix
