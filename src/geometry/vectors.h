// Lengths, directions and relations of points and lines, with the floors that the engines rely on:
// a length below about 3.2e-7 inch is no length. Plain arithmetic (`Dot`, `Cross`) is in tavcore/point.h.
#pragma once

#include <optional>

#include "tavcore/box.h"
#include "tavcore/curve_maths.h"
#include "tavcore/maths.h"

namespace tavrix {

/// A squared length, in square inches, that counts as none.
inline constexpr double kZeroLengthSquared = 1e-13;

/// A parameter this close to 0 or 1 lies at that end of its element.
inline constexpr double kEndParameter = 1e-4;

constexpr bool NearElementStart(double t) {
    return -kEndParameter < t && t < kEndParameter;
}

constexpr bool NearElementEnd(double t) {
    return NearElementStart(t - 1);
}

constexpr bool ParameterInRange(double t) {
    return -kEndParameter <= t && t <= 1 + kEndParameter;
}

/// True when two ends are close enough to be joined.
constexpr bool PointsMeet(Point a, Point b) {
    return DistanceSquared(a, b) < kZeroLengthSquared;
}

/// The largest coordinate in a box, and at least 1. Rounding errors there are in proportion to it.
inline double Magnitude(const Box& box) {
    return std::max({1.0, -box.left, -box.bottom, box.right, box.top});
}

inline double BZ_Sqrt(double x) {
    return x > kZeroLengthSquared ? std::sqrt(x) : 0;
}

inline double BZ_VecLen(Point v) {
    return BZ_Sqrt(LengthSquared(v));
}

inline double BZ_Distptpt(Point a, Point b) {
    return BZ_VecLen(b - a);
}

/// Nothing for a vector of no length.
inline std::optional<Point> BZ_Normalize(Point v) {
    const double length = BZ_VecLen(v);
    return length > 0 ? std::optional(v / length) : std::nullopt;
}

inline std::optional<Point> BZ_UnitVecptpt(Point from, Point to) {
    return BZ_Normalize(to - from);
}

/// As `BZ_UnitVecptpt`, but with the finer floor of `IsNearlyEqual`.
std::optional<Point> BZ_UnitDir(Point from, Point to);

enum class DirectionRelation { Same, Opposite, Different };

/// Directions within about 0.8 degrees are parallel. Nothing when a vector has no length.
std::optional<DirectionRelation> BZ_VecsParallel(Point a, Point b);

/// Directions are parallel when their cross product is within `tolerance` of 0.
DirectionRelation BZ_VecDirRelation(Point a, Point b, double tolerance);

/// The foot of the perpendicular on the infinite line. A line of no length answers with its end.
NearestPoint BZ_ProjPtLine(Point point, const Line& line);

/// The parameter of a point that lies on the segment within `tolerance`.
std::optional<double> BZ_PtOnSegment(const Line& segment, Point point, double tolerance);

/// The parameter of a point of the line, read off the axis along which the line is longer.
double BZ_ParamOnLine(const Line& line, Point point);

enum class LineSide { Left, Right, On };

/// A point is on the line when its cross product with the line's vector is within 1e-4 of 0.
LineSide BZ_PtSideOfLine(const Line& line, Point point);

enum class LineRelationKind { Crossing, Parallel, Collinear };

struct LineRelation {
    LineRelationKind kind = LineRelationKind::Crossing;
    LineCrossing crossing;  ///< Of the infinite lines; all zero unless they cross.
};

LineRelation BZ_LineLineRelation(const Line& a, const Line& b);

constexpr bool BZ_BoxesOverlapTol(const Box& a, const Box& b, double tolerance) {
    return BoxesOverlap(a.grown(tolerance), b);
}

}  // namespace tavrix
