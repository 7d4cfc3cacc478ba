// One piece of a path: a line, a cubic or a circular arc, together with its box.
// An element is an immutable value, so its box is always right.
#pragma once

#include <variant>

#include "tavcore/affine.h"
#include "tavcore/box.h"
#include "tavcore/curves.h"
#include "tavcore/polynomial.h"

namespace tavrix {

/// An arc within a path. It stores its ends, so that it meets its neighbours exactly;
/// its radius is the distance from its start to its centre.
struct ArcElement {
    Point start;
    Point mid;
    Point centre;
    double startAngle = 0;
    double sweep = 0;  ///< Counter-clockwise when positive.
    Point end;

    static ArcElement of(const Arc& arc) { return between(arc.at(0), arc, arc.at(1)); }

    /// `arc`, with ends that are known more exactly than its angles give them.
    static ArcElement between(Point start, const Arc& arc, Point end) {
        return {start, arc.at(0.5), arc.centre, arc.startAngle, arc.sweep, end};
    }

    double radius() const { return Distance(start, centre); }
    Arc arc() const { return {centre, radius(), startAngle, sweep}; }
    Point at(double t) const { return arc().at(t); }

    /// The start angle of the result lies in [0, 2 pi).
    ArcElement reversed() const;

    friend bool operator==(const ArcElement&, const ArcElement&) = default;
};

bool IsFinite(const ArcElement& arc);

enum class ElementKind { Line, Cubic, Arc };

class Element {
public:
    Element(const Line& line);
    Element(const Cubic& curve);
    Element(const ArcElement& arc);

    /// An element of no extent.
    static Element point(ElementKind kind, Point at);

    ElementKind kind() const { return static_cast<ElementKind>(shape_.index()); }

    /// The element as that shape, or null when it is of another kind.
    const Line* line() const { return std::get_if<Line>(&shape_); }
    const Cubic* cubic() const { return std::get_if<Cubic>(&shape_); }
    const ArcElement* arc() const { return std::get_if<ArcElement>(&shape_); }

    /// Calls `visitor` with the `Line`, `Cubic` or `ArcElement`.
    template <class Visitor>
    decltype(auto) visit(Visitor&& visitor) const {
        return std::visit(std::forward<Visitor>(visitor), shape_);
    }

    Point start() const {
        return visit([](const auto& shape) { return shape.start; });
    }
    Point end() const {
        return visit([](const auto& shape) { return shape.end; });
    }
    Point at(double t) const {
        return visit([t](const auto& shape) { return shape.at(t); });
    }
    const Box& box() const { return box_; }
    bool finite() const;

    /// The start, then a cubic's controls or an arc's mid point, then the end.
    BoundedList<Point, 4> points() const;

    Element reversed() const;

    /// With one end moved and all else kept. For an arc this only suits gaps of rounding size.
    Element withStart(Point start) const;
    Element withEnd(Point end) const;

    /// An arc stays an arc, so for one `map` may only move, turn, mirror and scale evenly.
    Element transformed(const Affine& map) const;

    friend bool operator==(const Element& a, const Element& b) { return a.shape_ == b.shape_; }

private:
    std::variant<Line, Cubic, ArcElement> shape_;
    Box box_;
};

/// The box of a cubic itself, which is tighter than the box of its control points.
Box BZ_CurveBox(const Cubic& curve);

/// The box of an arc, its stored ends included.
Box BZ_ArcBox(const ArcElement& arc);

/// `area` plus the element's exact share of a closed outline's area, negative when counter-clockwise.
[[nodiscard]] double AddElementArea(double area, const Element& element);

}  // namespace tavrix
