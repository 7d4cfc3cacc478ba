/*
 * Cubic lengths are estimated from chord and control polygon, while arcs and lines use their
 * direct formulas. Path lengths add these up, and the length between two positions combines whole
 * elements with parameter-weighted shares of the end ones. The side and area functions reduce a
 * path or a chain of points to a sign.
 */
#include "geometry/measure.h"

#include <algorithm>
#include <cmath>

namespace tavrix {

// A control point on the chord makes the product zero, which counts as the same side, as does a
// chord of no length.
bool BZ_CtrlSameSide(const Cubic& curve) {
    const Point chord = curve.end - curve.start;
    return Cross(chord, curve.control1 - curve.start) * Cross(chord, curve.control2 - curve.start) >= 0;
}

double BZ_CubicChordBound(const Cubic& curve) {
    constexpr double kOneSideShare = 4.0 / 9.0;
    constexpr double kOtherShare = 3.0 / 4.0;
    // The product of the signed distances below which both controls lie clearly on one side.
    constexpr double kOneSideProduct = -1e-4;
    const Point along = BZ_UnitDir(curve.end, curve.start).value_or(Point{1, 0});
    const double c1 = Cross(along, curve.start - curve.control1);
    const double c2 = Cross(curve.end - curve.control2, along);
    const double most = std::max(std::abs(c1), std::abs(c2));
    // The two distances are measured with opposite signs, so a negative product means one side.
    return most * (c1 * c2 <= kOneSideProduct ? kOneSideShare : kOtherShare);
}

double BZ_BezierLength(const Cubic& curve) {
    constexpr double kPolygonWeightOfBow = 0.42;
    constexpr double kPolygonWeightOfWave = 0.21;
    const double weight = BZ_CtrlSameSide(curve) ? kPolygonWeightOfBow : kPolygonWeightOfWave;
    const double polygon = BZ_Distptpt(curve.start, curve.control1) +
                           BZ_Distptpt(curve.control1, curve.control2) +
                           BZ_Distptpt(curve.control2, curve.end);
    // With a polygon of 5 and a chord of 3, a bow gives 0.42 * 5 + 0.58 * 3 = 3.84 and a wave
    // 3.42.
    return weight * polygon + (1 - weight) * BZ_Distptpt(curve.start, curve.end);
}

double BZ_ElementLength(const Element& element) {
    if (const Cubic* curve = element.cubic())
        return BZ_BezierLength(*curve);
    if (const ArcElement* arc = element.arc())
        return arc->radius() * std::abs(arc->sweep);
    return BZ_Distptpt(element.start(), element.end());
}

double BZ_PathLength(const PathRecord& path) {
    double length = 0;
    for (const Element& element : path)
        length += BZ_ElementLength(element);
    return length;
}

GeoResult<double> BZ_LengthBetween(const PathRecord& path, const PathPosition& from, const PathPosition& to) {
    // An empty path has to leave here with 0, since every index would fail the range check below.
    if (path.empty() || BZ_SamePosition(path, from, to, kEndParameter))
        return 0.0;
    if (!path.finite() || std::max(from.element, to.element) >= path.size())
        return GEO_BADARG;
    const std::size_t last = to.element + (BZ_PositionAfter(from, to) ? path.size() : 0);
    // Length is taken as proportional to the parameter within an element. This difference may be
    // negative until the loop adds the whole elements. On four elements, going from 3 at t = 0.5
    // to 1 at t = 0.25 makes `last` 5, so the loop adds elements 3 and 0, leaving half of 3, all
    // of 0 and a quarter of 1.
    double length = to.t * BZ_ElementLength(path[to.element]) - from.t * BZ_ElementLength(path[from.element]);
    for (std::size_t index = from.element; index < last; ++index)
        length += BZ_ElementLength(path[index % path.size()]);
    return length;
}

LineSide BZ_PathSideOfLine(const Line& line, const PathRecord& path) {
    for (const Element& element : path)
        for (Point point : element.points())
            if (const LineSide side = BZ_PtSideOfLine(line, point); side != LineSide::On)
                return side;
    // Also the answer for an empty path.
    return LineSide::On;
}

ChainArea BZ_PointsArea(std::span<const Point> points) {
    double area = 0;
    // Neighbouring cubics share a point, hence steps of three: seven points make two cubics.
    // Leftover points too few for a cubic are ignored.
    for (std::size_t i = 0; i + 3 < points.size(); i += 3)
        area = AddBezierArea(area, {points[i], points[i + 1], points[i + 2], points[i + 3]});
    return {std::abs(area), IsNearlyEqual(area, 0) ? 0 : area > 0 ? 1 : -1};
}

}  // namespace tavrix
