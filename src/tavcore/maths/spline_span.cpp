#include "tavcore/spline_span.h"

namespace tavrix {

namespace {

// The tangent at a point of the spline is half the chord between its neighbours; a cubic's control
// point lies a third of the tangent away from its end.
constexpr double kTangentShare = 1.0 / 6;

}  // namespace

Cubic SplineSpanToBezier(Point before, Point from, Point to, Point after) {
    return {from, from + (to - before) * kTangentShare, to - (after - from) * kTangentShare, to};
}

}  // namespace tavrix
