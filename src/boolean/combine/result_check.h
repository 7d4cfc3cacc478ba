// Cheap checks by which a boolean operation vouches for its own result before anyone uses it: areas
// against those of the parts, and no outline crossing another or itself. Areas are in square inches and
// filled areas positive; trees are oriented by nesting, outlines counter-clockwise (negative area).
#pragma once

#include <span>

#include "geometry/regions.h"

namespace tavrix {

/// The area that a tree fills: outlines less holes, plus islands.
double BO_FilledArea(const REGLIST& regions);

/// An upper bound on the length of every outline of a tree, in inches, from the control polygons.
double BO_OutlineLength(const REGLIST& regions);
/// The same for one region with its descendants.
double BO_OutlineLength(const RegionNode& region);

/// How far areas may honestly disagree, in square inches, for outlines of this total length: snapping moves
/// a piece of outline by at most twice the coincidence distance, which sweeps at most that times its length.
double BO_AreaSlack(double outlineLength, double coincidence);

/// Two outlines cross where, followed from where they meet to where they part by more than this, in
/// inches, one leaves the other to opposite sides. It lies far below the 0.001 in step of a cutter and far
/// above rounding. Outlines that never part by as much touch.
inline constexpr double kCrossingDepth = 4e-6;

/// Whether two outlines of a tree, at any depth, cross, or one crosses itself. Outlines that touch at a
/// point or run along each other and leave to the side they came from do not cross. Boxes are swept, and
/// only meetings at a shallow angle are followed along the outlines, so this costs far less than the
/// operation.
bool BO_OutlinesCross(const REGLIST& regions);

/// The same, where outlines that run along each other count too, as the even-odd rule sees them.
bool BO_OutlinesCrossOrOverlap(const REGLIST& regions);

/// `GEO_OK`, or `GEO_UNVERIFIED` when a union of parts of these areas cannot have given `united`: it covers
/// each part but for what parts of negative area take away, no more than all of them, and something when
/// the largest part is more than they take.
GeoStatus BO_CheckUnionArea(std::span<const double> parts, double united, double slack);

/// What is common to two parts lies in each of them.
GeoStatus BO_CheckCommonArea(double a, double b, double common, double slack);

/// What is left of `a` lies in it, and it lost no more than `b`.
GeoStatus BO_CheckDifferenceArea(double a, double b, double difference, double slack);

/// The union and the common part of two parts add up to the parts.
GeoStatus BO_CheckAreaSum(double a, double b, double united, double common, double slack);

/// `GEO_UNVERIFIED` when the result's outlines cross.
GeoStatus BO_CheckOutlines(const REGLIST& result);

/// Whether two of the regions' boundaries keep within `apart` inches of each other all the way round, so
/// that a cutter would go round the same line twice: as the hole of a piece and a near copy of it that
/// fills it.
bool BO_BoundariesRunTogether(const REGLIST& regions, double apart);

}  // namespace tavrix
