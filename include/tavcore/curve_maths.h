// Boxes, splits, nearest points, areas and approximations of single lines, cubics and arcs.
// Areas follow the outlines' convention: a counter-clockwise outline has a negative area.
#pragma once

#include <optional>
#include <vector>

#include "tavcore/box.h"
#include "tavcore/curves.h"

namespace tavrix {

/// A cubic as a t^3 + b t^2 + c t + d.
struct CubicPolynomial {
    Point a;
    Point b;
    Point c;
    Point d;

    constexpr Point at(double t) const { return ((a * t + b) * t + c) * t + d; }
    constexpr Point derivative(double t) const { return (a * (3 * t) + b * 2) * t + c; }
    constexpr Point secondDerivative(double t) const { return (a * (3 * t) + b) * 2; }
};

constexpr CubicPolynomial BezierToPolynomial(const Cubic& curve) {
    const Point first = curve.control1 - curve.start;
    const Point second = curve.control2 - curve.control1;
    const Point third = curve.end - curve.control2;
    return {(third - second) - (second - first), (second - first) * 3, first * 3, curve.start};
}

inline bool IsFinite(const Line& line) {
    return IsFinite(line.start) && IsFinite(line.end);
}

inline bool IsFinite(const Cubic& curve) {
    return IsFinite(curve.start) && IsFinite(curve.control1) && IsFinite(curve.control2) &&
           IsFinite(curve.end);
}

/// The cubic that runs along a line at the line's own pace.
constexpr Cubic LineAsCubic(const Line& line) {
    const Point third = (line.end - line.start) / 3;
    return {line.start, line.start + third, line.end - third, line.end};
}

struct CubicHalves {
    Cubic first;
    Cubic second;
};

CubicHalves SplitBezierAt(const Cubic& curve, double t);

/// The stretch of a cubic between two parameters; it runs backwards when `to` is the smaller.
Cubic BezierBetween(const Cubic& curve, double from, double to);

struct ValueRange {
    double low = 0;
    double high = 0;
};

/// The values that one coordinate of a cubic takes, given that coordinate of its four points.
ValueRange BezierRange(double start, double control1, double control2, double end);

/// The box of a cubic itself, which is tighter than the box of its control points.
Box BezierBox(const Cubic& curve);

constexpr Box ControlBox(const Cubic& curve) {
    return Box::spanning(curve.start, curve.end).add(curve.control1).add(curve.control2);
}

Box ArcBox(const Arc& arc);

/// The point of a curve that is nearest to some other point.
struct NearestPoint {
    Point point;
    double t = 0;
    double distance = 0;
};

/// A segment of no length answers with its end.
NearestPoint NearestPointOnSegment(const Line& segment, Point point);

/// Exact to rounding: every stationary point of the distance is considered.
NearestPoint NearestPointOnBezier(const Cubic& curve, Point point);

/// The arc's centre is answered with its start.
NearestPoint NearestPointOnArc(const Arc& arc, Point point);

/// `area` plus the exact share that one piece of a closed outline has in the outline's signed area.
[[nodiscard]] double AddLineArea(double area, const Line& line);
[[nodiscard]] double AddBezierArea(double area, const Cubic& curve);
[[nodiscard]] double AddArcArea(double area, const Arc& arc);

/// The arc from `start` through `middle` to `end`, with its start angle in [0, 2 pi).
/// Nothing when the points lie on one line. An arc that ends where it starts is the whole circle,
/// counter-clockwise, on which `middle` lies across from the start.
std::optional<Arc> ArcThroughThreePoints(Point start, Point middle, Point end);

/// One to eight cubics of at most 45 degrees each, in the arc's own direction.
std::vector<Cubic> ArcAsCubics(const Arc& arc);

/// As `ArcAsCubics`, but never more than four cubics, so those of a large arc are wider.
std::vector<Cubic> ArcToBezier(const Arc& arc);

/// Appends the points after the start of a polyline that stays within `tolerance` of the curve.
/// The last is exactly the curve's end, and however wild the input there are at most 4096.
void FlattenCubic(const Cubic& curve, double tolerance, std::vector<Point>& points);

/// Appends the ends of `steps` equal parameter steps along a segment, after its start if `withStart`.
void EmitCubicSegment(const CubicPolynomial& segment, int steps, bool withStart, std::vector<Point>& points);

}  // namespace tavrix
