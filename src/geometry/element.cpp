#include "geometry/element.h"

#include "tavcore/curve_maths.h"
#include "tavcore/maths.h"

namespace tavrix {

ArcElement ArcElement::reversed() const {
    return {end, mid, centre, NormalizedAngle(startAngle + sweep), -sweep, start};
}

bool IsFinite(const ArcElement& arc) {
    return IsFinite(arc.start) && IsFinite(arc.mid) && IsFinite(arc.centre) && IsFinite(arc.end) &&
           std::isfinite(arc.startAngle) && std::isfinite(arc.sweep);
}

Element::Element(const Line& line) : shape_(line), box_(Box::spanning(line.start, line.end)) {}

Element::Element(const Cubic& curve) : shape_(curve), box_(BZ_CurveBox(curve)) {}

Element::Element(const ArcElement& arc) : shape_(arc), box_(BZ_ArcBox(arc)) {}

Element Element::point(ElementKind kind, Point at) {
    if (kind == ElementKind::Line)
        return Line{at, at};
    if (kind == ElementKind::Cubic)
        return Cubic{at, at, at, at};
    return ArcElement{at, at, at, 0, 0, at};
}

bool Element::finite() const {
    return visit([](const auto& shape) { return IsFinite(shape); });
}

BoundedList<Point, 4> Element::points() const {
    BoundedList<Point, 4> points;
    points.add(start());
    if (const Cubic* curve = cubic()) {
        points.add(curve->control1);
        points.add(curve->control2);
    } else if (const ArcElement* round = arc()) {
        points.add(round->mid);
    }
    points.add(end());
    return points;
}

Element Element::reversed() const {
    return visit([](const auto& shape) { return Element(shape.reversed()); });
}

Element Element::withStart(Point start) const {
    return visit([start](auto shape) {
        shape.start = start;
        return Element(shape);
    });
}

Element Element::withEnd(Point end) const {
    return visit([end](auto shape) {
        shape.end = end;
        return Element(shape);
    });
}

Element Element::transformed(const Affine& map) const {
    if (const Cubic* curve = cubic())
        return map(*curve);
    if (const ArcElement* round = arc())
        return ArcElement{map(round->start),
                          map(round->mid),
                          map(round->centre),
                          NormalizedAngle(AngleOf(map.linear(Direction(round->startAngle)))),
                          map.determinant() < 0 ? -round->sweep : round->sweep,
                          map(round->end)};
    return Line{map(start()), map(end())};
}

Box BZ_CurveBox(const Cubic& curve) {
    return BezierBox(curve);
}

namespace {

/// Whether the axis's direction lies in the turn from `from` to `to` in the sense `sense`, a turn of less
/// than a half turn, where both are given in the axis's frame: along the axis, then to its left. `turn` is
/// their cross product, which turning the frame leaves as it is. Two cross products answer it without an
/// angle, and in that frame they are the coordinates themselves.
bool AxisWithinTurn(Point from, Point to, double turn, double sense) {
    const bool betweenSides = -from.y * sense >= 0 && to.y * sense >= 0;
    // With no turn at all both sides hold the opposite direction too.
    return betweenSides && (turn * sense > 0 || from.x > 0);
}

/// A vector in the frame of the next axis counter-clockwise.
Point InNextAxisFrame(Point v) {
    return {v.y, -v.x};
}

}  // namespace

Box BZ_ArcBox(const ArcElement& arc) {
    // The box of the ends grows to the circle's extreme along each axis that the arc passes. An arc
    // of a whole turn passes all four; any other is two halves of less than a half turn each.
    Box box = Box::spanning(arc.start, arc.end);
    const double radius = arc.radius();
    Point start = arc.start - arc.centre;
    Point mid = arc.mid - arc.centre;
    Point end = arc.end - arc.centre;
    const double firstTurn = Cross(start, mid);
    const double secondTurn = Cross(mid, end);
    const double sense = arc.sweep < 0 ? -1 : 1;
    // Short of a whole turn by no more than rounding, its halves may test as a little over a half turn.
    constexpr double kWholeTurnSlack = 1e-9;
    const bool whole = std::abs(arc.sweep) >= kTwoPi - kWholeTurnSlack;
    Point axis{1, 0};
    for (int quarter = 0; quarter < 4; ++quarter, axis = LeftNormal(axis)) {
        if (whole || AxisWithinTurn(start, mid, firstTurn, sense) ||
            AxisWithinTurn(mid, end, secondTurn, sense))
            box.add(arc.centre + axis * radius);
        start = InNextAxisFrame(start);
        mid = InNextAxisFrame(mid);
        end = InNextAxisFrame(end);
    }
    return box;
}

double AddElementArea(double area, const Element& element) {
    if (const Cubic* curve = element.cubic())
        return AddBezierArea(area, *curve);
    if (const ArcElement* round = element.arc()) {
        // The chord's share, less the segment between chord and arc: r^2 (sweep - sin sweep) / 2, with
        // r^2 sin sweep the cross product of the radii to the stored ends, so that no angle is evaluated.
        const Point from = round->start - round->centre;
        const Point to = round->end - round->centre;
        const double segment = (LengthSquared(from) * round->sweep - Cross(from, to)) / 2;
        return AddLineArea(area, {round->start, round->end}) - segment;
    }
    return AddLineArea(area, *element.line());
}

}  // namespace tavrix
