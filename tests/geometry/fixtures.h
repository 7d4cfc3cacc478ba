// Shapes and measures that the geometry tests share.
#pragma once

#include <limits>

#include "geometry/path.h"
#include "support/point_matchers.h"

namespace tavrix::test {

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

/// A quarter of the unit circle, from (1, 0) to (0, 1).
inline constexpr Cubic kQuarterCircle{{1, 0}, {1, 0.5523}, {0.5523, 1}, {0, 1}};

inline PathRecord Through(std::initializer_list<Point> points) {
    return PathRecord::polyline(points);
}

inline ArcElement ArcInDegrees(Point centre, double radius, double start, double sweep) {
    return ArcElement::of({centre, radius, DegToRad(start), DegToRad(sweep)});
}

/// A 4 by 2 rectangle, counter-clockwise, with a half circle on its right and a bow on its left.
inline PathRecord Tag() {
    return {Line{{0, 0}, {4, 0}}, ArcInDegrees({4, 1}, 1, -90, 180), Line{{4, 2}, {0, 2}},
            Cubic{{0, 2}, {-1, 2}, {-1, 0}, {0, 0}}};
}

/// A bow whose arms stand square on its chord encloses 0.6 of arm times chord.
inline constexpr double kTagArea = 8 + kHalfPi + 1.2;

/// Positive when counter-clockwise.
inline double EnclosedArea(const PathRecord& path) {
    double area = 0;
    for (const Element& element : path)
        area = AddElementArea(area, element);
    return -area;
}

}  // namespace tavrix::test
