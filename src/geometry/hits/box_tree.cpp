#include "geometry/hits/box_tree.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <unordered_map>

namespace tavrix {
namespace {

/// How often, on average over its levels, the inner nodes of a tree in the order of the boxes may cover
/// their extent before the boxes are grouped by place instead.
constexpr double kCoverPerLevel = 4;

/// The position along a Hilbert curve of a cell of a grid of 2^16 by 2^16.
std::uint32_t HilbertIndex(std::uint32_t x, std::uint32_t y) {
    std::uint32_t index = 0;
    for (std::uint32_t side = 1u << 15; side > 0; side /= 2) {
        const std::uint32_t rx = (x & side) ? 1 : 0;
        const std::uint32_t ry = (y & side) ? 1 : 0;
        index += side * side * ((3 * rx) ^ ry);
        if (ry == 0) {
            if (rx == 1) {
                x = ~x;
                y = ~y;
            }
            std::swap(x, y);
        }
    }
    return index;
}

}  // namespace

BoxTree::BoxTree(std::span<const Box> boxes) {
    fill(boxes);
}

BoxTree BoxTree::bySpace(std::span<const Box> boxes) {
    BoxTree inSequence(boxes);
    const Box extent = inSequence.nodes_.size() > 1 ? inSequence.nodes_[1] : Box{};
    if (inSequence.groupsWell(extent))
        return inSequence;
    return byPlace(boxes, extent);
}

BoxTree BoxTree::byPlace(std::span<const Box> boxes) {
    Box extent;
    for (const Box& box : boxes)
        if (!box.empty())
            extent.add(box);
    return byPlace(boxes, extent);
}

BoxTree BoxTree::byPlace(std::span<const Box> boxes, const Box& extent) {
    constexpr double kCells = 65535;
    const double width = extent.width() > 0 ? extent.width() : 1;
    const double height = extent.height() > 0 ? extent.height() : 1;
    // Each box's place along the curve above its number, so that boxes at one place keep their order.
    std::vector<std::uint64_t> keys(boxes.size());
    for (std::size_t number = 0; number < boxes.size(); ++number) {
        const Box& box = boxes[number];
        std::uint64_t place = 0;
        if (!box.empty()) {
            const double x = ((box.left + box.right) / 2 - extent.left) / width;
            const double y = ((box.bottom + box.top) / 2 - extent.bottom) / height;
            place = HilbertIndex(static_cast<std::uint32_t>(std::clamp(x, 0.0, 1.0) * kCells),
                                 static_cast<std::uint32_t>(std::clamp(y, 0.0, 1.0) * kCells));
        }
        keys[number] = place << 32 | number;
    }
    std::ranges::sort(keys);
    BoxTree tree;
    tree.order_.resize(boxes.size());
    std::vector<Box> ordered;
    ordered.reserve(boxes.size());
    for (std::size_t at = 0; at < keys.size(); ++at) {
        tree.order_[at] = static_cast<std::uint32_t>(keys[at]);
        ordered.push_back(boxes[tree.order_[at]]);
    }
    tree.fill(ordered);
    return tree;
}

bool BoxTree::groupsWell(const Box& extent) const {
    // A look-up descends into the nodes whose boxes meet what it looks for, so the share of the extent that
    // the inner nodes cover, added up, is what a look-up at a random point costs. Nodes that group
    // neighbours tile the extent about once a level; nodes of boxes in no order each cover most of it.
    const double area = extent.width() * extent.height();
    if (!(area > 0))
        return true;
    double covered = 0;
    for (std::size_t node = 1; node < nodes_.size() / 2; ++node)
        if (!nodes_[node].empty())
            covered += nodes_[node].width() * nodes_[node].height();
    const double levels = std::bit_width(nodes_.size() / 2);
    return covered <= kCoverPerLevel * levels * area;
}

void BoxTree::fill(std::span<const Box> boxes) {
    nodes_.assign(2 * std::bit_ceil(boxes.size()), Box{});
    std::ranges::copy(boxes, nodes_.begin() + std::ssize(nodes_) / 2);
    for (std::size_t node = nodes_.size() / 2 - 1; node > 0; --node)
        nodes_[node].add(nodes_[2 * node]).add(nodes_[2 * node + 1]);
}

std::vector<std::size_t> BoxTree::overlapping(const Box& box) const {
    std::vector<std::size_t> found;
    forEachOverlapping(box, [&](std::size_t number) { found.push_back(number); });
    if (!order_.empty())
        std::ranges::sort(found);
    return found;
}

std::vector<BoxTree::PairShare> BoxTree::pairShares(std::size_t leaves) const {
    std::vector<PairShare> shares;
    if (nodes_.size() > 2)
        sharesWithin(1, leaves, shares);
    return shares;
}

void BoxTree::sharesWithin(std::size_t node, std::size_t leaves, std::vector<PairShare>& shares) const {
    // In the order in which pairsWithin walks them.
    if (nodes_[node].empty())
        return;
    if (2 * node >= nodes_.size() / 2 || leavesUnder(node) <= leaves) {
        shares.push_back({node, node});
        return;
    }
    sharesWithin(2 * node, leaves, shares);
    sharesWithin(2 * node + 1, leaves, shares);
    sharesBetween(2 * node, 2 * node + 1, leaves, shares);
}

void BoxTree::sharesBetween(std::size_t a, std::size_t b, std::size_t leaves,
                            std::vector<PairShare>& shares) const {
    // In the order in which descendBetween walks them.
    if (!meet(a, b))
        return;
    if (a >= nodes_.size() / 2 || leavesUnder(a) <= leaves) {
        shares.push_back({a, b});
        return;
    }
    for (const std::size_t childA : {2 * a, 2 * a + 1})
        for (const std::size_t childB : {2 * b, 2 * b + 1})
            sharesBetween(childA, childB, leaves, shares);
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
