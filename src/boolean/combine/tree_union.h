// Unions that take whole region trees at once, and the repair of trees whose own boundaries cross.
// Trees must be oriented by nesting and closed: outer outlines have negative areas and holes positive ones.
#pragma once

#include "boolean/combine/combine.h"
#include "geometry/regions.h"

namespace tavrix {

/// Every outline that the boundaries of the two trees form where they cross, and a copy of each boundary
/// that no other crosses, flat and each with its area. `BO_UNTOUCHED` when no boundary of one meets one of
/// the other. The trees' loops are joined.
GeoResult<REGLIST> BO_TwoTreeOutlines(RegionNode& a, RegionNode& b);

/// The same, where the boundaries of `a` are cut where they cross each other too, as where a hole of `a`
/// sticks out of its outline.
GeoResult<REGLIST> BO_TwoTreeOutlinesWithSelf(RegionNode& a, RegionNode& b);

/// Nests outlines that do not cross and keeps those that bound the mode's result: those of union and
/// difference where the winding changes between none and once, those of intersection between once and
/// twice. `GEO_BADARG` for separation.
GeoResult<REGLIST> BO_NestAndFilter(CombineMode mode, REGLIST outlines);

/// The union of two regions, or of two group nodes, which have no loops and hold the regions to unite as
/// children. Outer outlines come first. `BO_UNTOUCHED` when their boundaries do not cross: also when one
/// lies inside the other. Their loops are joined.
GeoResult<REGLIST> BO_UnionTwoRegions(RegionNode& a, RegionNode& b);

/// The same for two lists. `BO_UNTOUCHED` leaves them as they were.
GeoResult<REGLIST> BO_UnionTwoLists(REGLIST& a, REGLIST& b);

/// Unites the overlapping regions two groups at a time.
GeoResult<REGLIST> BO_UnionPairwise(REGLIST regions);

/// Replaces each region whose holes cross its outline, or each other, by the clean outlines of what is left.
GeoResult<REGLIST> BO_SelfUnionEach(REGLIST regions);

/// `BO_SelfUnionEach`, then `BO_UnionPairwise`.
GeoResult<REGLIST> BO_UnionWithSelf(REGLIST regions);

}  // namespace tavrix
