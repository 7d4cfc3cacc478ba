// The step behind every boolean operation: one region, with its holes, is combined into a list of regions.
// Outlines must run counter-clockwise and holes clockwise. Open regions take no part.
#pragma once

#include "geometry/regions.h"

namespace tavrix {

enum class CombineMode {
    Union,
    Difference,  ///< The list minus the region, which must come reversed.
    Intersection,
    Separation,  ///< Every loop that the outlines form, flat.
};

/// Each boundary must be a single loop. The regions of the result hold all their descendants as direct
/// children. After a failure the list is empty; a boundary of more than one loop fails at once, with the list
/// as it was. After `BO_UNTOUCHED` (the two do not interact) and
/// `BO_ABSORBED` (they touch in one point, from outside) it holds the same regions, unchanged, but those that
/// were looked at closely move: to the end when the region proved apart from them, to the front when it
/// touches them. Into an empty list there is nothing to combine: it stays empty, and the answer is `GEO_OK`.
[[nodiscard]] GeoStatus BO_Combine(CombineMode mode, const RegionNode& region, REGLIST& list);

}  // namespace tavrix
