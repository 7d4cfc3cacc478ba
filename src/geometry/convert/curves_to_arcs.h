// Replaces cubics by lines and circular arcs, which can be offset exactly.
// Tolerances are distances in inches. A path whose conversion fails stays as it was.
#pragma once

#include <vector>

#include "geometry/regions.h"

namespace tavrix {

/// Lines and arcs that follow the cubic from its start to its end.
GeoResult<std::vector<Element>> BZ_CubicToArcs(const Cubic& curve, double tolerance);

/// Converts every cubic and then merges as `BZ_MergeArcLine` does, the two together within `tolerance` of
/// the path. The path's ends stay.
GeoStatus BZ_CurvesToArcs(double tolerance, PathRecord& path);

/// The tolerance to convert a region's own loops within: `tolerance`, or for a region narrower on average
/// than four times that, as a thin hole or a sliver, a quarter of its mean width, so that the conversion
/// cannot bring its sides together and leave an outline that runs out and back over itself.
double BO_ConversionTolerance(const RegionNode& region, double tolerance);

/// Every loop of the list's own regions, but not their children, each region within its conversion
/// tolerance.
GeoStatus BO_CurvesToArcs(double tolerance, REGLIST& regions);

}  // namespace tavrix
