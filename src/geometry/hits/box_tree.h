// An index over a sequence of boxes, to find those that meet a given box without trying them all.
// It groups neighbours in the sequence, which suits a path's elements and keeps answers in order. Boxes
// whose sequence says little of where they lie, as the elements of many outlines in the order of a
// drawing, are better grouped by place (`bySpace`).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "tavcore/box.h"

namespace tavrix {

class BoxTree {
public:
    explicit BoxTree(std::span<const Box> boxes);

    /// Groups the boxes by where they lie, along a curve that fills their extent, so that neighbours in the
    /// tree lie near each other whatever their order; boxes whose order groups them well enough already stay
    /// in it. Answers come in no particular order.
    static BoxTree bySpace(std::span<const Box> boxes);
    /// The same whatever their order: for boxes that crowd together in places, where a look-up costs far
    /// more than one at a random point, which is what tells whether their order groups them well.
    static BoxTree byPlace(std::span<const Box> boxes);

    /// The numbers of the boxes that share a point with `box`, ascending.
    std::vector<std::size_t> overlapping(const Box& box) const;

    /// Calls `visit` with the number of each box that shares a point with `box`, ascending unless grouped
    /// by place.
    template <class Visit>
    void forEachOverlapping(const Box& box, Visit&& visit) const {
        const std::size_t firstLeaf = nodes_.size() / 2;
        std::size_t node = 1;
        do {
            if (BoxesOverlap(nodes_[node], box) && !nodes_[node].empty()) {
                if (node < firstLeaf) {
                    node *= 2;
                    continue;
                }
                visit(numberOf(node - firstLeaf));
            }
            // On to the next subtree to the right: up past every right child, then across.
            node >>= std::countr_one(node);
            node += node != 0;
        } while (node != 0);
    }

    /// Calls `visit(i, j)`, i < j, once for each two boxes that share a point, by descending both sides of
    /// the tree together, which costs far less than a query for every box.
    template <class Visit>
    void forEachOverlappingPair(Visit&& visit) const {
        if (nodes_.size() > 2)
            pairsWithin(1, visit);
    }

    /// A part of the walk of `forEachOverlappingPair`: the pairs within one node, or between two.
    struct PairShare {
        std::size_t first;
        std::size_t second;
    };
    /// That walk cut into parts of at most about `leaves` boxes a side, which may be walked each on its own,
    /// as on several cores at once; walked one after the other they give the pairs in the walk's order.
    std::vector<PairShare> pairShares(std::size_t leaves) const;
    template <class Visit>
    void forEachOverlappingPair(const PairShare& share, Visit&& visit) const {
        if (share.first == share.second)
            pairsWithin(share.first, visit);
        else
            descendBetween(share.first, share.second, visit);
    }

private:
    BoxTree() = default;
    /// The boxes below a node, by its depth.
    std::size_t leavesUnder(std::size_t node) const {
        return nodes_.size() / 2 >> (std::bit_width(node) - 1);
    }
    void sharesWithin(std::size_t node, std::size_t leaves, std::vector<PairShare>& shares) const;
    void sharesBetween(std::size_t a, std::size_t b, std::size_t leaves,
                       std::vector<PairShare>& shares) const;
    void fill(std::span<const Box> boxes);
    /// Whether a look-up costs about what it would if the boxes were grouped by place.
    bool groupsWell(const Box& extent) const;
    static BoxTree byPlace(std::span<const Box> boxes, const Box& extent);
    std::size_t numberOf(std::size_t leaf) const { return order_.empty() ? leaf : order_[leaf]; }

    template <class Visit>
    void pairsWithin(std::size_t node, Visit& visit) const {
        // Leaves hold no pairs of their own; their pairs are found one level up, between siblings.
        if (2 * node >= nodes_.size() / 2) {
            if (!nodes_[node].empty())
                pairsBetween(2 * node, 2 * node + 1, visit);
            return;
        }
        if (nodes_[node].empty())
            return;
        pairsWithin(2 * node, visit);
        pairsWithin(2 * node + 1, visit);
        pairsBetween(2 * node, 2 * node + 1, visit);
    }
    bool meet(std::size_t a, std::size_t b) const {
        return !nodes_[a].empty() && !nodes_[b].empty() && BoxesOverlap(nodes_[a], nodes_[b]);
    }
    template <class Visit>
    void pairsBetween(std::size_t a, std::size_t b, Visit& visit) const {
        if (!meet(a, b))
            return;
        descendBetween(a, b, visit);
    }
    /// The pairs below two nodes at one depth whose boxes meet.
    template <class Visit>
    void descendBetween(std::size_t a, std::size_t b, Visit& visit) const {
        const std::size_t firstLeaf = nodes_.size() / 2;
        if (a >= firstLeaf) {
            const std::size_t first = numberOf(a - firstLeaf);
            const std::size_t second = numberOf(b - firstLeaf);
            if (first < second)
                visit(first, second);
            else
                visit(second, first);
            return;
        }
        // Both stay at one depth, so the left side always holds the smaller numbers. Each pair of children
        // is tried here before the call, since most of them miss.
        const std::size_t a0 = 2 * a;
        const std::size_t b0 = 2 * b;
        if (meet(a0, b0))
            descendBetween(a0, b0, visit);
        if (meet(a0, b0 + 1))
            descendBetween(a0, b0 + 1, visit);
        if (meet(a0 + 1, b0))
            descendBetween(a0 + 1, b0, visit);
        if (meet(a0 + 1, b0 + 1))
            descendBetween(a0 + 1, b0 + 1, visit);
    }

    /// A complete binary tree: node n covers nodes 2n and 2n + 1, and the second half holds the leaves.
    std::vector<Box> nodes_;
    /// For each leaf, the number of its box, when grouped by place.
    std::vector<std::uint32_t> order_;
};

/// Boxes with the equal ones taken once: `boxes` holds each in the order first met, and `of` gives for each
/// box given the number of its equal in `boxes`. Pairs among a stack of equal boxes, as of copies lying on
/// top of each other, are then looked at once rather than once for every two of them.
struct DistinctBoxes {
    std::vector<Box> boxes;
    std::vector<std::size_t> of;
    /// How many of the boxes given each stands for.
    std::vector<std::size_t> counts;
};

DistinctBoxes BZ_DistinctBoxes(std::span<const Box> boxes);

}  // namespace tavrix
