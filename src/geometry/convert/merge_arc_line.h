// Shortens paths of lines and arcs by replacing neighbours with one line or arc.
// Tolerances are distances in inches. A path whose merge fails stays as it was.
#pragma once

#include <vector>

#include "geometry/regions.h"

namespace tavrix {

/// Merges pairs, pass after pass, while each result stays within `tolerance` of the elements that it
/// replaces: what earlier merges moved counts against it. The path's ends stay. `GEO_BADCODE` for a cubic,
/// `GEO_BADARG` for a gap.
GeoStatus BZ_MergeArcLine(double tolerance, PathRecord& path);

/// The same, but an element that `pinned` marks is merged with neither neighbour. `pinned` has an entry
/// for each element and still matches them afterwards.
GeoStatus BZ_MergeArcLineExcept(double tolerance, PathRecord& path, std::vector<bool>& pinned);

/// Every loop of the list's own regions, but not their children.
GeoStatus BO_MergeArcLineRegions(double tolerance, REGLIST& regions);

}  // namespace tavrix
