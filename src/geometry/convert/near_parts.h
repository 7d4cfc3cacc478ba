// Finds where lines and arcs of outlines come near other parts of the same or another outline, so that a
// conversion that may move them a little can leave those elements as they are. Distances are inches.
#pragma once

#include <span>
#include <vector>

#include "geometry/regions.h"

namespace tavrix {

/// Parts of one outline that less than this many reaches of it join count as near only where they are the
/// sides of a sliver, since the sides of any corner come near each other at its tip: a fair `along`.
inline constexpr double kNeighbourhoodInReaches = 10;

/// For each path, the elements that come within `reach` of an element of any of the paths, other than one
/// that less than `along` of its own path leads to. Paths hold lines and arcs, and each is taken as closed.
std::vector<std::vector<bool>> BZ_NearParts(std::span<const PathRecord* const> paths, double reach,
                                            double along);

}  // namespace tavrix
