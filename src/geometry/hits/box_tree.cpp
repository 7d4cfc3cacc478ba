#include "geometry/hits/box_tree.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <unordered_map>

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

DistinctBoxes BZ_DistinctBoxes(std::span<const Box> boxes) {
    const auto hashOf = [](const Box& box) {
        std::size_t hash = 0;
        for (const double side : {box.left, box.bottom, box.right, box.top})
            hash = hash * 31 + std::hash<double>{}(side);
        return hash;
    };
    std::unordered_map<std::size_t, std::vector<std::size_t>> byHash;
    DistinctBoxes distinct;
    distinct.of.reserve(boxes.size());
    for (const Box& box : boxes) {
        std::vector<std::size_t>& alike = byHash[hashOf(box)];
        const auto equal =
            std::ranges::find_if(alike, [&](std::size_t other) { return distinct.boxes[other] == box; });
        if (equal != alike.end()) {
            distinct.of.push_back(*equal);
            ++distinct.counts[*equal];
            continue;
        }
        alike.push_back(distinct.boxes.size());
        distinct.of.push_back(distinct.boxes.size());
        distinct.boxes.push_back(box);
        distinct.counts.push_back(1);
    }
    return distinct;
}

}  // namespace tavrix
