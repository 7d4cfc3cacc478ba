// Regions that nesting by containment hung below an outline that they stick out of. Containment weighs
// what two outlines cover, so a hair a millionth of an inch wide that crosses an outline counts as held by
// it; offset, the hair grows into a band as wide as any other. Lengths are inches.
#pragma once

#include "geometry/regions.h"

namespace tavrix {

/// Moves every region of the tree that has a node farther than `slack` outside the region above it up
/// beside that region, at every level; its own children go with it.
void BO_LiftProtrudingChildren(REGLIST& tree, double slack);

}  // namespace tavrix
