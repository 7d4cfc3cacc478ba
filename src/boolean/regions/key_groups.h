// Key groups sort regions by colour. A group is a region without loops whose children are its members;
// in a colour-group list its key is the handle of a colour layer.
#pragma once

#include <cstdint>

#include "geometry/regions.h"

namespace tavrix {

/// The first group with this key; a new one is appended when there is none.
RegionNode& BO_KeyGroup(REGLIST& groups, std::uint32_t key);

/// Adds a region to the group of its own key.
void BO_AddToKeyGroup(NewNode<RegionNode> region, REGLIST& groups);
/// An empty ring makes no group.
void BO_AddRingToKeyGroup(REGLIST members, std::uint32_t key, REGLIST& groups);

/// Each of `added` joins the group with its key, or is appended.
void BO_MergeKeyGroups(REGLIST added, REGLIST& groups);

/// Takes the open regions out and returns them as groups with the same keys. Emptied groups go.
REGLIST BO_SplitOpenGroups(REGLIST& groups);

}  // namespace tavrix
