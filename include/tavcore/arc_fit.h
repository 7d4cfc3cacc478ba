// Follows a cubic with circular arcs that keep its direction at every joint, so that they offset smoothly.
// The tolerance is a distance in inches.
#pragma once

#include <vector>

#include "tavcore/outline.h"

namespace tavrix {

/// The nodes after the cubic's start: at most 100 lines and arcs, the last ending exactly at its end.
/// They stay well within the tolerance, as far as that number allows.
std::vector<PathNodeRecord> CubicToArcElements(const Cubic& curve, double tolerance);

}  // namespace tavrix
