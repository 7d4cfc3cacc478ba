// An index over a sequence of boxes, to find those that meet a given box without trying them all.
// It groups neighbours in the sequence, which suits a path's elements and keeps answers in order.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "tavcore/box.h"

namespace tavrix {

class BoxTree {
public:
    explicit BoxTree(std::span<const Box> boxes);

    /// The numbers of the boxes that share a point with `box`, ascending.
    std::vector<std::size_t> overlapping(const Box& box) const;

private:
    /// A complete binary tree: node n covers nodes 2n and 2n + 1, and the second half holds the leaves.
    std::vector<Box> nodes_;
};

}  // namespace tavrix
