// Points and vectors of the plane. On the page the unit is the inch and y points up;
// angles are radians, counter-clockwise from the x axis.
#pragma once

#include <cmath>

namespace tavrix {

struct Point {
    double x = 0;
    double y = 0;

    friend constexpr bool operator==(Point, Point) = default;
    friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Point operator-(Point a) { return {-a.x, -a.y}; }
    friend constexpr Point operator*(Point a, double factor) { return {a.x * factor, a.y * factor}; }
    friend constexpr Point operator*(double factor, Point a) { return a * factor; }
    friend constexpr Point operator/(Point a, double divisor) { return {a.x / divisor, a.y / divisor}; }
    constexpr Point& operator+=(Point other) { return *this = *this + other; }
    constexpr Point& operator-=(Point other) { return *this = *this - other; }
};

constexpr double Dot(Point a, Point b) {
    return a.x * b.x + a.y * b.y;
}

/// Positive when `b` points to the left of `a`.
constexpr double Cross(Point a, Point b) {
    return a.x * b.y - a.y * b.x;
}

constexpr double LengthSquared(Point v) {
    return Dot(v, v);
}

inline double Length(Point v) {
    return std::sqrt(LengthSquared(v));
}

constexpr double DistanceSquared(Point a, Point b) {
    return LengthSquared(b - a);
}

inline double Distance(Point a, Point b) {
    return Length(b - a);
}

/// `v` scaled to length 1; the zero vector stays as it is.
inline Point Normalized(Point v) {
    const double length = Length(v);
    return length > 0 ? v / length : v;
}

/// `v` turned a quarter turn counter-clockwise.
constexpr Point LeftNormal(Point v) {
    return {-v.y, v.x};
}

constexpr Point Lerp(Point a, Point b, double t) {
    return a + (b - a) * t;
}

constexpr Point Midpoint(Point a, Point b) {
    return (a + b) / 2;
}

/// The unit vector at `angle`.
inline Point Direction(double angle) {
    return {std::cos(angle), std::sin(angle)};
}

/// The angle of `v`, from -pi to pi.
inline double AngleOf(Point v) {
    return std::atan2(v.y, v.x);
}

inline bool IsFinite(Point p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

}  // namespace tavrix
