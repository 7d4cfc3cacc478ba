// Envelope mappings: each moves a point of an object, given the object's box, into a bent, curved or
// projected version of that box. Most read their records in unit box coordinates, (0, 0) at the box's
// bottom left and (1, 1) at its top right. A flat box cannot be mapped and gives `HF_NOTHING`.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "geometry/status.h"
#include "tavcore/box.h"
#include "tavcore/curve_maths.h"

namespace tavrix {

/// Sides of the box, as bits.
enum DistortSide : unsigned { kBottomSide = 1, kRightSide = 2, kTopSide = 4, kLeftSide = 8 };

/// Lines of the object become circles about the centre; its width runs clockwise round them.
struct DsArcRecord {
    Point centre;   ///< Unit.
    double r1 = 0;  ///< Of the height.
    double r2 = 0;
    double start = 0;  ///< Turns.
    double sweep = 0;
};

/// The box's corners go to these, bottom left, bottom right, top right, top left (unit).
struct DsQuadRecord {
    std::array<Point, 4> corners;
};

/// Sides bent into a tent that peaks at a break position along the side.
struct DsSideRecord {
    unsigned sides = 0;
    /// For the left, right, top and bottom sides in that order (unit, along the side).
    std::array<double, 4> breaks{};
    /// The same sides' bends (unit, inwards from the side).
    std::array<double, 4> amounts{};
};

/// Sides that follow chains of cubic spans (3k + 1 points, unit), blended into a patch.
struct DsSdCurveRecord {
    unsigned sides = 0;
    bool byParameter = false;  ///< A point goes to the spans by parameter, not by position along the side.
    /// For the bottom, right, top and left sides in that order.
    std::array<std::vector<Point>, 4> curves;
};

/// The box tilted away from the viewer along one axis.
struct DsPerspPlaneRecord {
    enum Longer : unsigned { kTopLonger = 1, kLeftLonger = 2, kBottomLonger = 4, kRightLonger = 8 };
    unsigned flags = 0;
    /// Bottom left, bottom right, top right, top left (unit).
    std::array<Point, 4> corners;
    int nearH = 0;
    int nearV = 0;
    double strength = 0.5;
    double kH = 1;
    double kV = 1;
    double hNearScale = 1;
    double hFarScale = 1;
    double vFarScale = 1;
    double vNearScale = 1;
};

/// Two walls meeting at a corner, seen from an eye point.
struct DsCornerRecord {
    Point eye;           ///< Unit.
    double depth = 1;    ///< Times the width.
    double split = 0.5;  ///< Where the corner lies, of the width.
};

/// The box wrapped round a sphere.
struct DsSphereRecord {
    Point centre;  ///< World.
    double radius = 1;
    double spanH = 0;  ///< Radians.
    double spanV = 0;
};

/// Where a projection is seen from.
struct ViewParams {
    Point eye;         ///< Unit.
    double depth = 1;  ///< Times the larger side of the box.
};

/// Applied to row vectors (x, y, z, 1).
using ViewMatrix = std::array<std::array<double, 4>, 4>;

GeoResult<Point> WorldToLocal(Point world, const Box& box);
Point LocalToWorld(Point unit, const Box& box);
/// y0 + (y1 - y0)(x - x0)/(x1 - x0); their mean when x0 and x1 all but coincide.
double LineMap(double x0, double x, double x1, double y0, double y1);
double FctSubDivideLine(double a, double b, double t);
double evaluateFuncBez(double p0, double p1, double p2, double p3, double t);
/// What the search for a side curve's point gives when Newton's method does not converge.
inline constexpr GeoStatus kNoRoot = static_cast<GeoStatus>(-7);

/// Where a cubic meets the line a x + b y + c = 0, by Newton's method from its middle. Nothing when the root
/// lies off the span; `kNoRoot` when it does not converge.
GeoResult<std::optional<Point>> FastCubicLineRoot(const CubicPolynomial& curve, double a, double b, double c,
                                                  double tolerance);
/// The point of a side curve at `position`: by parameter, or where a level (type 1: vertical line, type 2:
/// horizontal line) at that share of the curve's extent meets it. Positions beyond the curve's ends take the
/// nearest end.
GeoResult<Point> CurvePt(std::span<const Point> points, bool byParameter, int type, double position);

GeoResult<Point> DS_Arc(Point point, const DsArcRecord& record, const Box& box);
GeoResult<Point> DS_Quadril(Point point, const DsQuadRecord& record, const Box& box);
GeoResult<Point> DS_Side(Point point, const DsSideRecord& record, const Box& box);
GeoResult<Point> DS_SideCurve(Point point, const DsSdCurveRecord& record, const Box& box);
/// `HF_NOTHING` for a degenerate side or no strength. Leaves the strength at 0.5.
GeoStatus InitPerspective(DsPerspPlaneRecord& record);
GeoResult<Point> DS_PerspPlane(Point point, const DsPerspPlaneRecord& record, const Box& box);
/// `GEO_BADARG` when the viewing ray is parallel to the picture, or for a corner at the box's right side.
GeoResult<Point> DS_Corner(Point point, const DsCornerRecord& record, const Box& box);
GeoResult<Point> DS_Sphere(Point point, const DsSphereRecord& record, const Box& box);
GeoResult<Point> Project_Cylind(double x, double y, double z, Point eye, double depth);
GeoResult<Point> DS_Cylinder(Point point, double span, const ViewParams& view, const Box& box);
GeoResult<Point> DS_3DViewing(double x, double y, double z, const ViewParams& view, const ViewMatrix& matrix,
                              const Box& box);
/// Turns by the three angles about the x, y and z axes, about the point -t.
ViewMatrix SetMatrix(double alpha, double beta, double gamma, double tx, double ty, double tz);

}  // namespace tavrix
