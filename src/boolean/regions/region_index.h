// Finds, among a fixed set of regions, those whose boxes meet a given box.
// Regions are numbered in the order of the list that the index is made from.
#pragma once

#include <vector>

#include "geometry/hits/box_tree.h"
#include "geometry/regions.h"

namespace tavrix {

/// It points at the list's top-level regions, which may be relinked but must not be freed.
class RegionIndex {
public:
    explicit RegionIndex(REGLIST& list);

    std::size_t size() const { return regions_.size(); }
    RegionNode& operator[](std::size_t number) const { return *regions_[number]; }

    /// Ascending.
    std::vector<std::size_t> overlapping(const Box& box) const { return tree_.overlapping(box); }

private:
    std::vector<RegionNode*> regions_;
    BoxTree tree_;
};

}  // namespace tavrix
