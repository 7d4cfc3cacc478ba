// The last stage of combining outlines: walking the fragments into new closed outlines. At the end of each
// fragment the walk either goes on along its own loop or changes over to the other loop there.
#pragma once

#include <vector>

#include "geometry/regions.h"

namespace tavrix {

/// The fragments of one cut boundary, in the loop's order.
struct CutBoundary {
    const RegionNode* region = nullptr;
    Ring<FragNode> fragments;
};

/// Every fragment is taken by exactly one outline; outlines are begun from the boundaries in order.
/// `GEO_NOLINK` for a fragment without its links, `GEO_NONE` when both ways on from a hit are taken already.
GeoResult<REGLIST> BO_WalkFragments(std::vector<CutBoundary>& boundaries);

/// The walk over the fragments of just two loops, cut at the same hits and linked: the first outline
/// begins at the head of `a`. `BO_UNTOUCHED`, and no outlines, when the walk never changed loops, as where
/// the two only touch or run along each other.
GeoResult<REGLIST> BO_WalkLoopPair(Ring<FragNode>& a, Ring<FragNode>& b);

}  // namespace tavrix
