// Rebuilds simple loops from closed chains that cross, touch or run along themselves and each other.
// The chains are cut wherever they meet, and the fragments that border the free area are walked into loops.
// A walk that does not close is `GEO_NOTCLOSED`, so no loop is ever lost silently.
#pragma once

#include "geometry/status.h"
#include "offset/tracing/elements.h"

namespace tavrix {

/// Which edge is wanted. The default is that of all which counter-clockwise chains fill.
struct TraceRule {
    bool freeOnLeft = false;  ///< The side of the chains on which the free area lies.
    int freeWinding = 0;      ///< Their winding number there; it grows in size into the covered area.
    double grain = 0;         ///< The shortest element of the result, and the widest gap that a walk bridges.
    /// No chain crosses or touches itself, as those that a tracing made do not, so only pairs of
    /// different chains need looking at.
    bool simpleChains = false;
};

/// The chains must be tidy and closed. The loops run the way that the chains do.
GeoResult<std::vector<ElementChain>> TraceOffsetLoops(std::span<const ElementChain> chains,
                                                      const TraceRule& rule);

}  // namespace tavrix
