/*
 * Maps points, lines, cubics and whole outlines through one of several distortions, each worked
 * relative to a box. DistortPoint does the mapping, and the code round it decides which points to
 * hand over. Lines are cut where the distortion breaks them; cubics are mapped by their controls
 * and, in DistortCubic but not in the preview, split until they follow the true image within a
 * tolerance. Smoothing of joints is a separate step on an outline.
 */
#include "offset/distort/apply.h"

#include <algorithm>

#include "geometry/angles.h"
#include "tavcore/curve_maths.h"
#include "tavcore/maths.h"
#include "tavcore/messages.h"
#include "tavcore/objects.h"
#include "tavcore/overloaded.h"

namespace tavrix {
namespace {

/// Only so many breaks of one segment are kept.
constexpr std::size_t kMostBreaks = 10;
/// Kinks up to this are smoothed; larger ones are meant as corners.
constexpr double kSmoothKink = kPi / 8;

// The ends of the result are the true images of the source's ends, but between them the curve may
// stray, which is what Misses measures.
GeoResult<Cubic> MapControls(const Cubic& source, const Distortion& distortion, const Box& box) {
    std::array<Point, 4> mapped;
    const std::array<Point, 4> points{source.start, source.control1, source.control2, source.end};
    for (std::size_t i = 0; i < 4; ++i) {
        const GeoResult<Point> point = DistortPoint(points[i], distortion, box);
        if (!point)
            return point.status();
        mapped[i] = *point;
    }
    return Cubic{mapped[0], mapped[1], mapped[2], mapped[3]};
}

/// Where the curve through the mapped controls misses the true image at `t`, or nothing.
GeoResult<bool> Misses(const Cubic& source, const Cubic& image, double t, double tolerance,
                       const Distortion& distortion, const Box& box) {
    // Both curves are read at the same parameter, so a piece of the right shape whose points run
    // ahead or lag along it can count as a miss too.
    const GeoResult<Point> truth = DistortPoint(source.at(t), distortion, box);
    if (!truth)
        return truth.status();
    return !EqualWithinTol(Distance(*truth, image.at(t)), 0, tolerance);
}

/// The image of one cubic is held in 200 points, three more for each split, so it has at most 66 pieces.
constexpr std::size_t kPointCapacity = 200;
constexpr std::size_t kPointsPerSplit = 3;

// Holds what the recursion shares: the finished pieces and the count of splits. The distortion and
// the box are held by reference and must outlive it.
class Refinement {
public:
    Refinement(double t, double tolerance, const Distortion& distortion, const Box& box)
        : t_(t), tolerance_(tolerance), distortion_(distortion), box_(box) {}

    /// Halves are refined first to last, so once the points run out every piece still waiting stays as
    /// it is.
    GeoStatus refine(const Cubic& source, const Cubic& image) {
        // At 64 splits there are 3 * 65 + 1 = 196 points, and three more make 199, so another
        // split is allowed; at 65 the sum is 202 and refining ends. The piece is then kept
        // untested, so the result is marked unrefined even if it would have fitted.
        if (points() + kPointsPerSplit >= kPointCapacity) {
            full_ = true;
            pieces_.push_back(image);
            return GEO_OK;
        }
        std::optional<double> split;
        // With t_ at 0.5 the places tried are 0.5, 0.25 and 0.75. The first that misses is also
        // where the piece is split, and the halves are tested at the same parameters of their own.
        for (const double at : {t_, t_ / 2, (t_ + 1) / 2}) {
            const GeoResult<bool> misses = Misses(source, image, at, tolerance_, distortion_, box_);
            if (!misses)
                return misses.status();
            if (*misses) {
                split = at;
                break;
            }
        }
        if (!split) {
            pieces_.push_back(image);
            return GEO_OK;
        }
        ++splits_;
        const auto [first, second] = SplitBezierAt(source, *split);
        GeoResult<Cubic> firstImage = MapControls(first, distortion_, box_);
        GeoResult<Cubic> secondImage = MapControls(second, distortion_, box_);
        if (!firstImage || !secondImage)
            return (firstImage ? secondImage : firstImage).status();
        // The halves share their mapped split point exactly.
        secondImage->start = firstImage->end;
        // The first half goes wholly into pieces_ before the second, which keeps the pieces in
        // order along the curve.
        if (const GeoStatus status = refine(first, *firstImage); Failed(status))
            return status;
        return refine(second, *secondImage);
    }

    // Moves the pieces out, so the object is done with afterwards. Running out of points still
    // hands them over, with GEO_UNREFINED beside them.
    GeoResult<std::vector<Cubic>> result() && {
        return GeoResult(std::move(pieces_), full_ ? GEO_UNREFINED : GEO_OK);
    }

private:
    /// In the image's point arrays: the pieces so far and those waiting, sharing their ends.
    std::size_t points() const { return kPointsPerSplit * (splits_ + 1) + 1; }

