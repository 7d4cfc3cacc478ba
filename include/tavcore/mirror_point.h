// Mirror images in lines parallel to the axes, as a map for drawing and as the image of one point. The two
// agree to the last bit, so a preview drawn through the map shows what the point function gives.
#pragma once

#include "tavcore/affine.h"

namespace tavrix {

/// The direction of the line that a point is mirrored in: a vertical line changes x, a horizontal one y.
enum class MirrorAxis { Vertical, Horizontal };

/// The mirror in the line through `through` along `axis`.
Affine MirrorMap(Point through, MirrorAxis axis);

/// The mirror image of `point` in that line.
Point MirrorPoint(Point point, Point through, MirrorAxis axis);

}  // namespace tavrix
