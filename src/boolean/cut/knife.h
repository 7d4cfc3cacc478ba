// Cuts regions into pieces along a straight line.
#pragma once

#include "geometry/regions.h"

namespace tavrix {

/// The pieces of a closed region tree that is oriented by nesting, each closed along the line and nested
/// with its holes. Where the line starts or ends in the material, that end of it cuts nothing.
/// `BO_UNTOUCHED`, and no list, when nothing is cut through; `GEO_UNDECIDED` for an odd number of crossings
/// that the line's ends do not account for.
GeoResult<REGLIST> BO_CutRegionByLine(const Line& line, const RegionNode& region);

/// What the knife leaves of a closed region tree: its pieces, or itself. A line that crosses just once and
/// ends in the material slits that outline open.
GeoResult<REGLIST> BO_KnifeCutRegion(const Line& line, RegionNode region);

/// The pieces of an open region, in its own order.
GeoResult<REGLIST> BO_KnifeCutOpenPath(const Line& line, RegionNode region);

struct RegionsBySide {
    REGLIST left;
    REGLIST right;
};

/// Sorts pieces that do not cross the line. `HF_NOTHING` when one lies wholly on it.
GeoResult<RegionsBySide> BO_SplitBySideOfLine(const Line& line, REGLIST pieces);

}  // namespace tavrix
