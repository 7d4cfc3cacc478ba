// Finds where lines and arcs of outlines come near other parts of the same or another outline, so that a
// conversion that may move them a little can leave those elements as they are. Distances are inches.
#pragma once

#include <span>
#include <vector>

#include "geometry/regions.h"

namespace tavrix {

/// For each path, the elements that come within `reach` of an element of any of the paths, other than one
/// that less than `along` of its own path leads to. Paths hold lines and arcs, and each is taken as closed.
std::vector<std::vector<bool>> BZ_NearParts(std::span<const PathRecord* const> paths, double reach,
                                            double along);

}  // namespace tavrix
