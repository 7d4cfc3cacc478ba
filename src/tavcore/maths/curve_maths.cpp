/*
 * Measures, splits and approximates cubics and circular arcs. On each curve t runs from 0 at the
 * start to 1 at the end, and a positive sweep turns counter-clockwise with y upwards. The
 * nearest-point functions turn candidates into NearestPoint values and let Nearer choose, while
 * the area functions each add one segment's share to a running total. Nothing is kept between
 * calls; flattening appends to the caller's vector.
 */
#include "tavcore/curve_maths.h"

#include <algorithm>

#include "tavcore/maths.h"
#include "tavcore/polynomial.h"

namespace tavrix {
namespace {

/// De Casteljau's construction with a parameter of its own at each level.
Point Blossom(const Cubic& curve, double t1, double t2, double t3) {
    // Unlike Lerp, this gives `b` exactly at 1.
    const auto mix = [](Point a, Point b, double t) { return t == 1 ? b : Lerp(a, b, t); };
    const Point a = mix(curve.start, curve.control1, t1);
    const Point b = mix(curve.control1, curve.control2, t1);
    const Point c = mix(curve.control2, curve.end, t1);
    return mix(mix(a, b, t2), mix(b, c, t2), t3);
}

/// How far the arc has to turn from its start, in its own sense, to face `angle`.
double TurnTo(const Arc& arc, double angle) {
    // A clockwise arc swaps the angles, so the turn is positive either way: from 90 degrees with a
    // negative sweep, facing 0 takes 90, not 270.
    return arc.sweep < 0 ? AngleSweep(angle, arc.startAngle) : AngleSweep(arc.startAngle, angle);
}

/// `wanted` rounded up into 1 .. `most`; 1 when it is no number.
int PieceCount(double wanted, int most) {
    // The cap comes before the cast, so an infinite wish cannot overflow int.
    return wanted > 1 ? static_cast<int>(std::ceil(std::min<double>(wanted, most))) : 1;
}

/// A cubic follows a circle to within a few millionths of its radius over this sweep.
constexpr double kWidestCubicDegrees = 45;
/// A full turn in cubics of the widest sweep, and in cubics of twice that.
constexpr int kFineArcPieces = 8;
// Both counts are caps: up to half a turn they give the same pieces, while 270 degrees takes 6
// fine ones or 4 coarse ones.
constexpr int kCoarseArcPieces = 4;

std::vector<Cubic> DivideArc(const Arc& arc, int mostPieces) {
    // Taking off kNearlyZero keeps rounding from adding a piece: a quarter turn is 90 / 45 = 2
    // pieces, even if the quotient lands a hair above 2.
    const int count =
        PieceCount(std::abs(arc.sweep) / DegToRad(kWidestCubicDegrees) - kNearlyZero, mostPieces);
    const double step = arc.sweep / count;
    // The arm has the sign of the sweep, so the same normals serve clockwise arcs. Radius 1 and a
    // step of 45 degrees give about 0.265.
    const double arm = arc.radius * 4 / 3 * std::tan(step / 4);
    std::vector<Cubic> cubics;
    Point from = Direction(arc.startAngle);
    for (int piece = 1; piece <= count; ++piece) {
        // Each angle is worked out from the start, so rounding does not build up from piece to
        // piece.
        const Point to = Direction(arc.startAngle + arc.sweep * (static_cast<double>(piece) / count));
        const Point start = arc.centre + from * arc.radius;
        const Point end = arc.centre + to * arc.radius;
        cubics.push_back({start, start + LeftNormal(from) * arm, end - LeftNormal(to) * arm, end});
        from = to;
    }
    return cubics;
}

NearestPoint Measured(Point onCurve, double t, Point point) {
    return {onCurve, t, Distance(onCurve, point)};
}

// On a tie a stays, so the order of the arguments matters.
NearestPoint Nearer(const NearestPoint& a, const NearestPoint& b) {
    return b.distance < a.distance ? b : a;
}

}  // namespace

CubicHalves SplitBezierAt(const Cubic& curve, double t) {
    const Point a = Lerp(curve.start, curve.control1, t);
    const Point b = Lerp(curve.control1, curve.control2, t);
    const Point c = Lerp(curve.control2, curve.end, t);
    const Point ab = Lerp(a, b, t);
    const Point bc = Lerp(b, c, t);
    // Both halves take this one point, so they meet without a gap. Values 0, 4, 8, 0 at t = 0.5
    // split into 0, 2, 4, 4.5 and 4.5, 5, 4, 0.
    const Point split = Lerp(ab, bc, t);
    return {{curve.start, a, ab, split}, {split, bc, c, curve.end}};
}

Cubic BezierBetween(const Cubic& curve, double from, double to) {
    // Each control point trades one more from for to. If from is the greater, the piece runs
    // backwards.
    return {Blossom(curve, from, from, from), Blossom(curve, from, from, to), Blossom(curve, from, to, to),
            Blossom(curve, to, to, to)};
}

ValueRange BezierRange(double start, double control1, double control2, double end) {
    ValueRange range{std::min(start, end), std::max(start, end)};
    // A cubic never leaves the span of its four values, so controls between the ends cannot widen
    // the range.
    if (range.low <= std::min(control1, control2) && std::max(control1, control2) <= range.high)
        return range;
    const double first = control1 - start;
    const double second = control2 - control1;
    const Polynomial<3> value{{start, 3 * first, 3 * (second - first), end - start - 3 * second}};
    // For 0, 4, 8, 0 the derivative changes sign at t = 0.577, so the range is 0 to 4.62, well
    // short of the control value 8.
    for (double t : value.derivative().signChanges(0, 1))
        range = {std::min(range.low, value(t)), std::max(range.high, value(t))};
    return range;
}

Box BezierBox(const Cubic& curve) {
    const ValueRange x = BezierRange(curve.start.x, curve.control1.x, curve.control2.x, curve.end.x);
    const ValueRange y = BezierRange(curve.start.y, curve.control1.y, curve.control2.y, curve.end.y);
    return {x.low, y.low, x.high, y.high};
}

Box ArcBox(const Arc& arc) {
    Box box = Box::spanning(arc.at(0), arc.at(1));
    Point axis{1, 0};
    // Between its ends an arc is widest only in an axis direction. From 45 degrees with a sweep of
    // 90, only the direction at 90 is reached and added.
    for (int quarter = 0; quarter < 4; ++quarter, axis = LeftNormal(axis))
        if (TurnTo(arc, quarter * kHalfPi) <= std::abs(arc.sweep))
            box.add(arc.centre + axis * arc.radius);
    return box;
}

NearestPoint NearestPointOnSegment(const Line& segment, Point point) {
    const Point along = segment.end - segment.start;
    const double reach = Dot(point - segment.start, along);
    // A segment of no length returns here, as 0 >= 0, before the division below.
    if (reach >= LengthSquared(along))
        return Measured(segment.end, 1, point);
    const double t = std::max(0.0, reach / LengthSquared(along));
    return Measured(segment.at(t), t, point);
}

NearestPoint NearestPointOnBezier(const Cubic& curve, Point point) {
    const auto [a, b, c, start] = BezierToPolynomial(curve);
    const Point d = start - point;
    // Half the derivative of the squared distance.
    const Polynomial<5> slope{{Dot(c, d), Dot(c, c) + 2 * Dot(b, d), 3 * (Dot(a, d) + Dot(b, c)),
                               4 * Dot(a, c) + 2 * Dot(b, b), 5 * Dot(a, b), 3 * Dot(a, a)}};
    // The ends compete too, since the slope need not vanish at them. A sign change at a farthest
    // point does no harm, because Nearer drops it.
    NearestPoint best = Nearer(Measured(curve.start, 0, point), Measured(curve.end, 1, point));
    for (double t : slope.signChanges(0, 1))
        best = Nearer(best, Measured(curve.at(t), t, point));
    return best;
}

NearestPoint NearestPointOnArc(const Arc& arc, Point point) {
    const NearestPoint start = Measured(arc.at(0), 0, point);
    if (IsSamePoint(point, arc.centre))
        return start;
    const double turn = TurnTo(arc, AngleOf(point - arc.centre));
    // The strict test also keeps a sweep of zero away from the division.
    if (turn < std::abs(arc.sweep))
        return Measured(PointTowards(arc.centre, point, arc.radius), turn / std::abs(arc.sweep), point);
    return Nearer(start, Measured(arc.at(1), 1, point));
}

// Adds the signed area between the line and the x axis. Round a closed outline the shares sum to
// its area, positive when it runs clockwise with y upwards.
double AddLineArea(double area, const Line& line) {
    return area + (line.end.x - line.start.x) * (line.end.y + line.start.y) / 2;
}

double AddBezierArea(double area, const Cubic& curve) {
    const auto [p0, p1, p2, p3] = curve;
    // This is the exact integral of y dx. Points (0,0), (1,1), (2,2), (3,3) give (15 + 30 + 45) /
    // 20 = 4.5, as AddLineArea does for the same line.
    return area + ((p1.x - p0.x) * (10 * p0.y + 6 * p1.y + 3 * p2.y + p3.y) +
                   (p2.x - p1.x) * (4 * p0.y + 6 * p1.y + 6 * p2.y + 4 * p3.y) +
                   (p3.x - p2.x) * (p0.y + 3 * p1.y + 6 * p2.y + 10 * p3.y)) /
                      20;
}

double AddArcArea(double area, const Arc& arc) {
    const double beyondChord = arc.radius * arc.radius * (arc.sweep - std::sin(arc.sweep)) / 2;
    return AddLineArea(area, {arc.at(0), arc.at(1)}) - beyondChord;
}

std::optional<Arc> ArcThroughThreePoints(Point start, Point middle, Point end) {
    // This case has to come before the collinear test, which holds for any middle point when the
    // ends coincide. Start and middle become a diameter.
    if (IsSamePoint(start, end)) {
        if (IsSamePoint(start, middle))
            return std::nullopt;
        const Point centre = Midpoint(start, middle);
        return Arc{centre, Distance(centre, start), NormalizedAngle(AngleOf(start - centre)), kTwoPi};
    }
    if (IsCollinear(start, middle, end))
        return std::nullopt;
    const Point toMiddle = middle - start;
    const Point toEnd = end - start;
    // Positive when the points turn counter-clockwise, and the sweep takes its sign. For (1,0),
    // (0,1), (-1,0) it is 2, which leads to centre (0,0) and a sweep of pi.
    const double turn = Cross(toMiddle, toEnd);
    const Point toCentre =
        LeftNormal(toMiddle * LengthSquared(toEnd) - toEnd * LengthSquared(toMiddle)) / (2 * turn);
    // The chords turn at the middle point by half the sweep, wherever on the arc it lies.
    const double sweep = 2 * std::atan2(turn, Dot(toMiddle, end - middle));
    return Arc{start + toCentre, Length(toCentre), NormalizedAngle(AngleOf(-toCentre)), sweep};
}

std::vector<Cubic> ArcAsCubics(const Arc& arc) {
    return DivideArc(arc, kFineArcPieces);
}

std::vector<Cubic> ArcToBezier(const Arc& arc) {
    return DivideArc(arc, kCoarseArcPieces);
}

void FlattenCubic(const Cubic& curve, double tolerance, std::vector<Point>& points) {
    constexpr int kMostSteps = 4096;
    // A chord over a parameter step h strays by at most h^2 / 8 of the largest second derivative.
    const CubicPolynomial polynomial = BezierToPolynomial(curve);
    // The second derivative of a cubic is linear, so it is longest at one of the ends.
    const double bend =
        std::max(Length(polynomial.secondDerivative(0)), Length(polynomial.secondDerivative(1)));
    // A bend of 800 with a tolerance of 0.01 gives sqrt(10000) = 100 steps. A tolerance of zero on
    // a bent curve gives kMostSteps.
    const int steps = PieceCount(std::sqrt(bend / (8 * std::abs(tolerance))), kMostSteps);
    EmitCubicSegment(polynomial, steps, false, points);
    // PieceCount gives at least one step, so back() is a point just added. It may have missed the
    // end by rounding.
    points.back() = curve.end;
}

// Needs at least one step. Leaving out the start keeps joined segments from repeating their common
// point.
void EmitCubicSegment(const CubicPolynomial& segment, int steps, bool withStart, std::vector<Point>& points) {
    for (int step = withStart ? 0 : 1; step <= steps; ++step)
        points.push_back(segment.at(static_cast<double>(step) / steps));
}

}  // namespace tavrix
