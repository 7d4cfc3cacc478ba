// The points where a straight cut passes into and out of the material of a region tree.
// Points where an outline only touches the cut are not among them. Each boundary must be a single loop.
#pragma once

#include "geometry/regions.h"

namespace tavrix {

struct CutHitNode : ListNode<CutHitNode> {
    /// The neighbours along the same outline, once the hits are chained.
    CutHitNode* outlineNext = nullptr;
    CutHitNode* outlinePrev = nullptr;
    const LoopNode* loop = nullptr;  ///< In the tree that was cut, which must outlive the hit.
    PathPosition position;           ///< On that loop.
    double cutT = 0;                 ///< The parameter on the line.
    bool entering = false;           ///< In a tree oriented by nesting: the cut passes into the material.
    bool used = false;               ///< Free for whoever walks the hits.

    Point point() const { return position.point; }
};

/// The crossings of a line with every boundary of a tree, in order along the line. Where a boundary runs
/// along the line and then leaves on the other side, it crosses at the end of that stretch that borders on
/// the material. `HF_NOTHING` for a line of no length.
GeoResult<Ring<CutHitNode>> BO_LineHitsOfTree(const Line& line, const RegionNode& region);

/// Links the hits of each loop into a ring, in that loop's order.
void BO_ChainHitsAlongOutline(Ring<CutHitNode>& hits);

}  // namespace tavrix
