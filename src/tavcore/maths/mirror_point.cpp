/*
 * Reflects a point across an upright or level line through another.
 */
#include "tavcore/mirror_point.h"

namespace tavrix {

Affine MirrorMap(Point through, MirrorAxis axis) {
    // Through x = 5, x = 3 goes to 10 - 3 = 7.
    if (axis == MirrorAxis::Vertical)
        return {{-1, 0}, {0, 1}, {2 * through.x, 0}};
    return {{1, 0}, {0, -1}, {0, 2 * through.y}};
}

Point MirrorPoint(Point point, Point through, MirrorAxis axis) {
    return MirrorMap(through, axis)(point);
}

}  // namespace tavrix
