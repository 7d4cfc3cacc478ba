/*
 * Answers how points and lines lie to each other: direction, side, projection and crossing. The
 * projection onto a line is the shared step behind the segment and collinearity tests. Some
 * tolerances apply to lengths or unit vectors and others to raw cross products, which grow with
 * the vectors, so they are not interchangeable.
 */
#include "geometry/vectors.h"

namespace tavrix {

std::optional<Point> BZ_UnitDir(Point from, Point to) {
    const double distance = Distance(from, to);
    return distance > kNearlyZero ? std::optional((to - from) / distance) : std::nullopt;
}

std::optional<DirectionRelation> BZ_VecsParallel(Point a, Point b) {
    constexpr double kParallelCosineSlack = 1e-4;
    const std::optional<Point> unitA = BZ_Normalize(a);
    const std::optional<Point> unitB = BZ_Normalize(b);
    if (!unitA || !unitB)
        return std::nullopt;
    // Both vectors have length 1 here, so the slack limits the angle, whatever the lengths were.
    const double cosine = Dot(*unitA, *unitB);
    if (1 - std::abs(cosine) < kParallelCosineSlack)
        return cosine > 0 ? DirectionRelation::Same : DirectionRelation::Opposite;
    return DirectionRelation::Different;
}

DirectionRelation BZ_VecDirRelation(Point a, Point b, double tolerance) {
    // The vectors are not normalized, so `tolerance` scales with their lengths: (100, 0) and (100,
    // 0.001) have a cross product of 0.1. A vector of no length counts as Same.
    if (!EqualWithinTol(Cross(a, b), 0, tolerance))
        return DirectionRelation::Different;
    return Dot(a, b) < 0 ? DirectionRelation::Opposite : DirectionRelation::Same;
}

NearestPoint BZ_ProjPtLine(Point point, const Line& line) {
    if (PointsMeet(line.start, line.end))
        return {line.end, 1, BZ_Distptpt(point, line.end)};
    const Point along = line.end - line.start;
    // Not clamped, so a foot beyond the ends gives a parameter below 0 or above 1.
    const double t = Dot(point - line.start, along) / LengthSquared(along);
    return {line.at(t), t, BZ_Distptpt(point, line.at(t))};
}

std::optional<double> BZ_PtOnSegment(const Line& segment, Point point, double tolerance) {
    const NearestPoint foot = BZ_ProjPtLine(point, segment);
    if (foot.distance > tolerance || !ParameterInRange(foot.t))
        return std::nullopt;
    // A foot just past an end, such as -0.00005, passes the range test and is returned as 0.
    return std::clamp(foot.t, 0.0, 1.0);
}

double BZ_ParamOnLine(const Line& line, Point point) {
    if (PointsMeet(line.start, line.end))
        return 0;
    const Point along = line.end - line.start;
    const Point offset = point - line.start;
    // The longer axis keeps the divisor away from 0. On the line from (0, 0) to (4, 1), the point
    // (2, 0.5) gives 2 / 4 = 0.5.
    return std::abs(along.x) > std::abs(along.y) ? offset.x / along.x : offset.y / along.y;
}

LineSide BZ_PtSideOfLine(const Line& line, Point point) {
    constexpr double kOnLineCross = 1e-4;
    // This is the distance from the line times the line's length, so for a length of 10 the point
    // must be within 1e-5 to count as on it.
    const double cross = Cross(line.end - line.start, point - line.start);
    if (std::abs(cross) <= kOnLineCross)
        return LineSide::On;
    return cross > 0 ? LineSide::Left : LineSide::Right;
}

LineRelation BZ_LineLineRelation(const Line& a, const Line& b) {
    if (const std::optional<LineCrossing> crossing = SegmentIntersect(a, b))
        return {LineRelationKind::Crossing, *crossing};
    // Without a crossing the lines are taken as parallel, so the distance of one point of `b`
    // decides for the whole line.
    const bool collinear = BZ_ProjPtLine(b.start, a).distance < kNearlyZero;
    return {collinear ? LineRelationKind::Collinear : LineRelationKind::Parallel};
}

}  // namespace tavrix
