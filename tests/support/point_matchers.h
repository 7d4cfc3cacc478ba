// Compares points within a distance, and prints them when a test fails.
#pragma once

#include <ostream>

#include <gmock/gmock.h>

#include "tavcore/maths.h"

namespace tavrix {

inline void PrintTo(Point point, std::ostream* out) {
    *out << testing::PrintToString(std::pair(point.x, point.y));
}

}  // namespace tavrix

namespace tavrix::test {

MATCHER_P2(IsNear, expected, tolerance, "") {
    return PointsNear(arg, expected, tolerance);
}

inline auto IsAt(double x, double y, double tolerance = 1e-9) {
    return IsNear(Point{x, y}, tolerance);
}

}  // namespace tavrix::test
