// A segment against a cubic, by the roots of the cubic's signed distance from the segment's line.

#include "geometry/hits/element_hits.h"
#include "geometry/vectors.h"

namespace tavrix {
namespace {

/// A distance from the line that is no more than this, relative to the largest coordinate, is none.
constexpr double kRelativeZeroDistance = 1e-13;

/// The share of the tolerance by which a parameter may lie outside [0, 1].
constexpr double kWindowShare = 0.01;

/// A leading coefficient that another exceeds by this factor is negligible.
constexpr double kNegligibleRatio = 1e5;

/// The distance of the curve from the line, positive on the line's right.
Polynomial<3> BZ_LineDistanceCubic(const Cubic& curve, const Line& line) {
    const Point direction = Normalized(line.end - line.start);
    const auto [a, b, c, d] = BezierToPolynomial(curve);
    return {
        {Cross(d - line.start, direction), Cross(c, direction), Cross(b, direction), Cross(a, direction)}};
}

double LargestCoefficient(const Polynomial<3>& distance) {
    const auto [k0, k1, k2, k3] = distance.coefficients;
    return std::max({std::abs(k0), std::abs(k1), std::abs(k2), std::abs(k3)});
}

bool IsTrueCubic(const Polynomial<3>& distance) {
    return LargestCoefficient(distance) <= kNegligibleRatio * std::abs(distance.coefficients[3]);
}

/// The ends and turning points of the distance, between which it is monotonic.
struct Knot {
    double t = 0;
    int side = 0;  ///< 0 on the line.
};

BoundedList<Knot, 4> FindKnots(const Polynomial<3>& distance, double zero, double window) {
    const Polynomial<2> slope = distance.derivative();
    BoundedList<Knot, 4> knots;
    const auto add = [&](double t, double onLine) {
        knots.add({t, std::abs(distance(t)) <= onLine ? 0 : distance(t) > 0 ? 1 : -1});
    };
    add(0, std::max(zero, window * std::abs(slope(0))));
    for (double t : slope.signChanges(0, 1))
        add(t, zero);
    add(1, std::max(zero, window * std::abs(slope(1))));
    return knots;
}

/// Every change of side, and each end that lies on the line: a path may cross at a joint although
/// both neighbours only touch.
std::vector<double> BZ_CubicRoots(const Polynomial<3>& distance, double zero, double window) {
    const BoundedList<Knot, 4> knots = FindKnots(distance, zero, window);
    std::vector<double> roots;
    if (knots[0].side == 0)
        roots.push_back(0);
    std::size_t previous = 0;
    for (std::size_t i = 1; i < knots.size(); ++i) {
        if (knots[i].side == 0)
            continue;
        if (knots[i].side == -knots[previous].side)
            roots.push_back(distance.rootBetween(knots[previous].t, knots[i].t));
        else if (knots[previous].side != 0 && i > previous + 1 && !IsTrueCubic(distance))
            roots.push_back(knots[i - 1].t);
        previous = i;
    }
    if (knots[knots.size() - 1].side == 0)
        roots.push_back(1);
    return roots;
}

/// A cubic's roots come largest, smallest, middle; of a quadratic's, the rising one comes first.
int ReportingRank(const Polynomial<3>& distance, double root) {
    const double slope = distance.derivative()(root);
    if (!IsTrueCubic(distance))
        return slope > 0 ? 0 : 1;
    const double k3 = distance.coefficients[3];
    if (slope * k3 < 0)
        return 2;
    return root > -distance.coefficients[2] / (3 * k3) ? 0 : 1;
}

}  // namespace

ElementHits BZ_LineCubicHits(const Cubic& a, const Line& b, double tolerance) {
    if (!IsFinite(a) || !IsFinite(b) || !(tolerance >= 0))
        return {.status = GEO_BADARG};
    if (PointsMeet(b.start, b.end) ||
        (PointsMeet(a.start, a.control1) && PointsMeet(a.start, a.control2) && PointsMeet(a.start, a.end)))
        return {HitKind::Degenerate};
    const Polynomial<3> distance = BZ_LineDistanceCubic(a, b);
    if (LargestCoefficient(distance) < tolerance)
        return BZ_LineCurveHits(b, a, tolerance).exchanged();

    const double zero = kRelativeZeroDistance * Magnitude(ControlBox(a).add(b.start).add(b.end));
    const double window = kWindowShare * tolerance;
    std::vector<double> roots = BZ_CubicRoots(distance, zero, window);
    std::ranges::sort(roots, {}, [&](double root) { return ReportingRank(distance, root); });

    std::vector<ElementHit> hits;
    for (double tA : roots) {
        const Point point = a.at(tA);
        const double tB = BZ_ParamOnLine(b, point);
        const double onSegment = std::clamp(tB, 0.0, 1.0);
        if (std::abs(tB - onSegment) <= window || PointsNear(point, b.at(onSegment), window))
            hits.push_back({point, tA, onSegment});
    }
    return ElementHits::crossings(std::move(hits));
}

}  // namespace tavrix
