// Regions that nesting by containment hung below an outline that they stick out of or coincide with.
// Containment weighs what two outlines cover, so a hair a millionth of an inch wide that crosses an outline
// counts as held by it, and so does a near copy of the outline; offset, the hair grows into a band as wide
// as any other, and the copy taken for a hole would cut the offset of the outline down to a band. Lengths
// are inches.
#pragma once

#include "geometry/regions.h"

namespace tavrix {

/// Moves every region of the tree that coincides with the region above it, or, where outlines may cross, has
/// a node farther than `slack` outside it, up beside that region, at every level; its own children go with
/// it.
void BO_LiftProtrudingChildren(REGLIST& tree, double slack, bool crossing);

}  // namespace tavrix
