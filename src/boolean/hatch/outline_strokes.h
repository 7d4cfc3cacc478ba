// An outline drawn as one stroke. It starts half way along its first element, so that the pen does not
// set down on a corner, and it may enter and leave along short arcs tangent to it, on a chosen side, that
// keep clear of the other outlines and shrink until they do.
#pragma once

#include "boolean/hatch/hatch_params.h"

namespace tavrix {

/// Where the lead arcs lie. Along a counter-clockwise outline, `Left` is inside it and `Right` outside.
enum class LeadSide { Left = 1, Right = 2 };
enum class LeadEnd { In, Out };

/// The angle of a direction in [0, 2 pi).
double BZ_TangentAngle(Point direction);

/// The lead arc at `at` on the first loop of one region of `tree`, ending there for a lead-in and starting
/// there for a lead-out. An empty path when no arc fits; `GEO_NONE` for a region of no area.
GeoResult<PathRecord> BO_LeadArc(const HatchParams& params, const PathPosition& at, const LoopNode& loop,
                                 const REGLIST& tree, LeadEnd end, LeadSide side);

/// The stroke of a loop of one of the regions of `tree`: its lead-in, if any, the loop, and its lead-out.
GeoResult<Ring<LoopNode>> BO_OutlineStroke(const HatchParams& params, const LoopNode& loop,
                                           const REGLIST& tree, LeadSide side);

}  // namespace tavrix
