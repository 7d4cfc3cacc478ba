#include "tavcore/mirror_point.h"

namespace tavrix {

Point MirrorPoint(Point point, Point through, MirrorAxis axis) {
    if (axis == MirrorAxis::Vertical)
        return {2 * through.x - point.x, point.y};
    return {point.x, 2 * through.y - point.y};
}

std::optional<Affine> AffineOf(const PointCallback& callback) {
    Point origin{};
    Point alongX{1, 0};
    Point alongY{0, 1};
    if (!callback(origin) || !callback(alongX) || !callback(alongY))
        return std::nullopt;
    return Affine{alongX - origin, alongY - origin, origin};
}

}  // namespace tavrix
