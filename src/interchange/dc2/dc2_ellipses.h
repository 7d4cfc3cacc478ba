// Ellipses as DesignCAD gives them: a centre, the end of one axis, and a further point on the curve.
#pragma once

#include <optional>

#include "tavcore/outline.h"

namespace tavrix {

struct EllipseAxes {
    /// Along the axis towards the axis end, and across it.
    double first = 0;
    double second = 0;
    /// The direction of the first axis.
    double angle = 0;
};

/// Nothing when no ellipse passes through the points: the further point lies on the axis line, or as far
/// out along it as the axis end.
std::optional<EllipseAxes> EllipseThroughPoints(Point centre, Point axisEnd, Point further);

/// The arc of the ellipse that runs counter-clockwise from the end of its first axis to where the ray
/// from the centre through `towards` meets it, as cubics that lie on the ellipse at their ends.
Outline EllipticalArc(Point centre, const EllipseAxes& axes, Point towards);

}  // namespace tavrix
