// Cutting loops into fragments at the hits where they meet other loops, and linking the fragments of two
// loops at every hit, so that a walk can go on along either loop from there.
#pragma once

#include "geometry/regions.h"

namespace tavrix {

/// Hits this near to each other, in inches, are one, when their positions on both loops agree within the
/// parameter tolerance.
inline constexpr double kNearHitDistance = 5e-6;
inline constexpr double kNearHitParameter = 1e-4;

/// The hits of a loop, as loop A, against a region's boundary and those of its direct children, as loop B.
GeoResult<Ring<HitNode>> BO_LoopRegionHits(const LoopNode& loop, const RegionNode& region);

/// Sorts the hits along the loop on `side`. Where the loop passes the other loops more than once at one
/// point, as where another outline touches itself, the passes come in the order in which the loop crosses
/// their rays, so that the fragment of no length between them links them the right way.
GeoStatus BO_SortHitsAlong(std::size_t side, Ring<HitNode>& hits);
/// The same for hits that each name, by their `side`, the loop along which they are sorted.
GeoStatus BO_SortHitsBySide(Ring<HitNode>& hits);

/// Sorts the hits along the loop on `side` and drops those that coincide with the next.
GeoStatus BO_PrepareHits(std::size_t side, Ring<HitNode>& hits);

/// The fragments between consecutive hits, which must be sorted along the loop on `side`. Each hit records
/// the fragment that ends at it. A single hit gives the whole loop, begun again there.
GeoResult<Ring<FragNode>> BO_CutLoopAtHits(std::size_t side, const LoopNode& loop, Ring<HitNode>& hits);
/// The same for hits that each name, by their `side`, the loop that is cut.
GeoResult<Ring<FragNode>> BO_CutLoopBySide(const LoopNode& loop, Ring<HitNode>& hits);

/// At every hit of two loops that are both cut, each arriving fragment learns which fragment of the other
/// loop leaves there, and each leaving one which arrives.
void BO_LinkFragments(Ring<HitNode>& hits);

}  // namespace tavrix
