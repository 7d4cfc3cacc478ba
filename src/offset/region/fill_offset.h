// The offsets with which a fill keeps the pen off the edge of its area. They always go to the left of the
// outlines, whatever `OffsetParams::side` says. Results are nested; a distance below the tolerance copies.
#pragma once

#include "offset/region/region_offset.h"

namespace tavrix {

/// Drops the regions of the list's top level whose areas are positive, which in an oriented tree are holes.
void BO_KeepNonPositive(REGLIST& regions);

/// Shrinks each solid of an oriented tree by itself.
GeoResult<REGLIST> BO_OffsetEachLoop(OpenOffset mode, const REGLIST& regions, const OffsetParams& params);

/// Shrinks the space round a tree, which grows the tree. That need not be oriented; the result is.
GeoResult<REGLIST> BO_OffsetFromOutside(OpenOffset mode, const REGLIST& regions, const OffsetParams& params);

inline GeoResult<REGLIST> BO_OffsetForFill(OpenOffset mode, const REGLIST& regions, bool outside,
                                           const OffsetParams& params) {
    return outside ? BO_OffsetFromOutside(mode, regions, params) : BO_OffsetEachLoop(mode, regions, params);
}

}  // namespace tavrix
