#include "geometry/spline.h"

#include "tavcore/curve_maths.h"

namespace tavrix {
namespace {

/// The control point next to `end`, given the two points that follow it.
Point BZ_SplineEnds(Point end, Point second, Point third) {
    const Point parabolaControl = second * 2 - Midpoint(end, third);
    return (end * 2 + parabolaControl) / 3;
}

}  // namespace

std::vector<Point> BZ_SplineThrough(std::span<const Point> points) {
    if (points.size() < 2)
        return {};
    const std::size_t last = points.size() - 1;
    if (last == 1) {
        const Cubic line = LineAsCubic({points[0], points[1]});
        return {line.start, line.control1, line.control2, line.end};
    }
    std::vector<Point> controls(last + 3);
    controls.front() = points.front();
    controls[1] = BZ_SplineEnds(points[0], points[1], points[2]);
    controls[last + 1] = BZ_SplineEnds(points[last], points[last - 1], points[last - 2]);
    controls.back() = points.back();

    // Each inner point is a weighted mean of three control points, with weights that add up to 6:
    // 1 for a neighbour, but 1.5 for one next to a clamped end. The system is tridiagonal.
    std::vector<double> factors(last);
    for (std::size_t i = 1; i < last; ++i) {
        const double before = i == 1 ? 1.5 : 1;
        const double after = i == last - 1 ? 1.5 : 1;
        const double pivot = 6 - before - after - before * factors[i - 1];
        factors[i] = after / pivot;
        controls[i + 1] = (points[i] * 6 - controls[i] * before) / pivot;
    }
    for (std::size_t i = last - 1; i > 0; --i)
        controls[i + 1] -= controls[i + 2] * factors[i];
    return controls;
}

std::vector<Point> BZ_SplineEndAdjust(std::vector<Point> controls) {
    if (controls.size() < 4)
        return controls;
    // A single segment is clamped at both ends, so each inner control point moves twice as far.
    const double push = controls.size() == 4 ? 1 : 0.5;
    const auto pushed = [push](Point inner, Point next) { return inner + (inner - next) * push; };
    const std::size_t last = controls.size() - 1;
    const Point second = pushed(controls[1], controls[2]);
    controls[last - 1] = pushed(controls[last - 1], controls[last - 2]);
    controls[1] = second;
    // The curve starts at (B0 + 4 B1 + B2) / 6, which has to stay the first point.
    controls[0] = controls[0] * 6 - controls[1] * 4 - controls[2];
    controls[last] = controls[last] * 6 - controls[last - 1] * 4 - controls[last - 2];
    return controls;
}

std::vector<Point> BZ_EmitSpline(std::span<const Point> controls) {
    constexpr int kStepsPerSegment = 10;
    std::vector<Point> polyline;
    for (std::size_t k = 0; k + 3 < controls.size(); ++k) {
        const std::span<const Point> b = controls.subspan(k, 4);
        const CubicPolynomial segment{(b[3] - b[0] + (b[1] - b[2]) * 3) / 6, (b[0] - b[1] * 2 + b[2]) / 2,
                                      (b[2] - b[0]) / 2, (b[0] + b[1] * 4 + b[2]) / 6};
        EmitCubicSegment(segment, kStepsPerSegment, k == 0, polyline);
    }
    return polyline;
}

}  // namespace tavrix
