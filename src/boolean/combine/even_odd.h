// Closed outlines as the renderer paints them: by the even-odd rule, so that a bow tie is two triangles
// and an outline laid over itself twice is nothing. The result is simple outlines that do not cross.
#pragma once

#include <span>

#include "geometry/regions.h"

namespace tavrix {

/// Resolves the closed outlines of a list, at any depth, into what they fill by the even-odd rule: outlines
/// counter-clockwise with their holes as children, clockwise. Open regions follow unchanged.
/// `GEO_UNVERIFIED` when the resolution fails its own check.
GeoResult<REGLIST> BO_ResolveEvenOdd(REGLIST regions);

/// Whether the even-odd rule would change a list: some of its closed outlines cross themselves or each
/// other, or run along each other, even a hair apart all the way round. Outlines and holes that only nest
/// never do.
bool BO_NeedsEvenOdd(const REGLIST& regions);

/// The same for the lists taken together, one after the other. Whatever one of them needs it for, they
/// need it for together.
bool BO_NeedsEvenOdd(std::span<const REGLIST> lists);

}  // namespace tavrix
