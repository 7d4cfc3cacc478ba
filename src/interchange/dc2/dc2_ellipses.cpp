#include "interchange/dc2/dc2_ellipses.h"

#include <cmath>

#include "tavcore/affine.h"
#include "tavcore/curve_maths.h"
#include "tavcore/maths.h"

namespace tavrix {

std::optional<EllipseAxes> EllipseThroughPoints(Point centre, Point axisEnd, Point further) {
    const std::optional<double> angle = LineAngle(centre, axisEnd);
    if (!angle)
        return std::nullopt;
    // In the ellipse's own axes x^2 / a^2 + y^2 / b^2 = 1 holds for the further point, which gives b.
    const Affine toOwnAxes = Affine::translation(-centre).then(Affine::rotation(-*angle));
    const double first = std::abs(toOwnAxes(axisEnd).x);
    const Point point = toOwnAxes(further);
    const double rest = first * first - point.x * point.x;
    if (IsNearlyEqual(rest, 0))
        return std::nullopt;
    const double squared = point.y * point.y * first * first / rest;
    if (IsNearlyEqual(squared, 0))
        return std::nullopt;
    return EllipseAxes{first, std::sqrt(std::abs(squared)), *angle};
}

Outline EllipticalArc(Point centre, const EllipseAxes& axes, Point towards) {
    // The arc is the image of a unit circle's arc under the map that makes the circle this ellipse, and
    // that map takes the circle's cubics to cubics exactly.
    const Affine toPage = Affine::scaling(axes.first, axes.second)
                              .then(Affine::rotation(axes.angle))
                              .then(Affine::translation(centre));
    const Affine toUnit = Affine::translation(-centre)
                              .then(Affine::rotation(-axes.angle))
                              .then(Affine::scaling(1 / axes.first, 1 / axes.second));
    const Point end = toUnit(towards);
    const double sweep = NormalizedAngle(std::atan2(end.y, end.x));
    Outline arc(toPage(Point{1, 0}));
    if (IsNearlyEqual(sweep, 0))
        return arc;
    for (const Cubic& curve : ArcAsCubics({{0, 0}, 1, 0, sweep}))
        arc.curveTo(toPage(curve.control1), toPage(curve.control2), toPage(curve.end));
    return arc;
}

}  // namespace tavrix
