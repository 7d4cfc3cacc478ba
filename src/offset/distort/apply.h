// Carries the envelope mappings over whole outlines: straight segments keep the breaks of a mapping,
// cubics are split until the curve through their mapped control points follows the true image, and joints
// that a mapping has kinked a little are smoothed again.
#pragma once

#include <variant>
#include <vector>

#include "offset/distort/mappings.h"
#include "tavcore/handle.h"
#include "tavcore/outline.h"

namespace tavrix {

struct View3DDistortion {
    ViewParams view;
    ViewMatrix matrix;
};

struct CylinderDistortion {
    ViewParams view;
    double span = 0;  ///< Radians of the cylinder that the box's width wraps.
};

/// One mapping with its record. The kinds are numbered from 1 in this order.
using Distortion = std::variant<DsQuadRecord, DsArcRecord, DsSideRecord, DsSdCurveRecord, DsPerspPlaneRecord,
                                DsSphereRecord, View3DDistortion, DsCornerRecord, CylinderDistortion>;

/// `GEO_BADARG` for a side-curve envelope and a point beyond the box's sides, which is told.
GeoResult<Point> DistortPoint(Point point, const Distortion& distortion, const Box& box);

/// Along which axes a mapping breaks straight lines: none, at its sides' break positions, or at its corner.
enum class LineBreaks { None, Curved, AtSideBreaks, AtCorner };
LineBreaks LineBreakClass(const Distortion& distortion);

/// The parameter along a segment, given by its ends in unit coordinates, at which it crosses `position` on
/// one axis (0 for u, 1 for v). Nothing unless it crosses strictly between its ends.
std::optional<double> AddLineBreak(Point start, Point end, double position, int axis);

/// The mapped ends of a segment, with the mapped points where it crosses the mapping's breaks between.
GeoResult<std::vector<Point>> DistortLine(const Line& segment, const Distortion& distortion, const Box& box);

/// The image of a cubic as cubics through mapped control points, each within `tolerance` of the true image
/// at `t`, t/2 and (t + 1)/2. It has at most 66 pieces; when it reaches that many, the pieces not yet
/// tested stay as they are and the status is `GEO_UNREFINED`.
GeoResult<std::vector<Cubic>> DistortCubic(const Cubic& source, double t, double tolerance,
                                           const Distortion& distortion, const Box& box);

/// The image of an outline, arcs as cubics, for showing where a distortion would take it.
GeoResult<Outline> PreviewDistortedPath(const Outline& outline, const Distortion& distortion, const Box& box);

/// The control points on either side of a joint of two cubics.
struct JointControls {
    Point incoming;
    Point outgoing;
};

/// Turns the incoming control point about the joint by half of a kink of up to 22.5 degrees, and puts the
/// outgoing one straight opposite it. Larger kinks are corners and stay.
JointControls SmoothJoint(Point incoming, Point joint, Point outgoing);

/// Smooths the joints of an outline's cubics, arcs first made cubics.
Outline SmoothCurveJoints(const Outline& outline);

/// A line as the cubic with controls at its thirds.
Cubic LineToCubicThirds(const Line& line);

/// Copies of the outlines of any object, a group's or a compound's members included.
std::vector<Outline> CollectPathCopies(EntityHandle object);

}  // namespace tavrix
