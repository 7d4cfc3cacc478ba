// Smooth curves through given points, one cubic per span between two of them.
// A span's shape depends on the points on either side of it, so neighbouring spans meet with one tangent.
#pragma once

#include "tavcore/curves.h"

namespace tavrix {

/// The cubic of the Catmull-Rom spline from `from` to `to`, between the points `before` and `after`.
/// At the ends of a run of points, repeating the end point as its own neighbour gives a natural end.
Cubic SplineSpanToBezier(Point before, Point from, Point to, Point after);

}  // namespace tavrix
