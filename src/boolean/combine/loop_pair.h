// Combining just two loops, without the trees around them: the outlines that their pieces form, and the union
// of two regions whose boundaries are single loops, chosen from those outlines by their areas.
#pragma once

#include "geometry/regions.h"

namespace tavrix {

/// Every outline that the two loops' pieces form, each with its area. `BO_UNTOUCHED`, and nothing built,
/// when they meet in fewer than two places or never cross.
GeoResult<REGLIST> BO_CombineLoopPair(const LoopNode& a, const LoopNode& b);

/// The union of two regions whose boundaries are each one closed loop; their children are not looked at.
/// An outer region has a negative area and a hole a positive one: two holes give what they have in common.
/// `GEO_BADARG` when a boundary is missing or not closed, `BO_UNTOUCHED` when the
/// two do not combine, as when one lies inside the other.
GeoResult<REGLIST> BO_SimplePairUnion(const RegionNode& a, const RegionNode& b);

/// The pair union of `a` with `b` turned into a hole: `b`'s holes are left out and its outline reversed.
/// Of an outer `a` and an outer `b` that gives, as a hole, what of `b` lies outside `a`.
GeoResult<REGLIST> BO_SimplePairDifference(const RegionNode& a, const RegionNode& b);

}  // namespace tavrix
