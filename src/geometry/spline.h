// A smooth cubic spline through a sequence of points, with one segment from each point to the next.
// To draw one: `BZ_SplineThrough`, then `BZ_SplineEndAdjust`, then `BZ_EmitSpline`.
#pragma once

#include <span>
#include <vector>

#include "tavcore/point.h"

namespace tavrix {

/// The control points of the B-spline with clamped ends, two more than there are points.
/// Each end leaves as the parabola through the three points there does. Fewer than two points give none.
std::vector<Point> BZ_SplineThrough(std::span<const Point> points);

/// Turns clamped control points into those of the same curve as a uniform B-spline.
std::vector<Point> BZ_SplineEndAdjust(std::vector<Point> controls);

/// A uniform B-spline as a polyline of ten steps for each segment.
std::vector<Point> BZ_EmitSpline(std::span<const Point> controls);

}  // namespace tavrix
