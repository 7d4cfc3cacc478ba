// The region engine's joins at outer corners, and its caps at the ends of open paths.
// `tolerance` is the engine's effective one, in inches.
#pragma once

#include "offset/region/region_offset.h"
#include "offset/tracing/raw_outline.h"

namespace tavrix {

void BZ_JoinCorner(JoinStyle style, double tolerance, const OuterCorner& corner, ElementChain& outline);

void BZ_EndCap(JoinStyle style, const OuterCorner& end, ElementChain& outline);

}  // namespace tavrix
