// The points where two loops meet, as a ring of hits: finding, ordering and thinning them.
#pragma once

#include <optional>

#include "geometry/regions.h"

namespace tavrix {

/// A hit's parameter brought into its element, where rounding may leave it a little outside; none when it
/// lies too far out to be trusted.
std::optional<double> BO_HitParameter(double t);

/// Unsorted, and a hit at a joint comes once for each element. A loop has no hits with itself. `GEO_BADARG`,
/// and no hits, when the search reports a parameter that `BO_HitParameter` refuses.
GeoResult<Ring<HitNode>> BO_LoopHits(const LoopNode& a, const LoopNode& b);

/// Orders the hits along one loop, `HitNode::kSideA` or `HitNode::kSideB`. Equal ones keep their order.
void BO_SortHits(std::size_t side, Ring<HitNode>& hits);

/// True when the points are nearer than `distance` and, on the same two loops, the positions agree too.
bool BO_HitsCoincide(const HitNode& a, const HitNode& b, double distance, double parameterTolerance);

/// Of neighbours in the ring that coincide, keeps the one nearest to an element's end.
void BO_DropNearHits(double distance, double parameterTolerance, Ring<HitNode>& hits);

}  // namespace tavrix
