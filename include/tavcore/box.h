// Axis-parallel boxes with named sides; y points up, so `bottom` <= `top`.
// A box includes its edges. The default box is empty, and adding to it starts it.
#pragma once

#include <algorithm>
#include <limits>

#include "tavcore/point.h"

namespace tavrix {

struct Box {
    double left = std::numeric_limits<double>::infinity();
    double bottom = std::numeric_limits<double>::infinity();
    double right = -std::numeric_limits<double>::infinity();
    double top = -std::numeric_limits<double>::infinity();

    /// The box with these opposite corners, given in any order.
    static constexpr Box spanning(Point a, Point b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }

    static constexpr Box around(Point centre, double halfWidth, double halfHeight) {
        return spanning(centre - Point{halfWidth, halfHeight}, centre + Point{halfWidth, halfHeight});
    }

    /// True when it holds no point at all. A box of one point or of no height is not empty.
    constexpr bool empty() const { return !(left <= right && bottom <= top); }
    constexpr double width() const { return right - left; }
    constexpr double height() const { return top - bottom; }
    constexpr Point centre() const { return {(left + right) / 2, (bottom + top) / 2}; }
    constexpr Point bottomLeft() const { return {left, bottom}; }
    constexpr Point bottomRight() const { return {right, bottom}; }
    constexpr Point topLeft() const { return {left, top}; }
    constexpr Point topRight() const { return {right, top}; }

    constexpr bool contains(Point p) const {
        return left <= p.x && p.x <= right && bottom <= p.y && p.y <= top;
    }

    constexpr bool contains(const Box& other) const {
        return left <= other.left && other.right <= right && bottom <= other.bottom && other.top <= top;
    }

    constexpr Box& add(const Box& other) {
        return *this = {std::min(left, other.left), std::min(bottom, other.bottom),
                        std::max(right, other.right), std::max(top, other.top)};
    }

    constexpr Box& add(Point p) { return add(Box{p.x, p.y, p.x, p.y}); }

    constexpr Box grown(double margin) const {
        return {left - margin, bottom - margin, right + margin, top + margin};
    }
    constexpr Box shifted(Point by) const { return {left + by.x, bottom + by.y, right + by.x, top + by.y}; }

    friend constexpr bool operator==(const Box&, const Box&) = default;
};

/// True when the boxes share a point. Boxes that only touch, and boxes of no height, do.
constexpr bool BoxesOverlap(const Box& a, const Box& b) {
    return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

}  // namespace tavrix
