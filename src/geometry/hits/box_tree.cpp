#include "geometry/hits/box_tree.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace tavrix {
namespace {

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
    Box extent;
    for (const Box& box : boxes)
        extent.add(box);
    constexpr double kCells = 65535;
    const double width = extent.width() > 0 ? extent.width() : 1;
    const double height = extent.height() > 0 ? extent.height() : 1;
    std::vector<std::uint32_t> keys(boxes.size());
    for (std::size_t number = 0; number < boxes.size(); ++number) {
        const Box& box = boxes[number];
        if (box.empty())
            continue;
        const double x = ((box.left + box.right) / 2 - extent.left) / width;
        const double y = ((box.bottom + box.top) / 2 - extent.bottom) / height;
        keys[number] = HilbertIndex(static_cast<std::uint32_t>(std::clamp(x, 0.0, 1.0) * kCells),
                                    static_cast<std::uint32_t>(std::clamp(y, 0.0, 1.0) * kCells));
    }
    BoxTree tree;
    tree.order_.resize(boxes.size());
    std::iota(tree.order_.begin(), tree.order_.end(), 0u);
    std::ranges::stable_sort(tree.order_, {}, [&](std::uint32_t number) { return keys[number]; });
    std::vector<Box> ordered;
    ordered.reserve(boxes.size());
    for (const std::uint32_t number : tree.order_)
        ordered.push_back(boxes[number]);
    tree.fill(ordered);
    return tree;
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

}  // namespace tavrix
