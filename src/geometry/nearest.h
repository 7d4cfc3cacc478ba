// The point of an element, a path or a region tree that is nearest to a given point.
// All distances are plain distances in inches, not squared ones.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "geometry/regions.h"
#include "tavcore/curve_maths.h"

namespace tavrix {

/// A segment too short to have a direction answers with its end.
NearestPoint BZ_NearestOnSegment(Point point, const Line& segment);

/// The centre is answered with the arc's start.
NearestPoint BZ_ArcNearestPoint(Point point, const ArcElement& arc);

/// The middle of an arc's sector, short of each end by more than the share of the arc within which the walk
/// of `BZ_NearestOnElementRun` moves on to a neighbour. A point that lies within it is nearest to the arc at
/// the foot of the radius through it, which two products of vectors show with no angle worked out: many
/// points measured against one arc are spared an arc tangent each.
class ArcMiddle {
public:
    explicit ArcMiddle(const ArcElement& arc);

    /// The distance that `BZ_ArcNearestPoint` gives, where the point lies clearly within the middle; nothing
    /// where it may not, as near the middle's edges or the centre.
    std::optional<double> distance(Point point) const;

private:
    const ArcElement& arc_;
    Point direction_;  ///< Of the middle of the arc, from its centre.
    double sine_ = 0;  ///< Of half the middle's turn; zero where the arc is too short or too long to test.
    double cosine_ = 0;
};

NearestPoint BZ_NearestOnCurve(Point point, const Cubic& curve);
NearestPoint BZ_NearestOnElement(Point point, const Element& element);

struct NearestPosition {
    PathPosition position;
    double distance = 0;
    const LoopNode* loop = nullptr;      ///< Set by the searches over loops and regions.
    const RegionNode* region = nullptr;  ///< Set by the searches over regions.
};

/// The position's element is the number of the segment; of equally near ones the first wins.
GeoResult<NearestPosition> BZ_NearestOnPolyline(Point point, std::span<const Point> polyline);

/// Searches the elements from `first` to `last`. Given `walkFrom`, it only walks from that element
/// in one direction until the point lies beside an element, which finds a local minimum.
NearestPosition BZ_NearestOnElementRun(Point point, const PathRecord& path, std::size_t first,
                                       std::size_t last, std::optional<std::size_t> walkFrom = {});

GeoResult<NearestPosition> BZ_NearestOnPath(Point point, const PathRecord& path);
GeoResult<NearestPosition> BO_NearestOnLoops(Point point, const Ring<LoopNode>& loops);

/// Searches the list's own regions only.
GeoResult<NearestPosition> BO_NearestInRegions(Point point, const REGLIST& regions);

/// Searches holes and islands too. An empty list is no failure: the result is `GEO_OK` with no position.
GeoResult<NearestPosition> BO_NearestInRegionTree(Point point, const REGLIST& regions);

/// The corners of the convex hull, counter-clockwise from the lowest.
std::vector<Point> BZ_PointHull(std::span<const Point> points);
std::vector<Point> BZ_ControlHull(const Cubic& curve);

}  // namespace tavrix
