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

/// Every loop of the list's own regions, but not their children.
GeoStatus BO_CurvesToArcs(double tolerance, REGLIST& regions);

}  // namespace tavrix
