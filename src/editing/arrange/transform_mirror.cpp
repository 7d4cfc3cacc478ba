/*
 * Mirrors a point, or returns the same mirror as a map, with both functions decoding the axis
 * through AxisOf so that they accept the same codes.
 */
#include "editing/arrange/transform_mirror.h"

#include <cmath>

namespace tavrix {
namespace {

std::optional<MirrorAxis> AxisOf(const MirrorAxisRecord& record) {
    // Truncation goes towards zero: 1.9 counts as 1 and -0.5 as 0, while 2 or a NaN matches
    // neither axis.
    const double code = std::trunc(record.axis);
    if (code == static_cast<int>(MirrorAxis::Vertical))
        return MirrorAxis::Vertical;
    if (code == static_cast<int>(MirrorAxis::Horizontal))
        return MirrorAxis::Horizontal;
    return std::nullopt;
}

}  // namespace

bool TransformMirror(Point& point, const MirrorAxisRecord& record) {
    const std::optional<MirrorAxis> axis = AxisOf(record);
    if (axis)
        point = MirrorPoint(point, record.through, *axis);
    return axis.has_value();
}

std::optional<Affine> TransformMirrorMap(const MirrorAxisRecord& record) {
    const std::optional<MirrorAxis> axis = AxisOf(record);
    return axis ? std::optional(MirrorMap(record.through, *axis)) : std::nullopt;
}

}  // namespace tavrix
