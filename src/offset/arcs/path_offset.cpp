/*
 * Offsets one path. BO_LoopToSource first breaks it into lines and arcs and marks where each
 * original line or cubic ends; ZOQ_OffsetPath then has the offset loops built and supplies the
 * callback that fills their outer corners. The marks let that callback tell a real corner of the
 * path from a seam between arcs fitted to one cubic. The source must therefore keep `elements` and
 * `endsRun` the same length and in the same order.
 */
#include "offset/arcs/path_offset.h"

#include <algorithm>

#include "geometry/convert/arcs_to_curves.h"
#include "tavcore/arc_fit.h"
#include "tavcore/maths.h"

namespace tavrix {
namespace {

constexpr double kCoarsestTolerance = 0.01;
constexpr double kFinestCurveTolerance = 0.001;
constexpr double kCurveToleranceShareOfDistance = 0.1;

/// A source element this short has no direction to speak of.
constexpr double kShortestSourceElement = 1e-6;

/// The joint tolerance within a run, where only the cusp of a cubic makes a corner.
constexpr double kRunJointTolerance = 0.0033;

void AppendRun(const Element& element, double tolerance, SourceElements& source) {
    const Cubic* curve = element.cubic();
    const std::vector<PathNodeRecord> nodes =
        curve ? CubicToArcElements(*curve, tolerance) : std::vector<PathNodeRecord>{{element.end(), {}}};
    Point start = element.start();
    // A piece that is too short is dropped, but the start still moves to its end, so the next
    // piece keeps its true ends. A cubic that gives three arcs adds the marks false, false, true.
    for (const PathNodeRecord& node : nodes) {
        if (!PointsNear(start, node.end, kShortestSourceElement)) {
            source.elements.push_back(node.arc() ? Element(ArcElement::between(start, *node.arc(), node.end))
                                                 : Element(Line{start, node.end}));
            source.endsRun.push_back(false);
        }
        start = node.end;
    }
    // If this element added nothing, this is the mark of the run before, which is already true.
    // Only at the very start can the list still be empty.
    if (!source.endsRun.empty())
        source.endsRun.back() = true;
}

void ZOQ_JointOffset(const OuterCorner& corner, JointKind kind, double tolerance, ElementChain& outline) {
    const double radius = corner.radius();
    // A slight turn gets a plain line whatever the kind. With a radius of 0.5 and a tolerance of
    // 0.005, a turn of 5 degrees gives about 0.0019 and is bridged, while one of 10 degrees gives
    // about 0.0076 and gets a proper joint.
    if (radius * (1 - Dot(corner.tangentIn, corner.tangentOut)) <= tolerance)
        return BZ_LineJoin(corner, outline);
    if (kind == JointKind::Round)
        return BZ_RoundJoin(corner, outline);
    const std::optional<double> length = corner.mitreLength();
    // A mitre that has no length or passes the limit falls through to the plain line.
    if (kind == JointKind::Mitre && length && corner.mitreWithinLimit())
        return BZ_MitreJoin(corner, *length, outline);
    BZ_LineJoin(corner, outline);
}

void JoinCorner(const SourceElements& source, const PathOffset& offset, const OuterCorner& corner,
                ElementChain& outline) {
    const bool open = source.closure == Closure::Open;
    // Caps must be dealt with before the lookup below, where the index 2 * count - 1 would wrap
    // below zero.
    if (open && IsPathEnd(corner, source.elements)) {
        if (offset.cap == CapKind::Butt)
            return BZ_LineJoin(corner, outline);
        return (offset.cap == CapKind::Round ? BZ_RoundJoin : BZ_SquareJoin)(corner, outline);
    }
    // On the way back along an open path, the corners come in reverse.
    const std::size_t count = source.elements.size();
    // With three elements, the corners 3 and 4 of the way back map to the marks 1 and 0. An open
    // path has round joints here whatever `offset.join` says.
    if (source.endsRun[corner.index < count ? corner.index : 2 * count - 2 - corner.index])
        ZOQ_JointOffset(corner, open ? JointKind::Round : offset.join, offset.jointTolerance, outline);
    else
        ZOQ_JointOffset(corner, JointKind::Round, kRunJointTolerance, outline);
}

}  // namespace

double ZOQ_CurveTolerance(double distance) {
    // A tenth of the distance, within limits: 0.05 gives 0.005, 0.5 is held to 0.01 and 0.002 is
    // raised to 0.001.
    return std::clamp(kCurveToleranceShareOfDistance * std::abs(distance), kFinestCurveTolerance,
                      kCoarsestTolerance);
}

double ZOQ_JointTolerance(double distance, double factor) {
    // Unlike the curve tolerance this has no lower limit, so a distance of 0 gives 0.
    return std::min(std::abs(distance * factor), kCoarsestTolerance);
}

SourceElements BO_LoopToSource(const PathRecord& path, Closure closure, double tolerance) {
    SourceElements source;
    source.closure = closure;
    for (const Element& element : path)
        for (const Element& lineOrCubic : BZ_ElementToCubics(element))
            AppendRun(lineOrCubic, tolerance, source);
    return source;
}

GeoResult<LoopSet> ZOQ_OffsetPath(const SourceElements& source, const PathOffset& offset) {
    if (!std::isfinite(offset.distance))
        return GEO_BADARG;
    if (source.elements.empty())
        return LoopSet();
    const CornerJoin join = [&](const OuterCorner& corner, ElementChain& outline) {
        JoinCorner(source, offset, corner, outline);
    };
    // The sign of the distance picks the side of a closed loop only. An open path is outlined
    // there and back, so its sign is dropped.
    GeoResult<LoopSet> loops =
        source.closure == Closure::Closed
            ? BO_ResolveOffsetLoop(source.elements, ChainSense(source.elements), offset.distance,
                                   kArcOffsetGrain, join)
            : BO_CloseOpenOutline(source.elements, -std::abs(offset.distance), kArcOffsetGrain, join);
    if (loops)
        DropMinorLoops(*loops, kSmallestOffsetLoop);
    return loops;
}

}  // namespace tavrix
