// The order in which the regions of a list are fed to the combine step.
#pragma once

#include "geometry/regions.h"

namespace tavrix {

/// Takes out, and returns, the regions whose box meets no other's.
REGLIST BO_SplitIsolated(REGLIST& regions);

/// The sum of the squared differences of the boxes' four sides.
double BO_BoxDistance2(const Box& a, const Box& b);

// These chain the regions from the first on: each is followed by one whose box meets its own, while there is
// one, and else by the first that is left.

/// Prefers the box that differs most, which carries the chain onwards.
void BO_OrderByOverlap(REGLIST& regions);
/// Prefers the box that differs least.
void BO_OrderNearestBoxes(REGLIST& regions);

}  // namespace tavrix
