// Two straight segments.

#include "geometry/hits/element_hits.h"
#include "geometry/vectors.h"

namespace tavrix {
namespace {

double ManhattanLength(Point v) {
    return std::abs(v.x) + std::abs(v.y);
}

/// `speck` is a segment so short that it counts as a point.
ElementHits SpeckOnSegment(const Line& speck, const Line& segment, double tolerance) {
    const NearestPoint nearest = NearestPointOnSegment(segment, speck.start);
    if (nearest.distance > tolerance)
        return {};
    return ElementHits::crossings({{speck.start, 0, nearest.t}});
}

/// The stretch that two collinear segments share: `a`, cut back to those ends of `b` that lie within it.
ElementHits SharedStretch(const Line& a, const Line& b) {
    const auto hitAt = [&](Point point) {
        return ElementHit{point, std::clamp(BZ_ParamOnLine(a, point), 0.0, 1.0),
                          std::clamp(BZ_ParamOnLine(b, point), 0.0, 1.0)};
    };
    const Line forward = Dot(a.end - a.start, b.end - b.start) < 0 ? b.reversed() : b;
    return {HitKind::Overlap,
            {hitAt(BZ_ParamOnLine(a, forward.start) >= 0 ? forward.start : a.start),
             hitAt(BZ_ParamOnLine(a, forward.end) <= 1 ? forward.end : a.end)}};
}

/// Moves a crossing that lies just off the segment onto its end. False when it lies farther off.
bool SnapOntoSegment(const Line& segment, double tolerance, double& t, Point& point) {
    if (0 < t && t < 1)
        return true;
    const Point end = t <= 0 ? segment.start : segment.end;
    if (!ParameterInRange(t) || !PointsNear(point, end, tolerance))
        return false;
    t = std::clamp(t, 0.0, 1.0);
    point = end;
    return true;
}

}  // namespace

ElementHits BZ_SegSegHits(const Line& a, const Line& b, Overlaps overlaps, double tolerance) {
    if (!IsFinite(a) || !IsFinite(b) || !(tolerance >= 0))
        return {.status = GEO_BADARG};
    if (!BZ_BoxesOverlapTol(Box::spanning(a.start, a.end), Box::spanning(b.start, b.end), tolerance))
        return {};
    const Point alongA = a.end - a.start;
    const Point alongB = b.end - b.start;
    if (ManhattanLength(alongA) <= tolerance)
        return SpeckOnSegment(a, b, tolerance);
    if (ManhattanLength(alongB) <= tolerance)
        return SpeckOnSegment(b, a, tolerance).exchanged();

    // Cross products with a segment's vector are distances from its line, scaled by its length.
    const double scaledTolerance = 2 * tolerance * ManhattanLength(alongA);
    const double sideOfStartB = Cross(alongA, b.start - a.start);
    const double sideOfEndB = Cross(alongA, b.end - a.start);
    const double sine = Cross(Normalized(alongA), Normalized(alongB));
    if (std::max({std::abs(sine), std::abs(sideOfStartB), std::abs(sideOfEndB)}) <= scaledTolerance)
        return overlaps == Overlaps::Reported ? SharedStretch(a, b) : ElementHits{};

    const double sideOfStartA = Cross(alongB, a.start - b.start);
    const double sideOfEndA = Cross(alongB, a.end - b.start);
    ElementHit hit{.tA = sideOfStartA / (sideOfStartA - sideOfEndA),
                   .tB = sideOfStartB / (sideOfStartB - sideOfEndB)};
    hit.point = a.at(hit.tA);
    if (!SnapOntoSegment(a, tolerance, hit.tA, hit.point) ||
        !SnapOntoSegment(b, tolerance, hit.tB, hit.point))
        return {};
    return ElementHits::crossings({hit});
}

}  // namespace tavrix
