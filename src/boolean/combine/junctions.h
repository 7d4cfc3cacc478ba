// The first stage of combining outlines: finding the junctions, the points at which they meet.
// Hits that all but coincide are merged first, so that every outline is cut at the very same point.
#pragma once

#include <span>
#include <vector>

#include "geometry/regions.h"

namespace tavrix::combine {

/// Outlines that come this near to each other, in inches, meet.
inline constexpr double kJunctionTolerance = 5e-6;

/// A closed outline of one loop. Only outlines of different operands are intersected.
struct Boundary {
    const RegionNode* region = nullptr;
    std::size_t operand = 0;

    const PathRecord& path() const { return region->loops.front().path; }
};

/// Where a boundary passes through a junction.
struct Cut {
    double station = 0;
    std::size_t junction = 0;
};

struct Junctions {
    double tolerance = 0;
    std::vector<Point> points;
    std::vector<std::vector<Cut>> cuts;  ///< For each boundary, in its own order.
};

/// A junction lies at every crossing, and at every vertex of one operand that lies on another. So where two
/// outlines run together, both are cut into the same pieces.
GeoResult<Junctions> BO_CollectCombineHits(std::span<const Boundary> boundaries, double tolerance);

}  // namespace tavrix::combine
