/*
 * Finds where lines and arcs meet, and cuts, stretches, shifts and tidies them, with no state kept
 * between calls. Crossings take two stages: the endless lines or full circles that carry the
 * elements are crossed first, and a point counts only if `ParamOfPointNear` then places it on both
 * elements. Cutting, stretching and tidying hand known end points through unchanged instead of
 * working them out again, so neighbours that share a joint go on sharing it exactly.
 */
#include "offset/tracing/elements.h"

#include <algorithm>

#include "tavcore/curve_maths.h"
#include "tavcore/maths.h"

namespace tavrix {
namespace {

/// A bulge or a mismatch, in inches, that only rounding can have made.
constexpr double kRoundingError = 1e-10;

using PointPair = BoundedList<Point, 2>;

// Parallel lines give no point even where they overlap; `ElementCrossings` finds such a stretch
// from the elements' ends.
PointPair CarrierCrossings(const Line& a, const Line& b) {
    const Point alongA = a.end - a.start;
    const Point alongB = b.end - b.start;
    PointPair points;
    if (const double cross = Cross(alongA, alongB); cross != 0)
        points.add(a.at(Cross(b.start - a.start, alongB) / cross));
    return points;
}

/// The ends of the chord of a circle that has this middle, direction and distance from the centre.
PointPair ChordEnds(Point middle, Point direction, double apothem, double radius) {
    PointPair points;
    // The sign of the apothem drops out. With a radius of 5 and an apothem of 3 the half chord is
    // the root of 2 * 8, which is 4. A circle that is merely touched gives no points.
    if (const double halfSquared = (radius - apothem) * (radius + apothem); halfSquared > 0) {
        const Point half = direction * std::sqrt(halfSquared);
        points.add(middle - half);
        points.add(middle + half);
    }
    return points;
}

PointPair CarrierCrossings(const Line& line, const ArcElement& arc) {
    const Point direction = Normalized(line.end - line.start);
    const Point toCentre = arc.centre - line.start;
    const Point foot = line.start + direction * Dot(toCentre, direction);
    return ChordEnds(foot, direction, Cross(direction, toCentre), arc.radius());
}

PointPair CarrierCrossings(const ArcElement& a, const ArcElement& b) {
    // Measured from the smaller circle, so that a nearly straight arc costs no digits.
    const double radiusA = a.radius();
    const double radiusB = b.radius();
    if (radiusA > radiusB)
        return CarrierCrossings(b, a);
    const double apart = Distance(a.centre, b.centre);
    // Circles with one centre have no axis to divide by. Arcs that share a circle are left to the
    // end tests in `ElementCrossings`.
    if (apart < kRoundingError)
        return {};
    const Point axis = (b.centre - a.centre) / apart;
    // The squares of `apart` and `radiusB` are subtracted as a product, which keeps digits when
    // both are large. Radii 3 and 4 at 5 apart give (9 + 1 * 9) / 10 = 1.8, and so a half chord of
    // 2.4.
    const double apothem = (radiusA * radiusA + (apart - radiusB) * (apart + radiusB)) / (2 * apart);
    return ChordEnds(a.centre + axis * apothem, LeftNormal(axis), apothem, radiusA);
}

PointPair CarrierCrossings(const Element& a, const Element& b) {
    if (a.line())
        return b.line() ? CarrierCrossings(*a.line(), *b.line()) : CarrierCrossings(*a.line(), *b.arc());
    return b.line() ? CarrierCrossings(*b.line(), *a.arc()) : CarrierCrossings(*a.arc(), *b.arc());
}

bool RunStraightOn(const Element& first, const Element& second) {
    if (!first.line() || !second.line())
        return false;
    const Point in = first.end() - first.start();
    const Point out = second.end() - second.start();
    // The cross product over the length of the joint chord is the height of the joint above that
    // chord. The dot product rejects a line that doubles back.
    return Dot(in, out) > 0 && std::abs(Cross(in, out)) <= kRoundingError * Length(in + out);
}

}  // namespace

Point ElementTangent(const Element& element, double t) {
    const ArcElement* arc = element.arc();
    if (!arc)
        return Normalized(element.end() - element.start());
    const Point at = t == 0 ? arc->start : t == 1 ? arc->end : arc->at(t);
    // The radius turned left points counter-clockwise; the sign of the sweep reverses it for a
    // clockwise arc.
    return LeftNormal(Normalized(at - arc->centre)) * std::copysign(1.0, arc->sweep);
}

Element CopyElementPiece(const Element& element, double from, double to) {
    if (from == 0 && to == 1)
        return element;
    const Point start = from == 0 ? element.start() : element.at(from);
    const Point end = to == 1 ? element.end() : element.at(to);
    const ArcElement* arc = element.arc();
    if (!arc)
        return Line{start, end};
    const double startAngle = NormalizedAngle(arc->startAngle + from * arc->sweep);
    return ArcElement::between(start, {arc->centre, arc->radius(), startAngle, (to - from) * arc->sweep},
                               end);
}

Element StretchElement(const Element& element, Point start, Point end) {
    if (start == element.start() && end == element.end())
        return element;
    const ArcElement* arc = element.arc();
    const Point chord = end - start;
    // Chord times sweep over 8 is nearly the bulge of a shallow arc. Returning a line here also
    // keeps a zero chord or sweep away from the centre formula below.
    if (!arc || Length(chord) * std::abs(arc->sweep) / 8 < kRoundingError)
        return Line{start, end};
    // Ends that moved only by rounding keep the old centre, since working it out again for a
    // shallow arc would magnify that rounding.
    const bool inPlace =
        PointsNear(start, arc->start, kRoundingError) && PointsNear(end, arc->end, kRoundingError);
    if (inPlace)
        return ArcElement{start, arc->mid, arc->centre, arc->startAngle, arc->sweep, end};
    // For a chord from (0, 0) to (2, 0) and a sweep of a quarter turn, the tangent is 1 and the
    // centre (1, 1). A negative sweep puts it on the right.
    const Point centre = Midpoint(start, end) + LeftNormal(chord) / (2 * std::tan(arc->sweep / 2));
    const double startAngle = NormalizedAngle(AngleOf(start - centre));
    return ArcElement::between(start, {centre, Distance(centre, start), startAngle, arc->sweep}, end);
}

std::optional<Element> OffsetOneElement(const Element& element, double distance) {
    const ArcElement* arc = element.arc();
    if (!arc) {
        const Point shift = LeftNormal(ElementTangent(element, 0)) * distance;
        return Line{element.start() + shift, element.end() + shift};
    }
    const double radius = arc->radius();
    // Left of a counter-clockwise arc is towards its centre, so a distance of 0.5 takes a radius
    // of 2 to 1.5.
    const double growth = arc->sweep > 0 ? -distance : distance;
    if (radius + growth < kNearlyZero)
        return std::nullopt;
    const auto moved = [&](Point point) { return point + (point - arc->centre) * (growth / radius); };
    return ArcElement{moved(arc->start), moved(arc->mid), arc->centre,
                      arc->startAngle,   arc->sweep,      moved(arc->end)};
}

std::optional<double> ArcParamOfPoint(Point point, const ArcElement& arc) {
    // The turn from the arc's middle needs no wrapping, whatever the start angle.
    const Point middle = arc.mid - arc.centre;
    const Point towards = point - arc.centre;
    // A quarter-turn arc passed an eighth of a turn... past its middle would be at its end, t = 1.
    // Only the direction counts, so callers check the distance from the centre themselves.
    const double t = 0.5 + std::atan2(Cross(middle, point - arc.mid), Dot(middle, towards)) / arc.sweep;
    return 0 <= t && t <= 1 ? std::optional(t) : std::nullopt;
}

std::optional<double> ParamOfPointNear(Point point, const Element& element) {
    if (!element.box().grown(kTouchDistance).contains(point))
        return std::nullopt;
    if (PointsNear(point, element.start(), kRoundingError))
        return 0;
    if (PointsNear(point, element.end(), kRoundingError))
        return 1;
    if (const Line* line = element.line()) {
        const NearestPoint nearest = NearestPointOnSegment(*line, point);
        // Parameters 0 and 1 are left out because the tests above have already dealt with the
        // ends.
        const bool beside = nearest.distance <= kTouchDistance && 0 < nearest.t && nearest.t < 1;
        return beside ? std::optional(nearest.t) : std::nullopt;
    }
    const ArcElement& arc = *element.arc();
    if (!EqualWithinTol(Distance(point, arc.centre), arc.radius(), kTouchDistance))
        return std::nullopt;
    return ArcParamOfPoint(point, arc);
}

BoundedList<ElementHit, 6> ElementCrossings(const Element& a, const Element& b) {
    BoundedList<ElementHit, 6> hits;
    for (const Point point : CarrierCrossings(a, b))
        if (const std::optional<double> tA = ParamOfPointNear(point, a))
            if (const std::optional<double> tB = ParamOfPointNear(point, b))
                hits.add({point, *tA, *tB});
    // Lines from 0 to 10 and from 4 to 14 on one carrier have no crossing, but these tests report
    // 4 and 10, the bounds of the shared stretch. A crossing at an end can be reported more than
    // once.
    for (const double end : {0.0, 1.0}) {
        const Point endOfA = end == 0 ? a.start() : a.end();
        if (const std::optional<double> tB = ParamOfPointNear(endOfA, b))
            hits.add({endOfA, end, *tB});
        const Point endOfB = end == 0 ? b.start() : b.end();
        if (const std::optional<double> tA = ParamOfPointNear(endOfB, a))
            hits.add({endOfB, *tA, end});
    }
    return hits;
}

double ZOQ_PathArea(std::span<const Element> loop) {
    // A source may leave out an element too short to have a direction, and with it close a gap of up to a
    // micro-inch; the chord across that gap keeps the area that of the loop, wherever the loop lies.
    double area = loop.empty() ? 0 : AddElementArea(0, Line{loop.back().end(), loop.front().start()});
    for (const Element& element : loop)
        area = AddElementArea(area, element);
    return -area;
}

ElementChain TidyChain(std::span<const Element> chain, Closure closure, double grain) {
    ElementChain tidy;
    if (chain.empty())
        return tidy;
    tidy.reserve(chain.size());
    const Point first = chain.front().start();
    for (const Element& element : chain) {
        // Starting from the last kept end closes the gap that a dropped element leaves. Short
        // steps add up until together they exceed the grain, so a run of them is not lost.
        const Point start = tidy.empty() ? first : tidy.back().end();
        if (PointsNear(start, element.end(), grain))
            continue;
        const Element stretched = StretchElement(element, start, element.end());
        if (!tidy.empty() && RunStraightOn(tidy.back(), stretched))
            tidy.back() = Line{tidy.back().start(), stretched.end()};
        else
            tidy.push_back(stretched);
    }

    const Point last = closure == Closure::Closed ? first : chain.back().end();
    // Elements that begin too near the final point go, so that the one stretched to it is not too
    // short. A closed chain reduced to one element starts at that point and vanishes too.
    while (!tidy.empty() && PointsNear(tidy.back().start(), last, grain))
        tidy.pop_back();
    if (tidy.empty())
        return tidy;
    tidy.back() = StretchElement(tidy.back(), tidy.back().start(), last);
    // The loop above never compares the last element with the first. A square begun halfway along
    // a side has five lines here and leaves with four, starting at a corner.
    if (closure == Closure::Closed && tidy.size() > 2 && RunStraightOn(tidy.back(), tidy.front())) {
        tidy.front() = Line{tidy.back().start(), tidy.front().end()};
        tidy.pop_back();
    }
    return tidy;
}

}  // namespace tavrix
