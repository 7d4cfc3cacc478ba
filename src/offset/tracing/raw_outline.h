// The raw outline of an offset: every element moved sideways, and the gaps between them joined.
// It may cross itself. Its winding number is that of the source plus one for each strip that an element
// sweeps and each wedge at an outer corner, so the true offset is where that count leaves zero.
#pragma once

#include <functional>

#include "offset/tracing/elements.h"

namespace tavrix {

/// A mitre whose tip would lie more than this many offset distances from its corner is bevelled: a corner
/// sharper than 2 asin(1/5), 23.1 degrees. Two nearly parallel sides, as of a hair spike, would otherwise
/// meet however far away.
inline constexpr double kMitreLimit = 5;

/// A corner of the source at which the moved elements part.
struct OuterCorner {
    std::size_t index = 0;  ///< Of the source element that ends here.
    Point pivot;
    Point from;  ///< The end of the gap on the element before.
    Point to;
    Point tangentIn;
    Point tangentOut;
    /// The angle from `from` to `to` about the pivot. At a cusp it may be a little over a half turn.
    double turn = 0;
    /// The moved elements; null for an arc that has collapsed.
    const Element* before = nullptr;
    const Element* after = nullptr;

    double radius() const { return Distance(pivot, from); }
    /// How far beyond the gap's ends the two tangents meet; nothing at a cusp.
    std::optional<double> mitreLength() const;
    /// Whether the tangents meet within `kMitreLimit` offset distances of the pivot.
    bool mitreWithinLimit() const;
};

/// Appends the elements that lead across a corner's gap.
using CornerJoin = std::function<void(const OuterCorner& corner, ElementChain& outline)>;

void BZ_LineJoin(const OuterCorner& corner, ElementChain& outline);
void BZ_RoundJoin(const OuterCorner& corner, ElementChain& outline);
void BZ_MitreJoin(const OuterCorner& corner, double length, ElementChain& outline);
/// Three sides of a rectangle, for the end of an open path.
void BZ_SquareJoin(const OuterCorner& corner, ElementChain& outline);

/// The moved elements of `source` with their joins. Gaps narrower than `grain` are left to `TidyChain`.
ElementChain BZ_OffsetPathRaw(std::span<const Element> source, Closure closure, double distance, double grain,
                              const CornerJoin& join);

}  // namespace tavrix