    double t_;
    double tolerance_;
    const Distortion& distortion_;
    const Box& box_;
    std::vector<Cubic> pieces_;
    std::size_t splits_ = 0;
    bool full_ = false;
};

}  // namespace

GeoResult<Point> DistortPoint(Point point, const Distortion& distortion, const Box& box) {
    return std::visit(Overloaded{
                          [&](const DsQuadRecord& record) { return DS_Quadril(point, record, box); },
                          [&](const DsArcRecord& record) { return DS_Arc(point, record, box); },
                          [&](const DsSideRecord& record) { return DS_Side(point, record, box); },
                          [&](const DsSdCurveRecord& record) -> GeoResult<Point> {
                              // Of the distortions, only this one is checked against the box here,
                              // and only across; a point on either edge passes.
                              if (point.x < box.left || point.x > box.right) {
                                  ShowErrorById(Error::PointOutsideEnvelope);
                                  return GEO_BADARG;
                              }
                              return DS_SideCurve(point, record, box);
                          },
                          [&](const DsPerspPlaneRecord& record) { return DS_PerspPlane(point, record, box); },
                          [&](const DsSphereRecord& record) { return DS_Sphere(point, record, box); },
                          [&](const View3DDistortion& view) {
                              return DS_3DViewing(point.x, point.y, 0, view.view, view.matrix, box);
                          },
                          [&](const DsCornerRecord& record) { return DS_Corner(point, record, box); },
                          [&](const CylinderDistortion& cylinder) {
                              return DS_Cylinder(point, cylinder.span, cylinder.view, box);
                          },
                      },
                      distortion);
}

// The last lambda takes whatever has none of its own: DsQuadRecord, DsPerspPlaneRecord and
// View3DDistortion. A new distortion falls there without a compile error, so one that bends lines
// needs its own entry.
LineBreaks LineBreakClass(const Distortion& distortion) {
    return std::visit(Overloaded{
                          [](const DsSideRecord&) { return LineBreaks::AtSideBreaks; },
                          [](const DsCornerRecord&) { return LineBreaks::AtCorner; },
                          [](const DsArcRecord&) { return LineBreaks::Curved; },
                          [](const DsSdCurveRecord&) { return LineBreaks::Curved; },
                          [](const DsSphereRecord&) { return LineBreaks::Curved; },
                          [](const CylinderDistortion&) { return LineBreaks::Curved; },
                          [](const auto&) { return LineBreaks::None; },
                      },
                      distortion);
}

// The share of the way from start to end at which the segment crosses the position. Going from 6
// to 2, position 3 gives (3 - 6) / (2 - 6) = 0.75. The strict test leaves out a crossing at an
// end, and a segment with no extent along the axis, which would divide by zero.
std::optional<double> AddLineBreak(Point start, Point end, double position, int axis) {
    const double from = axis == 0 ? start.x : start.y;
    const double to = axis == 0 ? end.x : end.y;
    if (!(std::min(from, to) < position && position < std::max(from, to)))
        return std::nullopt;
    return (position - from) / (to - from);
}

// Returns the mapped ends with the mapped breaks between them, so at least two points. A
// distortion classed as Curved gets no breaks, and its line comes back as the two ends alone.
GeoResult<std::vector<Point>> DistortLine(const Line& segment, const Distortion& distortion, const Box& box) {
    std::vector<double> breaks;
    const LineBreaks kind = LineBreakClass(distortion);
    if (kind == LineBreaks::AtSideBreaks || kind == LineBreaks::AtCorner) {
        // The breaks are compared in local coordinates, but the shares found there are applied to
        // the segment as it was given.
        const GeoResult<Point> start = WorldToLocal(segment.start, box);
        const GeoResult<Point> end = WorldToLocal(segment.end, box);
        if (!start || !end)
            return (start ? end : start).status();
        const auto add = [&](double position, int axis) {
            if (const auto at = AddLineBreak(*start, *end, position, axis); at && breaks.size() < kMostBreaks)
                breaks.push_back(*at);
        };
        if (const auto* sides = std::get_if<DsSideRecord>(&distortion)) {
            // The breaks are held for the left, right, top and bottom sides.
            if (sides->sides & kBottomSide)
                add(sides->breaks[3], 0);
            if (sides->sides & kRightSide)
                add(sides->breaks[1], 1);
            if (sides->sides & kTopSide)
                add(sides->breaks[2], 0);
            if (sides->sides & kLeftSide)
                add(sides->breaks[0], 1);
        } else {
            add(std::get<DsCornerRecord>(distortion).split, 0);
        }
        // They were added side by side, not in order along the segment. Equal shares both stay, so
        // top and bottom breaks at the same x yield one point twice.
        std::ranges::sort(breaks);
    }
    breaks.insert(breaks.begin(), 0.0);
    breaks.push_back(1.0);
    std::vector<Point> points;
    for (const double at : breaks) {
        // The ends are taken as they are rather than worked out, so that neighbouring segments map
        // the identical joint.
        const Point source = at == 0 ? segment.start : at == 1 ? segment.end : segment.at(at);
        const GeoResult<Point> mapped = DistortPoint(source, distortion, box);
        if (!mapped)
            return mapped.status();
        points.push_back(*mapped);
    }
    return points;
}

GeoResult<std::vector<Cubic>> DistortCubic(const Cubic& source, double t, double tolerance,
                                           const Distortion& distortion, const Box& box) {
    const GeoResult<Cubic> image = MapControls(source, distortion, box);
    if (!image)
        return image.status();
    Refinement refinement(t, tolerance, distortion, box);
    if (const GeoStatus status = refinement.refine(source, *image); Failed(status))
        return status;
    return std::move(refinement).result();
}

GeoResult<Outline> PreviewDistortedPath(const Outline& outline, const Distortion& distortion,
                                        const Box& box) {
    const Outline curves = outline.withoutArcs();
    const GeoResult<Point> start = DistortPoint(curves.start(), distortion, box);
    if (!start)
        return start.status();
    Outline image(*start);
    Point from = curves.start();
    for (const PathNodeRecord& node : curves.nodes().subspan(1)) {
        if (const CurveDataRecord* curve = node.curve()) {
            const GeoResult<Cubic> mapped =
                MapControls({from, curve->control1, curve->control2, node.end}, distortion, box);
            if (!mapped)
                return mapped.status();
            image.curveTo(mapped->control1, mapped->control2, mapped->end);
        } else {
            const GeoResult<std::vector<Point>> points = DistortLine({from, node.end}, distortion, box);
            if (!points)
                return points.status();
            // The first point is the image of `from`, at which the new outline already stands.
            for (const Point point : std::span(*points).subspan(1))
                image.lineTo(point);
        }
        from = node.end;
    }
    return image;
}

// Turns the two handles at a joint onto one line, sharing the kink between them and keeping the
// length of each. With the joint at (0, 0), incoming at (-1, 0) and outgoing one unit away at 10
// degrees, both end on the line at 5 degrees.
JointControls SmoothJoint(Point incoming, Point joint, Point outgoing) {
    // Both vectors point against the direction of travel, so at a smooth joint they have the same
    // direction.
    const Point back = incoming - joint;
    const Point ahead = joint - outgoing;
    // A handle of no length has no direction to turn, and handles already in line have no kink to
    // share; a path that doubles straight back is left alone as well.
    if (LengthSquared(back) <= kNearlyZero * kNearlyZero ||
        LengthSquared(ahead) <= kNearlyZero * kNearlyZero || IsNearlyEqual(Cross(back, ahead), 0))
        return {incoming, outgoing};
    // The difference of the two directions is taken the short way round, across the seam at +-pi too.
    const double kink = BZ_AngleWrapPi(std::atan2(ahead.y, ahead.x) - std::atan2(back.y, back.x));
    // With back at 180 degrees and ahead at -170, the difference of -350 wraps to 10, which is
    // within the limit of 22.5 degrees.
    if (std::abs(kink) > kSmoothKink)
        return {incoming, outgoing};
    const Point turned = joint + Affine::rotation(kink / 2)(back);
    return {turned, joint - Normalized(turned - joint) * Distance(outgoing, joint)};
}

Outline SmoothCurveJoints(const Outline& outline) {
    const Outline curves = outline.withoutArcs();
    std::vector<PathNodeRecord> nodes(curves.nodes().begin(), curves.nodes().end());
    // Starting both at the first node gives the first joint an incoming handle of no length, so
    // SmoothJoint leaves it as it is.
    Point incoming = nodes.front().end;
    Point joint = nodes.front().end;
    for (std::size_t index = 1; index < nodes.size(); ++index) {
        PathNodeRecord& node = nodes[index];
        if (CurveDataRecord* curve = node.curve()) {
            const JointControls smoothed = SmoothJoint(incoming, joint, curve->control1);
            curve->control1 = smoothed.outgoing;
            if (index > 1)
                if (CurveDataRecord* before = nodes[index - 1].curve())
                    before->control2 = smoothed.incoming;
            incoming = curve->control2;
        } else {
            // This is the joint that the next segment starts from, so the handle has no length and
            // a curve that follows a line is not turned.
            incoming = node.end;
        }
        joint = node.end;
    }
    return Outline(nodes);
}

Cubic LineToCubicThirds(const Line& line) {
    return LineAsCubic(line);
}

std::vector<Outline> CollectPathCopies(EntityHandle object) {
    std::vector<Outline> copies;
    ForEachOutline(object, [&](const Outline& outline) { copies.push_back(outline); });
    return copies;
}

}  // namespace tavrix
