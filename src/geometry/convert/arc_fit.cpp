#include "geometry/convert/arc_fit.h"

#include "geometry/angles.h"
#include "geometry/evaluate.h"
#include "geometry/vectors.h"

namespace tavrix {
namespace {

constexpr double kWidestSweep = DegToRad(162);
constexpr double kStraightAngle = DegToRad(179.95);

/// A derivative whose squared length is no more than this gives no direction of its own, as in the
/// evaluation of a cubic.
constexpr double kVanishingDerivativeSquared = 1e-8;

/// Whether the angle between two directions of any length is at most `angle`, a constant whose cosine
/// is taken once: the merge asks this of every pair it tries, and two arc tangents cost far more.
bool WithinAngle(Point a, Point b, double cosine) {
    return Dot(a, b) >= cosine * std::sqrt(Dot(a, a) * Dot(b, b));
}

/// The unit direction of an arc at one of its stored ends: square to the radius there, turned the way
/// that the arc sweeps. Nothing for an arc that has shrunk to its centre.
std::optional<Point> ArcEndDirection(const ArcElement& arc, Point end) {
    const std::optional<Point> outward = BZ_UnitVecptpt(arc.centre, end);
    if (!outward)
        return std::nullopt;
    return arc.sweep > 0 ? LeftNormal(*outward) : -LeftNormal(*outward);
}

/// The centre of the circle through three points, found as the arc through them would be but without its
/// angles, so that a circle that strays too far is turned down cheaply. Nothing when they are in line.
std::optional<Point> CircleCentre(Point start, Point middle, Point end) {
    const Point toMiddle = middle - start;
    const Point toEnd = end - start;
    const double turn = Cross(toMiddle, toEnd);
    if (turn == 0)
        return std::nullopt;
    return start + LeftNormal(toMiddle * LengthSquared(toEnd) - toEnd * LengthSquared(toMiddle)) / (2 * turn);
}

/// The stretch between two points, where both its directions are known.
std::optional<StretchEnds> Stretch(Point start, std::optional<Point> leaving, Point end,
                                   std::optional<Point> arriving) {
    if (!leaving || !arriving)
        return std::nullopt;
    return StretchEnds{start, *leaving, end, *arriving};
}

}  // namespace

std::optional<Point> EndDirection(const Element& element, ElementEnd end) {
    const Point at = end == ElementEnd::Start ? element.start() : element.end();
    if (const ArcElement* arc = element.arc())
        return ArcEndDirection(*arc, at);
    if (const Line* line = element.line())
        return BZ_UnitVecptpt(line->start, line->end);
    return EndDirection(*element.cubic(), end);
}

std::optional<Point> EndDirection(const Cubic& curve, ElementEnd end) {
    // A cubic leaves along its first leg and arrives along its last, unless that leg all but vanishes.
    const Point leg = end == ElementEnd::Start ? curve.control1 - curve.start : curve.end - curve.control2;
    if (LengthSquared(3 * leg) > kVanishingDerivativeSquared)
        return Normalized(leg);
    const GeoResult<Point> tangent =
        BZ_EvalElement(curve, end == ElementEnd::Start ? 0 : 1, EvalOrder::Tangent);
    return tangent ? std::optional(*tangent) : std::nullopt;
}

Point HalfWayPoint(const Element& element) {
    const ArcElement* arc = element.arc();
    return arc ? arc->mid : element.at(0.5);
}

std::optional<StretchEnds> StretchEnds::of(const Element& first, const Element& last) {
    return Stretch(first.start(), EndDirection(first, ElementEnd::Start), last.end(),
                   EndDirection(last, ElementEnd::End));
}

std::optional<StretchEnds> StretchEnds::of(const Cubic& curve) {
    return Stretch(curve.start, EndDirection(curve, ElementEnd::Start), curve.end,
                   EndDirection(curve, ElementEnd::End));
}

bool StretchEnds::keepsDirections(const Element& replacement) const {
    const std::optional<StretchEnds> other = of(replacement, replacement);
    static const double slackCosine = std::cos(kEndDirectionSlack);
    return other && WithinAngle(startDirection, other->startDirection, slackCosine) &&
           WithinAngle(endDirection, other->endDirection, slackCosine);
}

std::optional<Element> FitArcToStretch(const StretchEnds& ends, Point through,
                                       std::span<const Point> checkPoints, double tolerance) {
    // Most candidates stray from a check point; only one that comes near all of them is worth its angles.
    const std::optional<Point> centre = CircleCentre(ends.start, through, ends.end);
    if (!centre)
        return std::nullopt;
    const double radius = Distance(ends.start, *centre);
    for (Point point : checkPoints)
        if (!EqualWithinTol(Distance(*centre, point), radius, tolerance))
            return std::nullopt;

    const GeoResult<Arc> arc = BZ_ArcThrough3Pts(ends.start, through, ends.end);
    if (!arc || !(std::abs(arc->sweep) < kWidestSweep))
        return std::nullopt;
    // Short of a half turn, the middle of the arc lies along the sum of the radii to its ends.
    static_assert(kWidestSweep < kPi);
    const Point middle =
        arc->centre + Normalized((ends.start - arc->centre) + (ends.end - arc->centre)) * arc->radius;
    const Element fitted = ArcElement{ends.start, middle, arc->centre, arc->startAngle, arc->sweep, ends.end};
    return ends.keepsDirections(fitted) ? std::optional(fitted) : std::nullopt;
}

GeoResult<Arc> BZ_ArcThrough3Pts(Point start, Point middle, Point end) {
    const std::optional<Point> back = BZ_UnitVecptpt(middle, start);
    const std::optional<Point> ahead = BZ_UnitVecptpt(middle, end);
    if (!back || !ahead || PointsMeet(start, end))
        return HF_NOTHING;
    const std::optional<Arc> arc = ArcThroughThreePoints(start, middle, end);
    static const double straightCosine = std::cos(kStraightAngle);
    if (!arc || !WithinAngle(*back, *ahead, straightCosine))
        return GEO_COLLINEAR;
    return *arc;
}

}  // namespace tavrix
