#include "editing/arrange/transform_mirror.h"

#include <cmath>

namespace tavrix {

bool TransformMirror(Point& point, const MirrorAxisRecord& record) {
    const double code = std::trunc(record.axis);
    if (code != static_cast<int>(MirrorAxis::Vertical) && code != static_cast<int>(MirrorAxis::Horizontal))
        return false;
    point = MirrorPoint(point, record.through, static_cast<MirrorAxis>(code));
    return true;
}

std::optional<Affine> TransformMirrorMap(const MirrorAxisRecord& record) {
    return AffineOf([&record](Point& point) { return TransformMirror(point, record); });
}

}  // namespace tavrix
