// Moves paths and region trees into a working frame, such as one in which hatch lines are level,
// and back. Boxes and areas follow.
#pragma once

#include <array>

#include "geometry/regions.h"

namespace tavrix {

/// Row by row. Frames use rotations, which the transposed matrix undoes.
struct Matrix2x2 {
    double m0 = 1;
    double m1 = 0;
    double m2 = 0;
    double m3 = 1;
};

/// The matrix of a frame whose x axis points along `angle`.
Matrix2x2 BZ_RotationMatrix(double angle);

/// A world point p has the frame coordinates `matrix * (p - origin) * scale`.
struct WorkFrame {
    Point origin;
    Matrix2x2 matrix;
    double scale = 1;
};

enum class FrameMode { IntoFrame, ToWorld };

Point BZ_ToFrame(const WorkFrame& frame, Point point);

/// `GEO_NONE` when the scale is too small to undo.
GeoResult<Point> BZ_ToWorld(const WorkFrame& frame, Point point);

GeoStatus BZ_TransformPath(FrameMode mode, const WorkFrame& frame, PathRecord& path);

/// Returns the box of the transformed loops.
GeoResult<Box> BO_TransformLoops(FrameMode mode, const WorkFrame& frame, Ring<LoopNode>& loops);

/// The whole tree. A scale that is too small to undo changes nothing.
GeoStatus BO_TransformRegions(FrameMode mode, const WorkFrame& frame, REGLIST& regions);

using Point3D = std::array<double, 3>;

struct WorkFrame3D {
    Point3D origin{};
    std::array<Point3D, 3> rows{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    double scale = 1;
};

Point3D BZ_ToFrame3D(const WorkFrame3D& frame, const Point3D& point);
GeoResult<Point3D> BZ_ToWorld3D(const WorkFrame3D& frame, const Point3D& point);

}  // namespace tavrix
