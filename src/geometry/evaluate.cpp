/*
 * Computes points, unit tangents and second derivatives at a parameter, in layers: by shape, by
 * element through dispatch on its kind, then by path. A line of no length has no direction of its
 * own, so the path layer walks to its neighbours for one. The tangent at a path position sits on
 * top and first decides which of the two elements at a joint to ask. Failures travel up as result
 * codes.
 */
#include "geometry/evaluate.h"

#include "geometry/vectors.h"

namespace tavrix {
namespace {

/// A derivative whose squared length is no more than this gives no usable direction.
constexpr double kVanishingDerivativeSquared = 1e-8;

/// A position this close to a joint, squared, lies on it.
constexpr double kOnJointSquared = 1e-12;

/// The direction at a standstill of a cubic, from the first control point ahead that is somewhere else.
std::optional<Point> DirectionAhead(const Cubic& curve, Point from, bool atStart) {
    // Away from the start the search skips control1, since the point at `t` may already be past it
    // and the direction would then look backwards.
    const std::array ahead{curve.control1, curve.control2, curve.end};
    for (Point towards : std::span(ahead).subspan(atStart ? 0 : 1))
        if (const std::optional<Point> direction = BZ_UnitVecptpt(from, towards))
            return direction;
    return std::nullopt;
}

GeoResult<Point> CurveTangent(const Cubic& curve, double t) {
    const Point derivative = BezierToPolynomial(curve).derivative(t);
    // The limit is on the squared length, so a derivative no longer than 1e-4 counts as a
    // standstill; normalizing it would mostly magnify rounding.
    if (LengthSquared(derivative) > kVanishingDerivativeSquared)
        return Normalized(derivative);
    // In the second half the curve is reversed and searched towards its start; the minus sign on
    // return restores the sense of growing `t`.
    const bool forward = t < 0.5;
    const std::optional<Point> direction =
        forward ? DirectionAhead(curve, curve.at(t), t < kEndParameter)
                : DirectionAhead(curve.reversed(), curve.at(t), t > 1 - kEndParameter);
    if (!direction)
        return HF_NOTHING;
    return forward ? *direction : -*direction;
}

GeoResult<Point> NeighbourTangent(const PathRecord& path, std::size_t element, bool forward) {
    const std::size_t count = path.size();
    const bool wraps = path.form() == PathForm::Long || BZ_PathClosed(path);
    // The steps left before an open path runs out, or a wrapping one comes back to this element.
    // In an open path of 5, element 1 has 3 ahead and 1 behind.
    const std::size_t reach = wraps ? count - 1 : forward ? count - 1 - element : element;
    for (std::size_t step = 1; step <= reach; ++step) {
        // Adding `count` first keeps the unsigned index from dropping below zero. The neighbour is
        // asked at the end that faces this element.
        const Element& neighbour = path[(forward ? element + step : element + count - step) % count];
        if (const GeoResult<Point> tangent = BZ_EvalElement(neighbour, forward ? 0 : 1, EvalOrder::Tangent))
            return tangent;
    }
    return HF_NOTHING;
}

}  // namespace

GeoResult<Point> BZ_EvalLine(const Line& line, double t, EvalOrder order) {
    if (order == EvalOrder::Point)
        return line.at(t);
    if (order == EvalOrder::SecondDerivative)
        return Point{};
    if (const std::optional<Point> direction = BZ_UnitVecptpt(line.start, line.end))
        return *direction;
    return HF_NOTHING;
}

GeoResult<Point> BZ_EvalCurve(const Cubic& curve, double t, EvalOrder order) {
    if (order == EvalOrder::Point)
        return curve.at(t);
    if (order == EvalOrder::SecondDerivative)
        return BezierToPolynomial(curve).secondDerivative(t);
    return CurveTangent(curve, t);
}

GeoResult<Point> BZ_EvalArc(const Arc& arc, double t, EvalOrder order) {
    if (!ParameterInRange(t))
        return GEO_BADARG;
    const Point point = arc.at(NearElementStart(t) ? 0 : NearElementEnd(t) ? 1 : t);
    if (order == EvalOrder::Point)
        return point;
    // With no radius there is no direction to the centre, so the tangent and the second derivative
    // both fail while the point still succeeds.
    const std::optional<Point> inward = BZ_UnitVecptpt(point, arc.centre);
    if (!inward)
        return HF_NOTHING;
    if (order == EvalOrder::SecondDerivative)
        return *inward;
    // At angle 0 `inward` is (-1, 0) and its left normal (0, -1), so a counter-clockwise arc takes
    // the negative, (0, 1).
    return arc.sweep > 0 ? -LeftNormal(*inward) : LeftNormal(*inward);
}

GeoResult<Point> BZ_EvalElement(const Element& element, double t, EvalOrder order) {
    if (const Cubic* curve = element.cubic())
        return BZ_EvalCurve(*curve, t, order);
    if (const ArcElement* arc = element.arc())
        return BZ_EvalArc(arc->arc(), t, order);
    return BZ_EvalLine(*element.line(), t, order);
}

GeoResult<Point> BZ_EvalPath(const PathRecord& path, std::size_t element, double t, EvalOrder order) {
    if (BZ_PathInvalid(path) || element >= path.size() || !ParameterInRange(t))
        return GEO_BADARG;
    const GeoResult<Point> result = BZ_EvalElement(path[element], std::clamp(t, 0.0, 1.0), order);
    // The search looks ahead from the first half and back from the second. BZ_TangentAt asks the
    // previous element at 1 and the next at 0, so a borrowed tangent comes from its own side of
    // the joint.
    return result || order != EvalOrder::Tangent ? result : NeighbourTangent(path, element, t < 0.5);
}

GeoResult<Point> BZ_TangentAt(const PathRecord& path, const PathPosition& position, TangentMode mode) {
    if (BZ_PathInvalid(path) || position.element >= path.size())
        return GEO_BADARG;
    const auto [element, t, point] = position;
    const std::size_t previous = (element + path.size() - 1) % path.size();
    const std::size_t next = (element + 1) % path.size();
    // A parameter near 0 can still be a visible distance along a long element, so the point itself
    // must also lie within 1e-6 of the joint.
    if (mode == TangentMode::Incoming && NearElementStart(t) && BZ_ElementFollows(path, previous, element) &&
        DistanceSquared(point, path[element].start()) < kOnJointSquared)
        return BZ_EvalPath(path, previous, 1, EvalOrder::Tangent);
    if (mode == TangentMode::Outgoing && NearElementEnd(t) && BZ_ElementFollows(path, element, next) &&
        DistanceSquared(point, path[next].start()) < kOnJointSquared)
        return BZ_EvalPath(path, next, 0, EvalOrder::Tangent);
    return BZ_EvalPath(path, element, t, EvalOrder::Tangent);
}

GeoResult<Point> BZ_CurveDerivative(const Cubic& curve, double t) {
    const bool atEnd = IsNearlyEqual(t, 1);
    const Cubic rest = atEnd ? curve.reversed() : SplitBezierAt(curve, t).second;
    // The rest of the curve covers only 1 - t of the parameter, so its legs are scaled up to
    // match: by 6 at t = 0.5. At the end that would divide by zero, hence the reversed curve and
    // the negative factor.
    const double pace = atEnd ? -3 : 3 / (1 - t);
    for (Point leg : {rest.control1 - rest.start, rest.control2 - rest.control1, rest.end - rest.control2})
        if (!IsSamePoint(leg * pace, {}))
            return leg * pace;
    return HF_NOTHING;
}

}  // namespace tavrix
