#include "geometry/nearest.h"

#include <limits>

#include "geometry/angles.h"
#include "geometry/vectors.h"

namespace tavrix {
namespace {

/// No point of the box is nearer than this, squared.
double BZ_BoxDist2(const Box& box, Point point) {
    return LengthSquared({std::max({box.left - point.x, point.x - box.right, 0.0}),
                          std::max({box.bottom - point.y, point.y - box.top, 0.0})});
}

/// No point of the box is farther than this, squared.
double BZ_BoxFarDist2(const Box& box, Point point) {
    return LengthSquared({std::max(point.x - box.left, box.right - point.x),
                          std::max(point.y - box.bottom, box.top - point.y)});
}

NearestPosition OnElement(std::size_t element, const NearestPoint& nearest) {
    return {{element, nearest.t, nearest.point}, nearest.distance};
}

/// How a search level settles a tie between what it holds and an equally near find.
enum class Tie { KeepHeld, TakeFound };

void Keep(std::optional<NearestPosition>& held, const std::optional<NearestPosition>& found, Tie tie) {
    if (!found)
        return;
    if (!held || found->distance < held->distance ||
        (tie == Tie::TakeFound && found->distance == held->distance))
        held = found;
}

/// Finds the nearest point level by level, and passes over whatever has a box that cannot hold a
/// nearer point than the nearest far corner seen so far.
///
/// Ties follow the order of a search that measures a path's cheap lines before its curves and arcs:
/// a curve or arc just as near as a line or an earlier curve wins, and of equal lines the first. Of
/// equally near loops the first wins; a region's own loops win over its holes and islands and over an
/// earlier region.
class NearestSearch {
public:
    explicit NearestSearch(Point point) : point_(point), status_(IsFinite(point) ? GEO_OK : GEO_BADARG) {}

    std::optional<NearestPosition> search(const PathRecord& path, const LoopNode* loop = nullptr,
                                          const RegionNode* region = nullptr) {
        if (BZ_PathInvalid(path))
            status_ = GEO_BADARG;
        if (Failed(status_) || !inReach(path.box()))
            return {};
        for (const Element& element : path)
            reachSquared_ = std::min(reachSquared_, BZ_BoxFarDist2(element.box(), point_));
        std::optional<NearestPosition> best;
        for (std::size_t index = 0; index < path.size(); ++index) {
            if (!inReach(path[index].box()))
                continue;
            const NearestPoint nearest = BZ_NearestOnElement(point_, path[index]);
            const Tie tie = path[index].kind() == ElementKind::Line ? Tie::KeepHeld : Tie::TakeFound;
            Keep(best, NearestPosition{{index, nearest.t, nearest.point}, nearest.distance, loop, region},
                 tie);
            reachSquared_ = std::min(reachSquared_, nearest.distance * nearest.distance);
        }
        return best;
    }

    std::optional<NearestPosition> search(const Ring<LoopNode>& loops, const RegionNode* region = nullptr) {
        std::optional<NearestPosition> best;
        for (const LoopNode& loop : loops)
            Keep(best, search(loop.path, &loop, region), Tie::KeepHeld);
        return best;
    }

    std::optional<NearestPosition> search(const REGLIST& regions, bool withChildren) {
        std::optional<NearestPosition> best;
        for (const RegionNode& region : regions) {
            if (withChildren)
                Keep(best, search(region.children, true), Tie::KeepHeld);
            Keep(best, search(region.loops, &region), Tie::TakeFound);
        }
        return best;
    }

    /// Nothing found is a failure, except where the caller allows it.
    GeoResult<NearestPosition> result(const std::optional<NearestPosition>& best,
                                      GeoStatus whenNothing = GEO_EMPTY) const {
        if (Failed(status_))
            return status_;
        if (!best)
            return whenNothing;
        return *best;
    }

private:
    bool inReach(const Box& box) const { return BZ_BoxDist2(box, point_) <= reachSquared_; }

