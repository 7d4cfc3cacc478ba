// The point callback of mirrored previews, which mirrors in a line parallel to an axis, and the same mirror
// as the map that drawing takes. The Mirror command's upright axes and the cut/plot preview go through it.
#pragma once

#include <optional>

#include "tavcore/mirror_point.h"

namespace tavrix {

/// Where the mirror line runs, with its direction as a code that is truncated to a whole number:
/// 0 a vertical line, 1 a horizontal one.
struct MirrorAxisRecord {
    Point through;
    double axis = 0;
};

/// Mirrors the point in place. False, leaving it as it was, for a code that names no axis.
bool TransformMirror(Point& point, const MirrorAxisRecord& record);

/// The same mirror as a map, the form that drawing takes. Nothing for a code that names no axis.
std::optional<Affine> TransformMirrorMap(const MirrorAxisRecord& record);

}  // namespace tavrix
