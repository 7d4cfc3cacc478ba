// The points where two loops meet, as a ring of hits: ordering and thinning them.
#pragma once

#include "geometry/regions.h"

namespace tavrix {

/// Orders the hits along one loop, `HitNode::kSideA` or `HitNode::kSideB`. Equal ones keep their order.
void BO_SortHits(std::size_t side, Ring<HitNode>& hits);

/// True when the points are nearer than `distance` and, on the same two loops, the positions agree too.
bool BO_HitsCoincide(const HitNode& a, const HitNode& b, double distance, double parameterTolerance);

/// Of neighbours in the ring that coincide, keeps the one nearest to an element's end.
void BO_DropNearHits(double distance, double parameterTolerance, Ring<HitNode>& hits);

}  // namespace tavrix
