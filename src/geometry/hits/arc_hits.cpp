// A circular arc against a segment or another arc: meet the whole circle, then keep what lies on the arc.

#include "geometry/angles.h"
#include "geometry/hits/element_hits.h"
#include "geometry/vectors.h"

namespace tavrix {
namespace {

/// What rounding can do to a coordinate, relative to the largest one involved.
constexpr double kRelativeRounding = 1e-15;

/// How far off a segment a hit may lie, relative to the largest coordinate involved.
constexpr double kRelativeSegmentSlack = 1e-12;

/// The parameter of a point of the arc's circle, if the point lies on the arc. The stored ends count
/// as on it, or a crossing at a joint could fall between two neighbours.
std::optional<double> ParameterOnArc(const ArcElement& arc, Point point) {
    const double t = BZ_ArcParamOfAngle(arc.startAngle, arc.sweep, AngleOf(point - arc.centre));
    if (0 <= t && t <= 1)
        return t;
    if (PointsMeet(point, t < 0 ? arc.start : arc.end))
        return t < 0 ? 0 : 1;
    return std::nullopt;
}

/// Half the chord that a line cuts from a circle, when it passes at `offset` from the centre.
/// It is 0 for a tangent, whichever way rounding has moved it.
std::optional<double> HalfChord(const ArcElement& arc, double offset) {
    const double radius = arc.radius();
    const double squared = (radius - offset) * (radius + offset);
    const double rounding =
        4 * kRelativeRounding * radius * Magnitude(Box::around(arc.centre, radius, radius));
    if (std::abs(squared) <= std::max(rounding, kZeroLengthSquared))
        return 0;
    return squared > 0 ? std::optional(std::sqrt(squared)) : std::nullopt;
}

ElementHits BZ_SameCircleArcs(const ArcElement& a, const ArcElement& b) {
    if (PointsMeet(a.mid, b.mid) && PointsMeet(a.start, (a.sweep < 0) == (b.sweep < 0) ? b.start : b.end)) {
        const double startOnB = (a.sweep < 0) == (b.sweep < 0) ? 0 : 1;
        return {HitKind::Coincident, {{a.start, 0, startOnB}, {a.end, 1, 1 - startOnB}}};
    }
    std::vector<ElementHit> ends;
    const auto addEnd = [&](Point point, std::optional<double> tA, std::optional<double> tB) {
        const auto known = [&](const ElementHit& end) { return PointsMeet(end.point, point); };
        if (tA && tB && std::ranges::none_of(ends, known))
            ends.push_back({point, *tA, *tB});
    };
    addEnd(a.start, 0, ParameterOnArc(b, a.start));
    addEnd(a.end, 1, ParameterOnArc(b, a.end));
    addEnd(b.start, ParameterOnArc(a, b.start), 0);
    addEnd(b.end, ParameterOnArc(a, b.end), 1);
    if (ends.empty())
        return {};
    // Arcs that meet end to end share a stretch of no length.
    if (ends.size() == 1)
        ends.push_back(ends.front());
    return {HitKind::Overlap, std::move(ends)};
}

}  // namespace

ElementHits BZ_LineArcHits(const Line& a, const ArcElement& b) {
    if (!IsFinite(a) || !IsFinite(b))
        return {.status = GEO_BADARG};
    if (PointsMeet(a.start, a.end) || PointsMeet(b.start, b.centre))
        return {};
    const double length = Distance(a.start, a.end);
    const Point direction = (a.end - a.start) / length;
    const std::optional<double> halfChord = HalfChord(b, Cross(direction, b.centre - a.start));
    if (!halfChord)
        return {};

    const double toFoot = Dot(direction, b.centre - a.start);
    const double slack = kRelativeSegmentSlack * Magnitude(Box::spanning(a.start, a.end).add(b.centre));
    std::vector<ElementHit> hits;
    for (double reach : {toFoot - *halfChord, toFoot + *halfChord}) {
        if (!(-slack <= reach && reach <= length + slack))
            continue;
        const double tA = std::clamp(reach / length, 0.0, 1.0);
        if (const std::optional<double> tB = ParameterOnArc(b, a.at(tA)))
            hits.push_back({a.at(tA), tA, *tB});
    }
    return ElementHits::crossings(std::move(hits));
}

ElementHits BZ_ArcArcHits(const ArcElement& a, const ArcElement& b) {
    if (!IsFinite(a) || !IsFinite(b))
        return {.status = GEO_BADARG};
    const double radiusA = a.radius();
    const double radiusB = b.radius();
    const double apart = Distance(a.centre, b.centre);
    if (std::min(radiusA, radiusB) < kNearlyZero)
        return {};
    if (PointsMeet(a.centre, b.centre))
        return std::abs(radiusA - radiusB) < kNearlyZero + apart ? BZ_SameCircleArcs(a, b) : ElementHits{};

    // Both circles cut the same chord from their radical line, which is square to the line of centres.
    const Point axis = (b.centre - a.centre) / apart;
    const double toChord = (apart + (radiusA - radiusB) * (radiusA + radiusB) / apart) / 2;
    const std::optional<double> halfChord = HalfChord(a, toChord);
    if (!halfChord)
        return {};
    std::vector<ElementHit> hits;
    for (double across : {*halfChord, -*halfChord}) {
        const Point point = a.centre + axis * toChord + LeftNormal(axis) * across;
        const std::optional<double> tA = ParameterOnArc(a, point);
        const std::optional<double> tB = ParameterOnArc(b, point);
        if (tA && tB)
            hits.push_back({point, *tA, *tB});
    }
    return ElementHits::crossings(std::move(hits));
}

}  // namespace tavrix
