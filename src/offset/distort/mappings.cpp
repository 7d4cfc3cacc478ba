/*
 * Maps single points of a box through the envelope and projection formulas. Most mappings turn the
 * point into unit coordinates with `WorldToLocal`, bend it there and return through
 * `LocalToWorld`; the sphere, cylinder, corner and 3D views work in drawing coordinates, and the
 * last three end in `Project`. Side curves are read by `CurvePt`, which uses `FastCubicLineRoot`
 * when a position means a level on an axis rather than a parameter. `InitPerspective` has to fill
 * a perspective record before `DS_PerspPlane` reads it. Failures travel back as statuses.
 */
#include "offset/distort/mappings.h"

#include <algorithm>

#include "tavcore/maths.h"
#include "tavcore/trace.h"

namespace tavrix {
namespace {

// Newton either settles within this many steps or the search gives up with `kNoRoot`.
constexpr int kNewtonSteps = 16;
/// From this Newton step on, an iterate this far off the span ends the search.
constexpr int kStepsBeforeBounds = 5;
constexpr double kIterateHigh = 1.3;
constexpr double kIterateLow = -0.3;
constexpr double kFlatDerivative = 1e-8;
// Measured in the curve's parameter, not in drawing units.
constexpr double kRootTolerance = 1e-4;
/// Opposite sides of a perspective plane that differ by less than this are parallel.
constexpr double kEqualSides = 0.01;
constexpr double kNearScaleGrowth = 4;

// The mappings divide by the box's width and height, so they turn such boxes away first.
bool FlatBox(const Box& box) {
    return box.empty() || IsNearlyEqual(box.left, box.right) || IsNearlyEqual(box.bottom, box.top);
}

// Rises in a straight line from 0 at 0 to `amount` at `peak` and falls back to 0 at 1. With a peak
// of 0.5 and an amount of 0.2, position 0.25 gives 0.1. The peak is answered separately because
// for a peak at 1 `LineMap` would get a range of no length and return half the amount.
double Tent(double at, double peak, double amount) {
    if (IsNearlyEqual(at, peak))
        return amount;
    return at < peak ? LineMap(0, at, peak, 0, amount) : LineMap(peak, at, 1, amount, 0);
}

/// The world point that a projection sees through the picture plane at `depth` from the eye.
GeoResult<Point> Project(Point point, double z, Point eye, double depth) {
    // A point at the eye's depth has no image, and the factor below would divide by zero.
    // Otherwise the offset from the eye is scaled: z = 0 leaves the point where it is, and a z of
    // half the depth doubles its distance from the eye.
    if (IsNearlyEqual(depth, z)) {
        DebugPrintf("viewing ray parallel to the projection plane\n");
        return GEO_BADARG;
    }
    return eye + (point - eye) * (depth / (depth - z));
}

// Runs to the second point of the list, not the last. A single point stands for the whole side.
// The list must not be empty.
Point StraightSide(std::span<const Point> points, double position) {
    return Lerp(points.front(), points.size() > 1 ? points[1] : points.front(), position);
}

GeoResult<Point> SidePoint(const DsSdCurveRecord& record, std::size_t side, unsigned bit, int type,
                           double at) {
    const std::vector<Point>& curve = record.curves[side];
    // Tested before the side's bit, so even a side that is not bent needs at least one point.
    if (curve.empty())
        return GEO_EMPTY;
    if (!(record.sides & bit))
        return StraightSide(curve, at);
    return CurvePt(curve, record.byParameter, type, at);
}

}  // namespace

// Nothing is clamped: with a left edge of 10 and a width of 20, x = 15 gives 0.25 and x = 40 gives
// 1.5.
GeoResult<Point> WorldToLocal(Point world, const Box& box) {
    if (FlatBox(box))
        return GeoStatus::HF_NOTHING;
    return Point{(world.x - box.left) / box.width(), (world.y - box.bottom) / box.height()};
}

// The inverse of `WorldToLocal`. It divides by nothing, so it also takes a flat box.
Point LocalToWorld(Point unit, const Box& box) {
    return {box.left + unit.x * box.width(), box.bottom + unit.y * box.height()};
}

double LineMap(double x0, double x, double x1, double y0, double y1) {
    // A range of no length has no slope, so the middle of the target range is returned. Outside
    // the range the line simply continues.
    if (IsNearlyEqual(x1, x0))
        return y0 + 0.5 * (y1 - y0);
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

double FctSubDivideLine(double a, double b, double t) {
    return a + (b - a) * t;
}

// De Casteljau's scheme on one coordinate: three rounds of interpolation reduce four values to
// one. For 0, 0, 1, 1 at 0.5 the rounds give 0, 0.5, 1, then 0.25, 0.75, then 0.5.
double evaluateFuncBez(double p0, double p1, double p2, double p3, double t) {
    const double p01 = FctSubDivideLine(p0, p1, t);
    const double p12 = FctSubDivideLine(p1, p2, t);
    const double p23 = FctSubDivideLine(p2, p3, t);
    return FctSubDivideLine(FctSubDivideLine(p01, p12, t), FctSubDivideLine(p12, p23, t), t);
}

// Intersects the curve with the line a*x + b*y + c = 0 by Newton's method from the middle of the
// span. It reports at most one crossing, the one the iteration settles on. An empty optional means
// that it settled outside the span; `kNoRoot` means that it did not settle or met a flat slope.
GeoResult<std::optional<Point>> FastCubicLineRoot(const CubicPolynomial& curve, double a, double b, double c,
                                                  double tolerance) {
    const auto along = [&](Point coefficient) { return a * coefficient.x + b * coefficient.y; };
    // Putting the curve into the line's equation leaves one cubic in t; the line's constant joins
    // only the last coefficient.
    const std::array<double, 4> f{along(curve.a), along(curve.b), along(curve.c), along(curve.d) + c};
    double t = 0.5;
    for (int step = 0; step < kNewtonSteps; ++step) {
        const double value = ((f[0] * t + f[1]) * t + f[2]) * t + f[3];
        const double slope = (3 * f[0] * t + 2 * f[1]) * t + f[2];
        // Comes before the division by the slope. A root at which the curve runs parallel to the
        // line therefore ends here too.
        if (std::abs(slope) <= kFlatDerivative)
            return kNoRoot;
        const double next = t - value / slope;
        // Early steps may overshoot and come back, so the bounds apply only from step 5 on.
        if (step >= kStepsBeforeBounds && (next > kIterateHigh || next < kIterateLow))
            return kNoRoot;
        if (std::abs(t - next) <= tolerance) {
            // A root just past an end counts as that end: with a tolerance of 1e-4, 1.00005 is
            // clamped to 1.
            if (next > -tolerance && next < 1 + tolerance)
                return std::optional(curve.at(std::clamp(next, 0.0, 1.0)));
            return std::optional<Point>();
        }
        t = next;
    }
    return kNoRoot;
}

// Reads a chain of cubics that share their end points, so n spans take 3n + 1 points: 7 points
// make two spans, and an eighth is ignored. `position` is clamped to 0..1 and is either a
// parameter along the chain or a fraction of the way between its ends on one axis, x for type 1
// and y for other types.
GeoResult<Point> CurvePt(std::span<const Point> points, bool byParameter, int type, double position) {
    // The size test also keeps the unsigned subtraction from wrapping for an empty list.
    const std::size_t spans = points.size() >= 4 ? (points.size() - 1) / 3 : 0;
    if (spans < 1)
        return GEO_BADARG;
    const auto span = [&](std::size_t index) {
        const std::size_t first = 3 * index;
        return Cubic{points[first], points[first + 1], points[first + 2], points[first + 3]};
    };
    if (byParameter) {
        // Each span gets an equal share of the range whatever its length. With two spans, 0.75
        // scales to 1.5, which is span 1 at t = 0.5. Position 1 scales to 2, and the limit on the
        // index turns that into the end of span 1.
        const double scaled = std::clamp(position, 0.0, 1.0) * static_cast<double>(spans);
        const std::size_t index = std::min(static_cast<std::size_t>(scaled), spans - 1);
        const double t = std::min(1.0, scaled - static_cast<double>(index));
        const Cubic curve = span(index);
        return Point{evaluateFuncBez(curve.start.x, curve.control1.x, curve.control2.x, curve.end.x, t),
                     evaluateFuncBez(curve.start.y, curve.control1.y, curve.control2.y, curve.end.y, t)};
    }
    const bool alongX = type == 1;
    const auto coordinate = [&](Point p) { return alongX ? p.x : p.y; };
    const double first = coordinate(points.front());
    const double last = coordinate(points[3 * spans]);
    const double level = first + std::clamp(position, 0.0, 1.0) * (last - first);
    // Beyond the curve's ends, or where no span reaches the level, the nearest end stands in.
    std::size_t index = 0;
    // Looks for the first span whose end reaches the level, in the direction in which the chain
    // runs. With span ends at 20, 60 and 100 and a start of 0, position 0.25 gives level 25 and
    // picks the second span.
    while (index < spans &&
           (last >= first ? coordinate(span(index).end) < level : coordinate(span(index).end) > level))
        ++index;
    // The level can round to just past the last end, and then no span reaches it.
    if (index == spans)
        return points[3 * spans];
    // The line is x = level or y = level, written as a*x + b*y + c = 0.
    GeoResult<std::optional<Point>> root = FastCubicLineRoot(BezierToPolynomial(span(index)), alongX ? 1 : 0,
                                                             alongX ? 0 : 1, -level, kRootTolerance);
    if (!root)
        return root.status();
    if (!*root)
        return std::abs(level - first) <= std::abs(level - last) ? span(index).start : span(index).end;
    return **root;
}

// Bends the box into a ring sector: v chooses the radius and u the angle. `start` and `sweep` are
// fractions of a turn, counted clockwise from the left of the centre. With a start of 0 and a
// sweep of 0.5, u = 0 lies left of the centre, 0.5 above it and 1 right of it.
GeoResult<Point> DS_Arc(Point point, const DsArcRecord& record, const Box& box) {
    const GeoResult<Point> unit = WorldToLocal(point, box);
    if (!unit)
        return unit;
    const Point centre = LocalToWorld(record.centre, box);
    // The bottom of the box goes to the smaller radius, whichever of the two fields holds it.
    const double inner = std::min(record.r1, record.r2);
    const double outer = std::max(record.r1, record.r2);
    // Radii scale by the height on both axes, so the arcs stay circular in a box that is not
    // square.
    const double distance = box.height() * (inner + (outer - inner) * unit->y);
    const double angle = -2 * kPi * (record.start + record.sweep * unit->x);
    return Point{centre.x - distance * std::cos(angle), centre.y - distance * std::sin(angle)};
}

GeoResult<Point> DS_Quadril(Point point, const DsQuadRecord& record, const Box& box) {
    const GeoResult<Point> unit = WorldToLocal(point, box);
    if (!unit)
        return unit;
    // The corners are in unit coordinates, counter-clockwise from the bottom left, so the top edge
    // is walked from p3 to p2. With p3 at (0.25, 1) and p0 at (0, 0), the middle of the left side
    // moves to (0.125, 0.5).
    const auto& [p0, p1, p2, p3] = record.corners;
    const Point bottom = p0 + (p1 - p0) * unit->x;
    const Point top = p3 + (p2 - p3) * unit->x;
    return LocalToWorld(bottom + (top - bottom) * unit->y, box);
}

GeoResult<Point> DS_Side(Point point, const DsSideRecord& record, const Box& box) {
    const GeoResult<Point> unit = WorldToLocal(point, box);
    if (!unit)
        return unit;
    const auto [u, v] = *unit;
    // Positive amounts push a side into the box, and a side whose bit is clear stays straight.
    const auto bent = [&](unsigned bit, std::size_t side, double at) {
        return (record.sides & bit) ? Tent(at, record.breaks[side], record.amounts[side]) : 0.0;
    };
    // The arrays are ordered left, right, top, bottom, unlike the curves of `DS_SideCurve`. With a
    // top amount of 0.2 at break 0.5, the top lies at 0.8 for u = 0.5 and at 0.9 for u = 0.25.
    const double bottom = bent(kBottomSide, 3, u);
    const double top = 1 - bent(kTopSide, 2, u);
    const double left = bent(kLeftSide, 0, v);
    const double right = 1 - bent(kRightSide, 1, v);
    return LocalToWorld({(1 - u) * left + u * right, (1 - v) * bottom + v * top}, box);
}

// Blends four boundary curves into a Coons patch. The curves are ordered bottom, right, top, left.
// Bottom and top must run from left to right, the other two from bottom to top, and their ends
// should meet for the patch to follow its boundary.
GeoResult<Point> DS_SideCurve(Point point, const DsSdCurveRecord& record, const Box& box) {
    const GeoResult<Point> unit = WorldToLocal(point, box);
    if (!unit)
        return unit;
    const auto [u, v] = *unit;
    const GeoResult<Point> bottom = SidePoint(record, 0, kBottomSide, 1, u);
    const GeoResult<Point> right = SidePoint(record, 1, kRightSide, 2, v);
    const GeoResult<Point> top = SidePoint(record, 2, kTopSide, 1, u);
    const GeoResult<Point> left = SidePoint(record, 3, kLeftSide, 2, v);
    for (const GeoResult<Point>* side : {&bottom, &right, &top, &left})
        if (!*side)
            return side->status();
    // Neither list is empty here, as `SidePoint` would have failed above.
    const std::vector<Point>& b = record.curves[0];
    const std::vector<Point>& t = record.curves[2];
    // The corners are the curves' own ends, even of a side that is cleared and runs straight to its second
    // point.
    const Point corners =
        (b.front() + (b.back() - b.front()) * u) * (1 - v) + (t.front() + (t.back() - t.front()) * u) * v;
    // The two blends each contain the corners, so their bilinear part is taken off once. On the
    // bottom edge the left and right terms then cancel against it and the bottom curve remains.
    return LocalToWorld(*bottom * (1 - v) + *top * v + *left * (1 - u) + *right * u - corners, box);
}

// Derives the flags, factors and near sides from the corners and `strength`. The flags are reset
// and set before the checks that can fail, so after a failure they may have changed while the
// factors have not.
GeoStatus InitPerspective(DsPerspPlaneRecord& record) {
    const auto& [bottomLeft, bottomRight, topRight, topLeft] = record.corners;
    const double left = std::abs(topLeft.y - bottomLeft.y);
    const double right = std::abs(topRight.y - bottomRight.y);
    const double top = std::abs(topLeft.x - topRight.x);
    const double bottom = std::abs(bottomLeft.x - bottomRight.x);
    record.flags = 0;

    struct Axis {
        double k = 1;
        double nearScale = 1;
        double farScale = 1;
    };
    const auto axis = [&](double first, double second, unsigned firstLonger,
                          unsigned secondLonger) -> GeoResult<Axis> {
        if (EqualWithinTol(first, second, kEqualSides))
            return Axis{};
        record.flags |= first > second ? firstLonger : secondLonger;
        const double longer = std::max(first, second);
        if (IsNearlyEqual(longer, 0) || IsNearlyEqual(std::abs(record.strength), 0))
            return GeoStatus::HF_NOTHING;
        // With sides of 1 and 0.5 and a strength of 0.5, the share is 0.5, k becomes 2 and the
        // near scale 3.
        const double share = std::abs(first - second) / longer;
        return Axis{share / std::abs(record.strength) + 1, 1 + kNearScaleGrowth * share, 1};
    };
    const GeoResult<Axis> horizontal =
        axis(left, right, DsPerspPlaneRecord::kLeftLonger, DsPerspPlaneRecord::kRightLonger);
    if (!horizontal)
        return horizontal.status();
    const GeoResult<Axis> vertical =
        axis(top, bottom, DsPerspPlaneRecord::kTopLonger, DsPerspPlaneRecord::kBottomLonger);
    if (!vertical)
        return vertical.status();
    record.kH = horizontal->k;
    record.hNearScale = horizontal->nearScale;
    record.hFarScale = horizontal->farScale;
    record.kV = vertical->k;
    record.vNearScale = vertical->nearScale;
    record.vFarScale = vertical->farScale;
    // The longer side is the near one. When the sides are equal this gives 1, which has no effect
    // because no flag is set for the axis.
    record.nearH = (record.flags & DsPerspPlaneRecord::kLeftLonger) ? 0 : 1;
    record.nearV = (record.flags & DsPerspPlaneRecord::kBottomLonger) ? 0 : 1;
    // The strength has been used up in `kH` and `kV`. A second call on the same record would
    // derive them from 0.5 unless the caller sets it again.
    record.strength = 0.5;
    return GEO_OK;
}

// Foreshortens along one axis and narrows the other to match. If flags are set for both axes, only
// the horizontal one is applied; it reads just the y of the corners, and the vertical one just the
// x.
GeoResult<Point> DS_PerspPlane(Point point, const DsPerspPlaneRecord& record, const Box& box) {
    using enum DsPerspPlaneRecord::Longer;
    const bool horizontal = record.flags & (kLeftLonger | kRightLonger);
    const bool vertical = record.flags & (kTopLonger | kBottomLonger);
    const GeoResult<Point> unit = WorldToLocal(point, box);
    if (!unit)
        return unit;
    if (!horizontal && !vertical)
        return point;
    // The far side is the one opposite the near side, so the scale runs from near to far across the box.
    const auto foreshorten = [](double at, int nearSide, double nearScale, double farScale, double k) {
        const double s = nearSide;
        if (IsNearlyEqual(at, s))
            return at;
        const double e = 1 - s;
        const double g = nearScale + (farScale - nearScale) * (at - s) / (e - s);
        const double spread = farScale * farScale - nearScale * nearScale;
        // The factor is k at the near side and 1 at the far side, so both sides stay put and only
        // what lies between moves. For near side 0, scales 3 and 1 and k = 2, position 0.5 has g =
        // 2, a factor of 1.375 and lands at 0.6875.
        const double q =
            IsNearlyEqual(spread, 0) ? 1 : k + (1 - k) * (g * g - nearScale * nearScale) / spread;
        return s + (at - s) * q;
    };
    const auto& [bl, br, tr, tl] = record.corners;
    const auto [u, v] = *unit;
    if (horizontal) {
        const double mappedU = foreshorten(u, record.nearH, record.hNearScale, record.hFarScale, record.kH);
        const double mappedV =
            (1 - v) * (bl.y + mappedU * (br.y - bl.y)) + v * (tl.y + mappedU * (tr.y - tl.y));
        return LocalToWorld({mappedU, mappedV}, box);
    }
    const double mappedV = foreshorten(v, record.nearV, record.vNearScale, record.vFarScale, record.kV);
    const double mappedU = (1 - u) * (bl.x + mappedV * (tl.x - bl.x)) + u * (br.x + mappedV * (tr.x - br.x));
    return LocalToWorld({mappedU, mappedV}, box);
}

// Folds the box along a vertical line and projects the fold. A flat box gives `GEO_BADARG` here,
// not `HF_NOTHING` as in the other mappings.
GeoResult<Point> DS_Corner(Point point, const DsCornerRecord& record, const Box& box) {
    if (FlatBox(box) || IsNearlyEqual(record.split, 1))
        return GEO_BADARG;
    const Point eye = LocalToWorld(record.eye, box);
    const double depth = record.depth * box.width();
    const double s = record.split;
    // Brings the split to the middle of the box. The branch keeps the divisor at 0.5 or more. With
    // a width of 100 and a split of 0.75, x = 75 goes to 50 and x = 100 to about 66.7.
    const double f = s >= 0.5 ? box.left + 0.5 * (point.x - box.left) / s
                              : box.right - 0.5 * (box.right - point.x) / (1 - s);
    // The height of the fold is the distance to the nearer side, so it is greatest in the middle.
    const double g = f <= (box.left + box.right) / 2 ? f - box.left : box.right - f;
    return Project({f, point.y}, g, eye, depth);
}

GeoResult<Point> DS_Sphere(Point point, const DsSphereRecord& record, const Box& box) {
    if (FlatBox(box))
        return GeoStatus::HF_NOTHING;
    // The angles are centred on a quarter turn and grow from right to left, as the cosine falls,
    // so left stays left. The sphere's centre and radius are in drawing units, and its depth is
    // dropped, not projected.
    const double theta = record.spanH * (box.right - point.x) / box.width() + (kPi - record.spanH) / 2;
    const double phi = record.spanV * (box.top - point.y) / box.height() + (kPi - record.spanV) / 2;
    return Point{record.centre.x + record.radius * std::cos(theta) * std::sin(phi),
                 record.centre.y + record.radius * std::cos(phi)};
}

GeoResult<Point> Project_Cylind(double x, double y, double z, Point eye, double depth) {
    return Project({x, y}, z, eye, depth);
}

GeoResult<Point> DS_Cylinder(Point point, double span, const ViewParams& view, const Box& box) {
    if (FlatBox(box))
        return GeoStatus::HF_NOTHING;
    const double start = (kPi - span) / 2;
    // The left edge gets the larger angle. With a span of pi the edges keep their x at height 0,
    // and the middle rises by the radius, half the box's width.
    const double angle = LineMap(box.left, point.x, box.right, start + span, start);
    const double radius = box.width() / 2;
    const Point eye = LocalToWorld(view.eye, box);
    const double depth = view.depth * std::max(box.width(), box.height());
    return Project_Cylind(box.right + radius * (std::cos(angle) - 1), point.y, radius * std::sin(angle), eye,
                          depth);
}

// The point is a row vector multiplied from the left, so the translation sits in the matrix's last
// row. Coordinates are in drawing units, not unit ones.
GeoResult<Point> DS_3DViewing(double x, double y, double z, const ViewParams& view, const ViewMatrix& m,
                              const Box& box) {
    if (FlatBox(box))
        return GeoStatus::HF_NOTHING;
    const Point eye = LocalToWorld(view.eye, box);
    const double depth = view.depth * std::max(box.width(), box.height());
    const auto column = [&](std::size_t c) { return x * m[0][c] + y * m[1][c] + z * m[2][c] + m[3][c]; };
    const double w = column(3);
    // The division by w comes before the projection, so a w of zero has to be refused here.
    // Matrices from `SetMatrix` give w = 1.
    if (IsNearlyEqual(w, 0))
        return GEO_BADARG;
    return Project({column(0) / w, column(1) / w}, column(2) / w, eye, depth);
}

// Rotates about x by `alpha`, then y by `beta`, then z by `gamma`, all in radians.
ViewMatrix SetMatrix(double alpha, double beta, double gamma, double tx, double ty, double tz) {
    const double ca = std::cos(alpha), sa = std::sin(alpha);
    const double cb = std::cos(beta), sb = std::sin(beta);
    const double cg = std::cos(gamma), sg = std::sin(gamma);
    ViewMatrix m{{{cb * cg, cb * sg, -sb, 0},
                  {cg * sb * sa - sg * ca, sg * sb * sa + cg * ca, cb * sa, 0},
                  {cg * sb * ca + sg * sa, sg * sb * ca - cg * sa, cb * ca, 0},
                  {0, 0, 0, 1}}};
    const std::array<double, 3> t{tx, ty, tz};
    // This row makes the result (p + t) * R - t, so the point -t stays fixed. With tx = -10 and
    // gamma a quarter turn, (10, 0) stays and (11, 0) goes to (10, 1).
    for (std::size_t c = 0; c < 3; ++c)
        m[3][c] = t[0] * m[0][c] + t[1] * m[1][c] + t[2] * m[2][c] - t[c];
    return m;
}

}  // namespace tavrix
