// The curves that outlines are made of. Each is run through by a parameter from 0 to 1.
#pragma once

#include "tavcore/point.h"

namespace tavrix {

struct Line {
    Point start;
    Point end;

    constexpr Point at(double t) const { return Lerp(start, end, t); }
    constexpr Line reversed() const { return {end, start}; }
    friend constexpr bool operator==(const Line&, const Line&) = default;
};

/// A cubic Bezier curve.
struct Cubic {
    Point start;
    Point control1;
    Point control2;
    Point end;

    constexpr Point at(double t) const {
        const double s = 1 - t;
        return start * (s * s * s) + control1 * (3 * s * s * t) + control2 * (3 * s * t * t) +
               end * (t * t * t);
    }
    constexpr Cubic reversed() const { return {end, control2, control1, start}; }
    friend constexpr bool operator==(const Cubic&, const Cubic&) = default;
};

/// A circular arc. The sweep is signed, counter-clockwise when positive, and at most a full turn.
struct Arc {
    Point centre;
    double radius = 0;
    double startAngle = 0;
    double sweep = 0;

    Point at(double t) const { return centre + Direction(startAngle + sweep * t) * radius; }
    constexpr Arc reversed() const { return {centre, radius, startAngle + sweep, -sweep}; }
    friend constexpr bool operator==(const Arc&, const Arc&) = default;
};

}  // namespace tavrix
