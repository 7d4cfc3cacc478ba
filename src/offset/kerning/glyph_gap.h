// The horizontal gap between the outlines of two glyphs that stand side by side: how far the second may
// move left before it touches the first, measured only where both have ink at the same height.
// Lengths are inches; the tolerance is that to which curves are flattened before the closest pair is refined.
#pragma once

#include <optional>

#include "geometry/regions.h"

namespace tavrix {

struct GlyphGap {
    /// Negative where the glyphs interlock.
    double gap = 0;
    Point onFirst;
    Point onSecond;
};

/// Between two segments that do not cross, along a level line from an end of one to the other.
std::optional<GlyphGap> BO_SegmentGap(const Line& first, const Line& second);

/// Between two paths whose second lies to the right of the first.
std::optional<GlyphGap> BO_PathGap(const PathRecord& first, const PathRecord& second, double tolerance);

/// Between the outer outlines of two regions, which may lie in either order.
std::optional<GlyphGap> BO_OutlineGap(const RegionNode& first, const RegionNode& second, double tolerance);

/// The smallest gap between any outer outline of one glyph and any of the other. Nothing when they share no
/// height.
std::optional<GlyphGap> BO_GlyphGap(const REGLIST& first, const REGLIST& second, double tolerance);

}  // namespace tavrix
