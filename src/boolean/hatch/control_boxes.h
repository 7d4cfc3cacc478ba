// Boxes of paths taken from their control points alone, which costs no curve arithmetic. For a line or a
// cubic the box holds the element; an arc's box spans its start, middle and end only, so an arc that
// turns through more than a half circle may reach beyond it.
#pragma once

#include <vector>

#include "geometry/regions.h"

namespace tavrix {

struct ControlBoxes {
    std::vector<Box> elements;  ///< One per element of the path, in its order.
    Box path;                   ///< Their union; empty for an empty path.
};

/// A line's box spans its ends, a cubic's its four points, an arc's its start, middle and end.
ControlBoxes BZ_ControlPolygonBoxes(const PathRecord& path);

/// The control boxes of every loop of a ring, in ring order.
std::vector<ControlBoxes> BO_RingControlBoxes(const Ring<LoopNode>& loops);

}  // namespace tavrix
