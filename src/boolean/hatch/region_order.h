// The order in which a fill draws the areas of an object: along its longer side, and where areas line up
// across it, one column or row at a time from its near end. Only the top level is reordered.
#pragma once

#include "geometry/regions.h"

namespace tavrix {

/// `GEO_NONE` for an empty list, or one whose box has no size.
GeoStatus BO_OrderRegions(REGLIST& regions);

/// Orders the top level from left to right by the centres of the boxes; equal centres keep their order.
void BO_SortRegionsByX(REGLIST& regions);

}  // namespace tavrix
