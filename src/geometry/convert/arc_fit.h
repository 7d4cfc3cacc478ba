// The rule by which one arc may stand in for a stretch of outline, shared by the conversion of cubics
// and the merging of neighbours: it stays near the stretch and keeps the directions at its ends.
#pragma once

#include <optional>
#include <span>

#include "geometry/element.h"
#include "geometry/status.h"
#include "tavcore/maths.h"

namespace tavrix {

/// How far a replacement may turn the direction at either end.
inline constexpr double kEndDirectionSlack = DegToRad(5);

enum class ElementEnd { Start, End };

/// The unit direction of travel at an end. A line's and an arc's come from their points and centre, with
/// no angles to evaluate. Nothing where the element has no direction there.
std::optional<Point> EndDirection(const Element& element, ElementEnd end);

/// The same of a cubic, with no element made of it unless its leg at that end all but vanishes.
std::optional<Point> EndDirection(const Cubic& curve, ElementEnd end);

/// The point half way along by parameter, which an arc keeps at hand.
Point HalfWayPoint(const Element& element);

/// The ends of a stretch of outline, and its unit directions there.
struct StretchEnds {
    Point start;
    Point startDirection;
    Point end;
    Point endDirection;

    /// Of the stretch from the start of `first` to the end of `last`; nothing when a direction is missing.
    static std::optional<StretchEnds> of(const Element& first, const Element& last);
    /// Of a whole cubic, with no element made of it.
    static std::optional<StretchEnds> of(const Cubic& curve);

    bool keepsDirections(const Element& replacement) const;
};

/// The arc between the stretch's ends that passes `through`, provided that it sweeps less than 162
/// degrees, keeps the directions and comes within `tolerance` of each of `checkPoints`.
std::optional<Element> FitArcToStretch(const StretchEnds& ends, Point through,
                                       std::span<const Point> checkPoints, double tolerance);

/// The arc from `start` through `middle` to `end`. `HF_NOTHING` when two of the points coincide,
/// and `GEO_COLLINEAR`, also without a value, when they lie within 0.05 degrees of one line.
GeoResult<Arc> BZ_ArcThrough3Pts(Point start, Point middle, Point end);

}  // namespace tavrix
