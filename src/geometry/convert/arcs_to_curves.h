// Turns the many short lines and arcs of an offset outline back into few cubics.
// Tolerances are distances in inches. A path whose conversion fails stays as it was.
#pragma once

#include <vector>

#include "geometry/regions.h"

namespace tavrix {

/// An arc as up to four cubics with the arc's stored ends; any other element as it is.
std::vector<Element> BZ_ElementToCubics(const Element& element);

/// Fits one cubic to each run that bends gently one way. Only lines and cubics remain, and the path's
/// ends stay. `GEO_BADCODE` when the path already holds a cubic.
GeoStatus BZ_ArcsToCurves(double tolerance, PathRecord& path);

/// The same, but each element that `pinned` marks, one entry an element, becomes by itself the cubics that
/// stand for it best.
GeoStatus BZ_ArcsToCurvesExcept(double tolerance, PathRecord& path, const std::vector<bool>& pinned);

/// Every loop of the list's own regions, but not their children.
GeoStatus BO_ArcsToCurves(double tolerance, REGLIST& regions);

}  // namespace tavrix
