// Mirror images in lines parallel to the axes, and the point callbacks through which mirrored previews
// draw. Drawing itself goes through affine maps; a callback that keeps lines straight is one.
#pragma once

#include <functional>
#include <optional>

#include "tavcore/affine.h"

namespace tavrix {

/// The direction of the line that a point is mirrored in: a vertical line changes x, a horizontal one y.
enum class MirrorAxis { Vertical, Horizontal };

/// The mirror image of `point` in the line through `through` along `axis`.
Point MirrorPoint(Point point, Point through, MirrorAxis axis);

/// Moves a point of the drawing to its image in place; false for a point that it has no image for.
using PointCallback = std::function<bool(Point&)>;

/// The affine map that a callback which keeps lines straight stands for, fixed by the images of three
/// points. Nothing, when the callback refuses one of them.
std::optional<Affine> AffineOf(const PointCallback& callback);

}  // namespace tavrix
