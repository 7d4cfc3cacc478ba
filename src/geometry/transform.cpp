/*
 * Maps points, paths, loops and region trees between world coordinates and a rotated, scaled
 * frame. The 2D functions build one affine map for each direction, and trees are walked
 * recursively down to their paths, with boxes rebuilt and areas rescaled on the way. The way back
 * divides by the scale, so it is guarded by a least size.
 */
#include "geometry/transform.h"

namespace tavrix {
namespace {

// The sign does not matter, but a scale of exactly 1e-4 is already refused.
bool CanUndo(double scale) {
    constexpr double kLeastScale = 1e-4;
    return std::abs(scale) > kLeastScale;
}

Affine IntoFrame(const WorkFrame& frame) {
    const auto [m0, m1, m2, m3] = frame.matrix;
    // The two points are the images of the x and y axes, hence the matrix's columns. With origin
    // (1, 0), rotation by 90 degrees and scale 2, world point (1, 3) becomes (6, 0).
    return Affine::translation(-frame.origin)
        .then({Point{m0, m2} * frame.scale, Point{m1, m3} * frame.scale});
}

Affine ToWorld(const WorkFrame& frame) {
    const auto [m0, m1, m2, m3] = frame.matrix;
    // The transposed matrix undoes the rotation, so its rows serve as the axes here: (6, 0) in
    // that frame gives (0, 3) plus the origin, which is (1, 3) again. This holds for rotations,
    // not for matrices in general.
    return {Point{m0, m1} / frame.scale, Point{m2, m3} / frame.scale, frame.origin};
}

}  // namespace

Matrix2x2 BZ_RotationMatrix(double angle) {
    const auto [cosine, sine] = Direction(angle);
    return {cosine, sine, -sine, cosine};
}

Point BZ_ToFrame(const WorkFrame& frame, Point point) {
    return IntoFrame(frame)(point);
}

GeoResult<Point> BZ_ToWorld(const WorkFrame& frame, Point point) {
    if (!CanUndo(frame.scale))
        return GEO_NONE;
    return ToWorld(frame)(point);
}

GeoStatus BZ_TransformPath(FrameMode mode, const WorkFrame& frame, PathRecord& path) {
    if (mode == FrameMode::ToWorld && !CanUndo(frame.scale))
        return GEO_NONE;
    const Affine map = mode == FrameMode::IntoFrame ? IntoFrame(frame) : ToWorld(frame);
    PathRecord moved(path.form());
    for (const Element& element : path)
        moved.append(element.transformed(map));
    path = std::move(moved);
    return GEO_OK;
}

GeoResult<Box> BO_TransformLoops(FrameMode mode, const WorkFrame& frame, Ring<LoopNode>& loops) {
    if (loops.empty())
        return GEO_NONE;
    Box box;
    for (LoopNode& loop : loops) {
        // A path fails here because of the frame's scale, which is the same for each loop, so a
        // failure comes at the first loop, before any has moved.
        if (const GeoStatus status = BZ_TransformPath(mode, frame, loop.path); Failed(status))
            return status;
        box.add(loop.path.box());
    }
    return box;
}

GeoStatus BO_TransformRegions(FrameMode mode, const WorkFrame& frame, REGLIST& regions) {
    // Checked for both directions, so that a tree left alone on the way in is also left alone on
    // the way back.
    if (!CanUndo(frame.scale))
        return GEO_OK;
    const double areaScale = frame.scale * frame.scale;
    for (RegionNode& region : regions) {
        const GeoResult<Box> box = BO_TransformLoops(mode, frame, region.loops);
        if (!box)
            return box.status();
        region.box = *box;
        // Areas follow the square of the scale: at scale 2 an area of 3 becomes 12. The square
        // also keeps the area's sign when the scale is negative.
        region.area = mode == FrameMode::IntoFrame ? region.area * areaScale : region.area / areaScale;
        if (const GeoStatus status = BO_TransformRegions(mode, frame, region.children); Failed(status))
            return status;
    }
    return GEO_OK;
}

Point3D BZ_ToFrame3D(const WorkFrame3D& frame, const Point3D& point) {
    Point3D result{};
    for (std::size_t row = 0; row < result.size(); ++row)
        for (std::size_t axis = 0; axis < point.size(); ++axis)
            result[row] += frame.rows[row][axis] * (point[axis] - frame.origin[axis]) * frame.scale;
    return result;
}

GeoResult<Point3D> BZ_ToWorld3D(const WorkFrame3D& frame, const Point3D& point) {
    if (!CanUndo(frame.scale))
        return GEO_NONE;
    Point3D result = frame.origin;
    for (std::size_t row = 0; row < point.size(); ++row)
        for (std::size_t axis = 0; axis < result.size(); ++axis)
            result[axis] += frame.rows[row][axis] * point[row] / frame.scale;
    return result;
}

}  // namespace tavrix
