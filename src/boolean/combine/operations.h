// Boolean operations on whole region lists, which must be oriented by nesting. Results keep true curves.
// An empty list is the empty shape. Each operation can be stopped by the user, and then gives `GEO_ABORT`.
#pragma once

#include "boolean/combine/arrangement.h"
#include "geometry/regions.h"

namespace tavrix {

/// Regions whose box meets no other's come last, unchanged.
GeoResult<REGLIST> BO_UnionList(REGLIST regions);
GeoResult<REGLIST> BO_Union2(REGLIST a, REGLIST b);

// These take each region of `a` by itself, so regions of `a` that overlap give pieces that overlap.

GeoResult<REGLIST> BO_Difference(REGLIST a, REGLIST b);
/// What is common to different pairs of regions is not united.
GeoResult<REGLIST> BO_Intersection(REGLIST a, REGLIST b);
/// What both lists cover, each taken as a whole: what overlapping regions of one list share with the other
/// comes once. Each group of regions whose boxes meet has one arrangement, so the work grows with the
/// outlines, not with the pairs of regions.
GeoResult<REGLIST> BO_CommonOfLists(REGLIST a, REGLIST b);
/// `a` minus `b`, then `b` minus `a`.
GeoResult<REGLIST> BO_Xor(REGLIST a, REGLIST b);

/// Replaces each region whose holes cross its outline, or each other, by the clean outlines of what it
/// fills: where a hole sticks out of its outline, what lies outside the outline stays empty. Regions whose
/// outlines do not cross come back as they were.
GeoResult<REGLIST> BO_SelfUnionEach(REGLIST regions);

/// What one arrangement of both lists at this coincidence distance fills by `rule` (see arrangement.h),
/// checked against the lists' own areas but not for outlines that cross: for intermediate shapes, such as
/// what a union snapped shut, sought at distances far below the usual ones.
GeoResult<REGLIST> BO_CombineAt(const REGLIST& first, const REGLIST& second, FillRule rule,
                                double coincidence);

/// Every piece of area that the outlines mark off, by the loops round it, flat: two overlapping circles give
/// the two crescents and the lens. A loop is there once, even where it bounds two pieces, as identical
/// outlines do; regions whose box meets no other's come last, unchanged.
GeoResult<REGLIST> BO_SeparateLoops(REGLIST regions);

}  // namespace tavrix
