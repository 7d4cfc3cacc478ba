// Turns the lines and arcs of an arc-based offset back into as few cubics as a tolerance, in inches, allows.
// Everything becomes a cubic, straight lines too.
#pragma once

#include "geometry/path.h"
#include "offset/tracing/elements.h"

namespace tavrix {

/// One cubic for a smooth run, with the run's ends, end directions and middle, if it follows the rest too:
/// within the tolerance in x and y at the elements' middles and ends, and within it of the run at points
/// between.
std::optional<Cubic> ZOQ_ArcToBezierAndMerge(std::span<const Element> run, double tolerance);

/// The path has exactly the chain's ends.
PathRecord ZOQ_ChainToCubics(std::span<const Element> chain, double tolerance);

}  // namespace tavrix
