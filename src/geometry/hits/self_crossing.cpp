#include "geometry/hits/self_crossing.h"

#include <algorithm>
#include <cmath>

#include "geometry/hits/element_hits.h"
#include "tavcore/polynomial.h"

namespace tavrix {
namespace {

/// A double point this far outside [0, 1], in parameter, is rounding of one at an end.
constexpr double kEndParameterSlack = 1e-9;

/// The cosine of half the sweep of the widest arc whose end tangents are held to meet, at about 174 degrees
/// of sweep; the point where they meet lies at most 20 radii from the centre.
constexpr double kWidestArcHalfTurn = 0.05;

}  // namespace

std::optional<CubicSelfCrossing> BZ_CubicSelfCrossing(const Cubic& curve) {
    // With B(t) = a t^3 + b t^2 + c t + start, B(s) = B(t) for s != t means
    // a (s^2 + s t + t^2) + b (s + t) + c = 0. In sum = s + t and product = s t that is
    // a (sum^2 - product) + b sum + c = 0, which crossed with a and with b gives both.
    const Point a = curve.end - curve.start + 3 * (curve.control1 - curve.control2);
    const Point b = 3 * (curve.start - 2 * curve.control1 + curve.control2);
    const Point c = 3 * (curve.control1 - curve.start);
    const double ab = Cross(a, b);
    // With a and b parallel, the cubic runs monotonically across their direction unless it lies on a line;
    // neither crosses itself.
    if (std::abs(ab) <= 1e-12 * Length(a) * Length(b) || ab == 0)
        return std::nullopt;
    const double sum = Cross(c, a) / ab;
    const double squares = Cross(b, c) / ab;  // sum^2 - product
    const double product = sum * sum - squares;
    const double discriminant = sum * sum - 4 * product;
    if (!(discriminant > 0))
        return std::nullopt;
    const double root = std::sqrt(discriminant);
    const double s = (sum - root) / 2;
    const double t = (sum + root) / 2;
    if (s < -kEndParameterSlack || t > 1 + kEndParameterSlack)
        return std::nullopt;
    CubicSelfCrossing crossing{std::max(s, 0.0), std::min(t, 1.0), {}};
    crossing.point = (curve.at(crossing.s) + curve.at(crossing.t)) * 0.5;
    if (Distance(curve.at((crossing.s + crossing.t) / 2), crossing.point) <= kHitTolerance)
        return std::nullopt;
    return crossing;
}

namespace {

/// Points whose hull holds the element: a line's ends, a cubic's control points, and an arc's ends with
/// the point where the tangents at its ends meet. None for an arc too wide for that point to be near.
BoundedList<Point, 4> HullPoints(const Element& element) {
    const ArcElement* arc = element.arc();
    if (!arc)
        return element.points();
    BoundedList<Point, 4> points;
    const double halfTurn = std::cos(arc->sweep / 2);
    if (halfTurn < kWidestArcHalfTurn)
        return points;
    points.add(arc->start);
    points.add(arc->centre + (arc->mid - arc->centre) * (1 / halfTurn));
    points.add(arc->end);
    return points;
}

}  // namespace

bool BZ_MeetOnlyAtJoint(const Element& before, const Element& after) {
    // Each element lies in the hull of its control points, and so in the cone of them seen from the joint.
    // Two cones that a line through their apex separates share the apex alone, and if one line does, one
    // through an edge of a cone does.
    const BoundedList<Point, 4> beforeHull = HullPoints(before);
    const BoundedList<Point, 4> afterHull = HullPoints(after);
    if (beforeHull.empty() || afterHull.empty())
        return false;
    const Point joint = before.end();
    BoundedList<Point, 4> mine;
    BoundedList<Point, 4> theirs;
    for (const Point point : beforeHull)
        if (point != joint)
            mine.add(point - joint);
    for (const Point point : afterHull)
        if (point != joint)
            theirs.add(point - joint);
    const auto separates = [&](Point line) {
        int mySide = 0;
        int theirSide = 0;
        // Sides are exact signs: a control point that rounding puts across the line only sends the pair on
        // to a hit search.
        const auto side = [&](Point point, int& seen) {
            const double cross = Cross(line, point);
            const int sign = (cross > 0) - (cross < 0);
            if (sign != 0 && seen != 0 && sign != seen)
                return false;
            if (sign != 0)
                seen = sign;
            return true;
        };
        for (const Point point : mine)
            if (!side(point, mySide))
                return false;
        for (const Point point : theirs)
            if (!side(point, theirSide))
                return false;
        if (mySide != 0 && mySide == theirSide)
            return false;
        // On the line itself they must leave the joint in opposite directions.
        for (const Point point : mine)
            for (const Point other : theirs)
                if (Cross(line, point) == 0 && Cross(line, other) == 0 && Dot(point, other) > 0)
                    return false;
        return true;
    };
    return std::ranges::any_of(mine, separates) || std::ranges::any_of(theirs, separates);
}

}  // namespace tavrix