    Point point_;
    GeoStatus status_;
    double reachSquared_ = std::numeric_limits<double>::infinity();
};

NearestPosition WalkToNearest(Point point, const PathRecord& path, std::size_t first, std::size_t last,
                              std::size_t index) {
    NearestPoint nearest = BZ_NearestOnElement(point, path[index]);
    if (nearest.t < kEndParameter)
        while (index > first && nearest.t <= kEndParameter)
            nearest = BZ_NearestOnElement(point, path[--index]);
    else
        while (index < last && nearest.t >= 1 - kEndParameter)
            nearest = BZ_NearestOnElement(point, path[++index]);
    return OnElement(index, nearest);
}

/// Appends the side of the hull that a string pulled taut over the sorted points would form.
void AddHullSide(std::span<const Point> sorted, std::vector<Point>& hull) {
    const std::size_t base = hull.size();
    for (Point point : sorted) {
        while (hull.size() >= base + 2 &&
               Cross(hull.back() - hull[hull.size() - 2], point - hull.back()) <= 0)
            hull.pop_back();
        hull.push_back(point);
    }
    hull.pop_back();  // The other side starts with it.
}

}  // namespace

NearestPoint BZ_NearestOnSegment(Point point, const Line& segment) {
    if (PointsMeet(segment.start, segment.end))
        return {segment.end, 1, Distance(point, segment.end)};
    return NearestPointOnSegment(segment, point);
}

NearestPoint BZ_ArcNearestPoint(Point point, const ArcElement& arc) {
    if (PointsMeet(point, arc.centre))
        return {arc.start, 0, arc.radius()};
    const double turn = BZ_ArcTurnOfAngle(arc.startAngle, arc.sweep, AngleOf(point - arc.centre));
    const ArcSector sector = BZ_SectorOfTurn(arc.sweep, turn);
    if (sector == ArcSector::BeforeStart)
        return {arc.start, 0, Distance(point, arc.start)};
    if (sector == ArcSector::BeyondEnd)
        return {arc.end, 1, Distance(point, arc.end)};
    const Point foot = PointTowards(arc.centre, point, arc.radius());
    return {foot, BZ_ArcParamOfTurn(arc.sweep, turn), Distance(point, foot)};
}

ArcMiddle::ArcMiddle(const ArcElement& arc) : arc_(arc) {
    // Half the middle's turn, short by far more than the rounding of the angles, of the direction of the
    // middle and of the products that measure the point against it.
    constexpr double kAngleSlack = 1e-9;
    const double half = std::abs(arc.sweep) * (0.5 - kEndParameter) - kAngleSlack;
    if (!(half > 0 && std::abs(arc.sweep) <= kTwoPi))
        return;
    const double middle = arc.startAngle + arc.sweep / 2;
    direction_ = {std::cos(middle), std::sin(middle)};
    // Up to a radian, the sine's series cut after its second term falls short of it and the cosine's cut
    // after its third exceeds it, which only narrows the middle, by a hundredth of the fifth power.
    constexpr double kSeriesReach = 1;
    const double square = half * half;
    sine_ = half <= kSeriesReach ? half * (1 - square / 6) : std::sin(half);
    cosine_ = half <= kSeriesReach ? 1 - square / 2 * (1 - square / 12) : std::cos(half);
}

std::optional<double> ArcMiddle::distance(Point point) const {
    if (!(sine_ > 0) || PointsMeet(point, arc_.centre))
        return std::nullopt;
    // The point's angle from the middle lies short of the half turn where the sine of their difference,
    // times the point's distance from the centre, is positive.
    const Point offset = point - arc_.centre;
    if (!(Dot(offset, direction_) * sine_ - std::abs(Cross(offset, direction_)) * cosine_ > 0))
        return std::nullopt;
    return Distance(point, PointTowards(arc_.centre, point, arc_.radius()));
}

NearestPoint BZ_NearestOnCurve(Point point, const Cubic& curve) {
    return NearestPointOnBezier(curve, point);
}

NearestPoint BZ_NearestOnElement(Point point, const Element& element) {
    if (const Cubic* curve = element.cubic())
        return BZ_NearestOnCurve(point, *curve);
    if (const ArcElement* arc = element.arc())
        return BZ_ArcNearestPoint(point, *arc);
    return BZ_NearestOnSegment(point, *element.line());
}

GeoResult<NearestPosition> BZ_NearestOnPolyline(Point point, std::span<const Point> polyline) {
    return BZ_NearestOnPath(point, PathRecord::polyline(polyline));
}

NearestPosition BZ_NearestOnElementRun(Point point, const PathRecord& path, std::size_t first,
                                       std::size_t last, std::optional<std::size_t> walkFrom) {
    if (walkFrom)
        return WalkToNearest(point, path, first, last, *walkFrom);
    NearestPosition best = OnElement(first, BZ_NearestOnElement(point, path[first]));
    for (std::size_t index = first + 1; index <= last; ++index)
        if (const NearestPoint nearest = BZ_NearestOnElement(point, path[index]);
            nearest.distance < best.distance)
            best = OnElement(index, nearest);
    return best;
}

GeoResult<NearestPosition> BZ_NearestOnPath(Point point, const PathRecord& path) {
    NearestSearch search(point);
    return search.result(search.search(path));
}

GeoResult<NearestPosition> BO_NearestOnLoops(Point point, const Ring<LoopNode>& loops) {
    NearestSearch search(point);
    return search.result(search.search(loops));
}

GeoResult<NearestPosition> BO_NearestInRegions(Point point, const REGLIST& regions) {
    NearestSearch search(point);
    return search.result(search.search(regions, false));
}

GeoResult<NearestPosition> BO_NearestInRegionTree(Point point, const REGLIST& regions) {
    NearestSearch search(point);
    const GeoStatus whenNothing = regions.empty() ? GEO_OK : GEO_EMPTY;
    return search.result(search.search(regions, true), whenNothing);
}

std::vector<Point> BZ_PointHull(std::span<const Point> points) {
    std::vector<Point> sorted(points.begin(), points.end());
    std::erase_if(sorted, [](Point point) { return !IsFinite(point); });
    std::ranges::sort(sorted, {}, [](Point point) { return std::pair(point.y, point.x); });
    sorted.erase(std::unique(sorted.begin(), sorted.end(), PointsMeet), sorted.end());
    if (sorted.size() <= 2)
        return sorted;
    std::vector<Point> hull;
    AddHullSide(sorted, hull);
    std::ranges::reverse(sorted);
    AddHullSide(sorted, hull);
    return hull;
}

std::vector<Point> BZ_ControlHull(const Cubic& curve) {
    return BZ_PointHull(std::array{curve.start, curve.control1, curve.control2, curve.end});
}

}  // namespace tavrix
