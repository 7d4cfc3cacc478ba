// Regions that nesting by containment hung below an outline that they stick out of or coincide with.
// Containment weighs what two outlines cover, so a hair a millionth of an inch wide that crosses an outline
// counts as held by it, and so does a near copy of the outline; offset, the hair grows into a band as wide
// as any other, and the copy taken for a hole would cut the offset of the outline down to a band. Lengths
// are inches.
#pragma once

#include "geometry/regions.h"

namespace tavrix {

/// A copy scaled by 1.0001 about a point of its box lies up to a ten-thousandth of the box's diagonal from
/// the outline, and a band between the two counts as a sliver up to twice that on average.
inline constexpr double kNearCopyScale = 2e-4;

/// Whether a region is a hair, narrower on average than a sliver: offset, it grows into a band as wide as any
/// other, though it covers next to nothing.
bool BO_IsHair(const RegionNode& region);

/// Whether all that `outer` holds beyond `inner` is a band narrower on average than a sliver, or than a
/// large outline and its near copy leave: as with a copy scaled a little about a point, which may touch it
/// or poke out by a hair, or one flattened into chords.
bool BO_LeavesOnlyASliver(const RegionNode& inner, const RegionNode& outer);

/// Moves every region of the tree that leaves only a sliver of the region above it, as a near copy does, or,
/// where outlines may cross, has a node farther than `slack` outside it, covers more than the negligible area
/// outside it or reaches as a hair into one of its holes, up beside that region, at every level; its own
/// children go with it.
void BO_LiftProtrudingChildren(REGLIST& tree, double slack, bool crossing);

}  // namespace tavrix
