#include "geometry/hits/self_crossing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "geometry/hits/element_hits.h"

namespace tavrix {
namespace {

/// The sine of the angle, squared, within which a way from a joint counts as lying on a line through it:
/// far above the rounding of control points a thousandth of an inch from the joint on a page 20 in wide.
constexpr double kOnLineSineSquared = 1e-18;

/// The square of the sine of the angle below which the cubic's third and second derivatives count as
/// parallel.
constexpr double kParallelSineSquared = 1e-24;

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
    if (ab * ab <= kParallelSineSquared * LengthSquared(a) * LengthSquared(b) || ab == 0)
        return std::nullopt;
    // sum = ca / ab and sum^2 - product = bc / ab, so the discriminant sum^2 - 4 product is
    // (4 bc ab - 3 ca^2) / ab^2, whose sign most cubics settle without a division.
    const double ca = Cross(c, a);
    const double bc = Cross(b, c);
    if (!(4 * bc * ab > 3 * ca * ca))
        return std::nullopt;
    const double sum = ca / ab;
    const double discriminant = 4 * bc / ab - 3 * sum * sum;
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

/// The ways from a joint to the points whose hull holds an element, nearest along it first: a line's ends,
/// a cubic's control points, or an arc's ends and the point where the tangents at its ends meet. The end
/// at the joint adds a way only where it lies a hair off it.
struct Cone {
    std::array<Point, 4> ways;
    std::size_t count = 0;

    void add(Point point, Point joint) {
        if (point != joint)
            ways[count++] = point - joint;
    }
};

/// False for an arc too wide for its tangents' meeting point to lie near.
bool ConeOf(const Element& element, bool fromEnd, Point joint, Cone& cone) {
    if (const Cubic* curve = element.cubic()) {
        cone.add(fromEnd ? curve->end : curve->start, joint);
        cone.add(fromEnd ? curve->control2 : curve->control1, joint);
        cone.add(fromEnd ? curve->control1 : curve->control2, joint);
        cone.add(fromEnd ? curve->start : curve->end, joint);
    } else if (const Line* line = element.line()) {
        cone.add(fromEnd ? line->end : line->start, joint);
        cone.add(fromEnd ? line->start : line->end, joint);
    } else {
        const ArcElement& arc = *element.arc();
        const double halfTurn = std::cos(arc.sweep / 2);
        if (halfTurn < kWidestArcHalfTurn)
            return false;
        cone.add(fromEnd ? arc.end : arc.start, joint);
        cone.add(arc.centre + (arc.mid - arc.centre) * (1 / halfTurn), joint);
        cone.add(fromEnd ? arc.start : arc.end, joint);
    }
    return true;
}

/// 1 or -1 where every way of a cone has an x (or y) of that sign, else 0.
int StrictSide(const Cone& cone, bool alongY) {
    bool negative = true;
    bool positive = true;
    for (std::size_t way = 0; way < cone.count; ++way) {
        const double coordinate = alongY ? cone.ways[way].y : cone.ways[way].x;
        negative = negative && coordinate < 0;
        positive = positive && coordinate > 0;
    }
    return positive ? 1 : negative ? -1 : 0;
}

/// Whether the line through the joint along `line` has one cone on each side, or on it pointing away from
/// the other. A way within `kOnLineSineSquared` of the line counts as on it: rounding tilts the controls of
/// a smooth joint off its tangent either way. That is safe, as two such cones can share a direction only
/// where each has a way on the line pointing the same way.
bool Separates(Point line, const Cone& mine, const Cone& theirs) {
    const double lineSquared = LengthSquared(line);
    // The side of each way, -1, 1 or 0 on the line, must be the cone's own or 0; each cone's ways on the
    // line are marked by bits.
    int mySide = 0;
    int theirSide = 0;
    unsigned myOnLine = 0;
    unsigned theirOnLine = 0;
    const auto fits = [&](const Cone& cone, int& side, unsigned& onLine) {
        for (std::size_t way = 0; way < cone.count; ++way) {
            const double cross = Cross(line, cone.ways[way]);
            if (cross * cross <= kOnLineSineSquared * lineSquared * LengthSquared(cone.ways[way])) {
                onLine |= 1u << way;
                continue;
            }
            const int sign = cross > 0 ? 1 : -1;
            if (side == 0)
                side = sign;
            else if (side != sign)
                return false;
        }
        return true;
    };
    if (!fits(mine, mySide, myOnLine) || !fits(theirs, theirSide, theirOnLine) ||
        (mySide != 0 && mySide == theirSide))
        return false;
    for (std::size_t my = 0; my < mine.count; ++my)
        for (std::size_t their = 0; their < theirs.count; ++their)
            if ((myOnLine >> my & 1) && (theirOnLine >> their & 1) &&
                Dot(mine.ways[my], theirs.ways[their]) > 0)
                return false;
    return true;
}

}  // namespace

bool BZ_MeetOnlyAtJoint(const Element& before, const Element& after) {
    // Cheapest of all: boxes that share no more than a point, which must be the joint, as they do where an
    // outline runs on across it, rising or falling as before.
    const Box& beforeBox = before.box();
    const Box& afterBox = after.box();
    if (std::max(beforeBox.left, afterBox.left) >= std::min(beforeBox.right, afterBox.right) &&
        std::max(beforeBox.bottom, afterBox.bottom) >= std::min(beforeBox.top, afterBox.top))
        return true;
    // Both are seen from one point, where `before` ends, as `after` may start a hair away.
    const Point joint = before.end();
    // Two lines from one point meet again only where one runs back along the other.
    if (const Line* first = before.line(), *second = after.line();
        first && second && second->start == joint) {
        const Point back = first->start - joint;
        const Point on = second->end - joint;
        const double cross = Cross(back, on);
        return Dot(back, on) <= 0 ||
               cross * cross > kOnLineSineSquared * LengthSquared(back) * LengthSquared(on);
    }
    // Each element lies in the hull of its control points, and so in the cone of them seen from the joint.
    // Two cones that a line through their apex separates share the apex alone, and if one line does, one
    // along an edge of a cone does.
    Cone mine;
    Cone theirs;
    if (!ConeOf(before, true, joint, mine) || !ConeOf(after, false, joint, theirs))
        return false;
    if (mine.count == 0 || theirs.count == 0)
        return true;  // an element of no extent meets the other at the joint alone
    // Where every way of one lies strictly on one side of an axis through the joint and
    // every way of the other strictly on the other, each element meets that axis at the joint alone.
    for (const bool alongY : {false, true}) {
        const int mySide = StrictSide(mine, alongY);
        if (mySide != 0 && StrictSide(theirs, alongY) == -mySide)
            return true;
    }
    // The way nearest the joint parts most corners, and the far end most smooth turns.
    const std::array<std::pair<const Cone*, std::size_t>, 2> firstTries{std::pair{&mine, std::size_t{0}},
                                                                        std::pair{&mine, mine.count - 1}};
    for (const auto& [cone, way] : firstTries)
        if (Separates(cone->ways[way], mine, theirs))
            return true;
    for (const Cone* cone : {&theirs, &mine})
        for (std::size_t way = 0; way < cone->count; ++way)
            if ((cone == &theirs || (way != 0 && way + 1 != cone->count)) &&
                Separates(cone->ways[way], mine, theirs))
                return true;
    return false;
}

}  // namespace tavrix
