// Where a point lies relative to an outline, and how two regions lie relative to each other.
// Only a region's own boundary counts, not its children, unless a tree is asked for.
#pragma once

#include <optional>
#include <span>

#include "geometry/regions.h"

namespace tavrix {

/// How often a boundary goes round a point, counter-clockwise when positive. An open boundary is closed by
/// its chord for this.
int BO_WindingNumber(const Ring<LoopNode>& loops, Point point);

/// True when a point is no farther than `distance` from a path.
bool BZ_PointNearPath(const PathRecord& path, Point point, double distance);

/// How far, in inches, an outline may stick out of one that it touches from inside, as where cut pieces of
/// curves meet their neighbours only to rounding.
inline constexpr double kTouchSlack = 4e-4;

enum class PointPlace {
    Outside,
    Inside,
    OnOutline,  ///< Within 1e-6 inch of it.
};

/// By the even-odd rule. `box` is the box of the loops.
PointPlace InterTestelelist(const Ring<LoopNode>& loops, const Box& box, Point point);

/// Inside means in the material of the tree: in an outline or island, and in none of its holes.
PointPlace BO_PointInRegions(Point point, const REGLIST& regions);
/// The same among some top-level regions of a list, in the list's order, as those whose boxes meet the
/// point: the others cannot hold it.
PointPlace BO_PointInRegions(Point point, std::span<const RegionNode* const> regions);

enum class BoxRelation { Apart, Overlapping, Nested };

BoxRelation BO_BoxRelation(const Box& a, const Box& b);

enum class RegionRelation {
    FirstInside,
    SecondInside,
    Coincident,
    Apart,  ///< Neither holds the other. An open region is apart from everything.
    Crossing,
    BoxesOverlap,  ///< The boxes meet and neither holds the other, so neither region does.
};

/// For boundaries that are known not to cross: one of the first four relations. They may touch.
RegionRelation BO_Containment(const RegionNode& a, const RegionNode& b);

/// Whether two boundaries meet at all, touching included; where the search fails, they may.
bool BO_BoundariesMeet(const RegionNode& a, const RegionNode& b);

/// True when one closed boundary passes through the other, and does not just touch it or run along it.
bool BO_LoopsCross(const RegionNode& a, const RegionNode& b);

/// For any two boundaries.
RegionRelation BO_RegionRelation(const RegionNode& a, const RegionNode& b);

/// Whether `a` belongs above `b` in a tree, given their relation. Of two that coincide, a counter-clockwise
/// one holds a clockwise one.
bool BO_Holds(const RegionNode& a, const RegionNode& b, RegionRelation relation);

}  // namespace tavrix
