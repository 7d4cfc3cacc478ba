#include "interchange/dxf/dxf_paths.h"

#include <cmath>
#include <utility>

#include "tavcore/maths.h"

namespace tavrix {
namespace {

constexpr int kClosedPolyline = 1;
constexpr int kSplineFitted = 4;

/// Arcs and the polylines that arcs meet are joined when their ends are this close on x and on y, in
/// inches, since arc ends are written with few digits.
constexpr double kArcJoinTolerance = 0.001;

bool Meet(Point a, Point b, double tolerance) {
    return EqualWithinTol(a.x, b.x, tolerance) && EqualWithinTol(a.y, b.y, tolerance);
}

bool IsZero(double value) {
    return IsNearlyEqual(value, 0);
}

}  // namespace

std::optional<Arc> BulgeArc(Point from, double bulge, Point to) {
    const double sweep = 4 * std::atan(bulge);
    const double chord = Distance(from, to);
    if (std::abs(sweep) < kNearlyZero || chord < kNearlyZero || !std::isfinite(sweep))
        return std::nullopt;
    // The centre lies on the chord's perpendicular bisector, to the left of the chord for a
    // counter-clockwise arc of less than a half turn; cot(sweep / 2) carries the side and the distance.
    const Point across = LeftNormal(to - from) / chord;
    const Point centre = Midpoint(from, to) + across * (chord / 2 / std::tan(sweep / 2));
    const Arc arc{centre, Distance(centre, from), AngleOf(from - centre), sweep};
    return arc.radius > 0 && std::isfinite(arc.radius) ? std::optional(arc) : std::nullopt;
}

std::optional<bool> DxfPathJoin::join(Point from, Point to, double tolerance) {
    if (!path_)
        return std::nullopt;
    if (single_ != Single::None) {
        const bool meetsStart = Meet(from, path_->start(), tolerance) || Meet(to, path_->start(), tolerance);
        const bool reverse = Meet(to, path_->start(), tolerance);
        single_ = Single::None;
        if (meetsStart) {
            path_ = path_->reversed();
            return reverse;
        }
    }
    if (Meet(from, path_->end(), tolerance) || Meet(to, path_->end(), tolerance))
        return Meet(to, path_->end(), tolerance);
    return std::nullopt;
}

bool DxfPathJoin::start(EntityHandle owner, Point at, Single single) {
    const bool ended = end();
    path_.emplace(at);
    owner_ = owner;
    single_ = single;
    return ended;
}

void DxfPathJoin::append(const Arc& arc) {
    path_->arcTo(arc);
    ++pieces_;
}

bool DxfPathJoin::addLine(EntityHandle owner, Line line) {
    bool stored = endClosedPolyline();
    polylineStarted_ = false;
    if (IsZero(line.start.x - line.end.x) && IsZero(line.start.y - line.end.y))
        return stored;
    if (const std::optional<bool> reverse = join(line.start, line.end, kNearlyZero)) {
        if (*reverse)
            line = line.reversed();
    } else {
        stored = start(owner, line.start, Single::Line) && stored;
    }
    path_->lineTo(line.end);
    ++pieces_;
    return stored;
}

bool DxfPathJoin::addArc(EntityHandle owner, const Arc& arc) {
    bool stored = endClosedPolyline();
    polylineStarted_ = false;
    if (arc.radius <= 0 || IsZero(arc.sweep))
        return stored;
    Arc piece = arc;
    if (const std::optional<bool> reverse = join(arc.at(0), arc.at(1), kArcJoinTolerance)) {
        if (*reverse)
            piece = arc.reversed();
    } else {
        stored = start(owner, arc.at(0), Single::Arc) && stored;
    }
    append(piece);
    return stored;
}

bool DxfPathJoin::endClosedPolyline() {
    return !polylineStarted_ || !polylineClosed_ || end();
}

void DxfPathJoin::closePolyline() {
    if (!path_ || !polylineStarted_ || !polylineClosed_)
        return;
    polylineClosed_ = false;
    const std::optional<Arc> arc =
        IsZero(previousBulge_) ? std::nullopt : BulgeArc(previousVertex_, previousBulge_, firstVertex_);
    // A spline-fitted polyline has no closing side, unless its last one bulges.
    if (arc)
        append(*arc);
    else if (!polylineSplineFitted_ && path_->end() != firstVertex_) {
        path_->lineTo(firstVertex_);
        ++pieces_;
    }
}

bool DxfPathJoin::beginPolyline(int flags) {
    const bool stored = endClosedPolyline();
    polylineStarted_ = false;
    polylineClosed_ = (flags & kClosedPolyline) != 0;
    polylineSplineFitted_ = (flags & kSplineFitted) != 0;
    previousBulge_ = 0;
    return stored;
}

bool DxfPathJoin::addVertex(EntityHandle owner, Point at, double bulge) {
    bool stored = true;
    if (!polylineStarted_) {
        // An open path that ends on a closed polyline's corner would take it in and open it.
        if (polylineClosed_ || !join(at, at, kNearlyZero))
            stored = start(owner, at, Single::None);
        firstVertex_ = at;
        polylineStarted_ = true;
    } else if (const std::optional<Arc> arc =
                   IsZero(previousBulge_) ? std::nullopt : BulgeArc(previousVertex_, previousBulge_, at)) {
        append(*arc);
    } else {
        path_->lineTo(at);
        ++pieces_;
    }
    previousVertex_ = at;
    previousBulge_ = IsZero(bulge) ? 0 : bulge;
    return stored;
}

bool DxfPathJoin::endPolyline() {
    // Whatever starts on a closed one now would run through the outline, turning two shapes into one.
    return endClosedPolyline();
}

bool DxfPathJoin::end() {
    closePolyline();
    std::optional<Outline> path = std::exchange(path_, std::nullopt);
    const int pieces = std::exchange(pieces_, 0);
    single_ = Single::None;
    polylineStarted_ = false;
    if (!path || path->segmentCount() == 0)
        return true;
    // Ends that came back to the start within the tolerance of the joins are made to meet, as the joins
    // were, so that the outline can be cut and filled as a closed one.
    if (pieces > 1 && !path->closed() && Meet(path->end(), path->start(), kArcJoinTolerance))
        path->close(kArcJoinTolerance * 2);
    return Valid(CreateObj(owner_, std::move(*path)));
}

}  // namespace tavrix
