// Unions that take whole region trees at once, and the repair of trees whose own boundaries cross.
// Trees must be oriented by nesting and closed.
#pragma once

#include "geometry/regions.h"

namespace tavrix {

/// `BO_UNTOUCHED`, and no list, when the boundaries of the two lists do not meet: also when one lies inside.
GeoResult<REGLIST> BO_UnionTwoLists(REGLIST a, REGLIST b);

/// Unites the overlapping regions two groups at a time.
GeoResult<REGLIST> BO_UnionPairwise(REGLIST regions);

/// Replaces each region whose holes cross its outline, or each other, by the clean outlines of what is left.
GeoResult<REGLIST> BO_SelfUnionEach(REGLIST regions);

/// `BO_SelfUnionEach`, then `BO_UnionPairwise`.
GeoResult<REGLIST> BO_UnionWithSelf(REGLIST regions);

}  // namespace tavrix
