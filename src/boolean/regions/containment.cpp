#include "boolean/regions/containment.h"

#include <array>

#include "boolean/combine/arrangement.h"
#include "boolean/regions/region.h"
#include "geometry/hits/path_hits.h"
#include "geometry/nearest.h"
#include "geometry/sub_path.h"
#include "geometry/vectors.h"

namespace tavrix {
namespace {

/// A point this near to an outline, in inches, lies on it.
constexpr double kOnOutline = 1e-6;

/// After so many halvings a piece of a curve is its chord, to rounding.
constexpr int kMaxHalvings = 40;

/// Whether what lies in `box` keeps clear of the level ray to the right of `point`.
bool MissesRay(const Box& box, Point point) {
    return point.y < box.bottom || point.y > box.top || point.x > box.right;
}

/// How often an element crosses the level ray to the right of `point`: upwards less downwards. An end at
/// the ray's height counts as below it, so a joint on the ray is counted once and a tangent not at all.
int RayCrossings(const Element& element, Point point, int halvings = 0) {
    const Box& box = element.box();
    if (MissesRay(box, point))
        return 0;
    const Point start = element.start();
    const Point end = element.end();
    const int net = (end.y > point.y) - (start.y > point.y);
    if (point.x < box.left)
        return net;
    if (element.line() || halvings == kMaxHalvings)
        return net * Cross(end - start, point - start) > 0 ? net : 0;
    const auto [first, second] = BZ_SplitElement(element, 0.5, element.at(0.5));
    return RayCrossings(first, point, halvings + 1) + RayCrossings(second, point, halvings + 1);
}

PointPlace PlaceOf(Point point, const Ring<LoopNode>& loops, double margin) {
    if (std::ranges::any_of(loops,
                            [&](const LoopNode& loop) { return BZ_PointNearPath(loop.path, point, margin); }))
        return PointPlace::OnOutline;
    return BO_WindingNumber(loops, point) % 2 != 0 ? PointPlace::Inside : PointPlace::Outside;
}

/// The place of the first point of `tested` that is clearly off `container`'s boundary.
PointPlace PlaceOf(const RegionNode& tested, const RegionNode& container) {
    // The middles of all elements may lie on the container, as those of a circle in a square can.
    constexpr std::array kParameters{0.5, 0.2};
    for (const double margin : {kTouchSlack, kOnOutline})
        for (const double t : kParameters)
            for (const LoopNode& loop : tested.loops)
                for (const Element& element : loop.path)
                    if (const PointPlace place = PlaceOf(element.at(t), container.loops, margin);
                        place != PointPlace::OnOutline)
                        return place;
    return PointPlace::OnOutline;
}

bool BoxesNested(const Box& a, const Box& b, double tolerance) {
    return a.grown(tolerance).contains(b) || b.grown(tolerance).contains(a);
}

// A self-crossing boundary covers its lobes either way round, so cover of either sign counts.
bool WoundFirstOnly(const Cover& cover) {
    return cover[0] != 0 && cover[1] == 0;
}
bool WoundSecondOnly(const Cover& cover) {
    return cover[1] != 0 && cover[0] == 0;
}
bool WoundBoth(const Cover& cover) {
    return cover[0] != 0 && cover[1] != 0;
}

}  // namespace

int BO_WindingNumber(const Ring<LoopNode>& loops, Point point) {
    int winding = 0;
    for (const LoopNode& loop : loops) {
        for (const Element& element : loop.path)
            // Most elements lie wholly above, below or to the left of the point, as their boxes show.
            if (!MissesRay(element.box(), point))
                winding += RayCrossings(element, point);
        winding += RayCrossings(Line{loop.path.lastPoint(), loop.next()->path.firstPoint()}, point);
    }
    return winding;
}

bool BZ_PointNearPath(const PathRecord& path, Point point, double distance) {
    const Box reach = Box::around(point, distance, distance);
    return std::ranges::any_of(path, [&](const Element& element) {
        return BoxesOverlap(element.box(), reach) && BZ_NearestOnElement(point, element).distance <= distance;
    });
}

PointPlace InterTestelelist(const Ring<LoopNode>& loops, const Box& box, Point point) {
    return box.grown(kOnOutline).contains(point) ? PlaceOf(point, loops, kOnOutline) : PointPlace::Outside;
}

namespace {

/// Where a point lies in one tree; nothing when outside its material, where a later tree may hold it.
std::optional<PointPlace> PlaceInTree(Point point, const RegionNode& region) {
    const PointPlace place = InterTestelelist(region.loops, region.box, point);
    if (place == PointPlace::Outside)
        return std::nullopt;
    if (place == PointPlace::OnOutline)
        return place;
    // The material of the holes, were they outlines, is just what this region lacks.
    switch (BO_PointInRegions(point, region.children)) {
    case PointPlace::Outside: return PointPlace::Inside;
    case PointPlace::OnOutline: return PointPlace::OnOutline;
    case PointPlace::Inside: break;
    }
    return std::nullopt;
}

}  // namespace

PointPlace BO_PointInRegions(Point point, const REGLIST& regions) {
    for (const RegionNode& region : regions)
        if (const std::optional<PointPlace> place = PlaceInTree(point, region))
            return *place;
    return PointPlace::Outside;
}

PointPlace BO_PointInRegions(Point point, std::span<const RegionNode* const> regions) {
    for (const RegionNode* region : regions)
        if (const std::optional<PointPlace> place = PlaceInTree(point, *region))
            return *place;
    return PointPlace::Outside;
}

BoxRelation BO_BoxRelation(const Box& a, const Box& b) {
    if (!BZ_BoxesOverlapTol(a, b, kNearlyZero))
        return BoxRelation::Apart;
    return BoxesNested(a, b, kNearlyZero) ? BoxRelation::Nested : BoxRelation::Overlapping;
}

RegionRelation BO_Containment(const RegionNode& a, const RegionNode& b) {
    if (a.open || b.open || !BoxesNested(a.box, b.box, kTouchSlack))
        return RegionRelation::Apart;
    const bool firstIsLarger = std::abs(a.area) >= std::abs(b.area);
    const PointPlace place = firstIsLarger ? PlaceOf(b, a) : PlaceOf(a, b);
    if (place == PointPlace::Inside)
        return firstIsLarger ? RegionRelation::SecondInside : RegionRelation::FirstInside;
    return place == PointPlace::Outside ? RegionRelation::Apart : RegionRelation::Coincident;
}

bool BO_BoundariesMeet(const RegionNode& a, const RegionNode& b) {
    for (const LoopNode& first : a.loops)
        for (const LoopNode& second : b.loops)
            if (const GeoResult<PathContact> contact = BZ_PathsCross(first.path, second.path);
                !contact || *contact == PathContact::Meeting)
                return true;
    return false;
}

bool BO_LoopsCross(const RegionNode& a, const RegionNode& b) {
    // Most boundaries whose boxes nest never meet, and then cannot cross.
    if (a.loops.empty() || b.loops.empty() || !BO_BoundariesMeet(a, b))
        return false;
    const PathRecord first = BoundaryPath(a);
    const PathRecord second = BoundaryPath(b);
    // Boundaries that meet cross where each holds area that the other does not and they hold some in
    // common; where they touch or run along each other, one of the three is missing.
    for (const double coincidence : kCoincidentDistances) {
        Arrangement arrangement(coincidence);
        arrangement.addLoop(first, 0, a.area > 0 ? -1 : 1);
        arrangement.addLoop(second, 1, b.area > 0 ? -1 : 1);
        if (Failed(arrangement.build()))
            continue;
        return arrangement.filledArea(WoundFirstOnly) > kNegligibleArea &&
               arrangement.filledArea(WoundSecondOnly) > kNegligibleArea &&
               arrangement.filledArea(WoundBoth) > kNegligibleArea;
    }
    // An arrangement that contradicts itself cannot show them apart.
    return true;
}

RegionRelation BO_RegionRelation(const RegionNode& a, const RegionNode& b) {
    if (a.open || b.open)
        return RegionRelation::Apart;
    switch (BO_BoxRelation(a.box, b.box)) {
    case BoxRelation::Apart: return RegionRelation::Apart;
    case BoxRelation::Overlapping:
        // A boundary that sticks out of another by no more than the slack may cover a negligible area
        // outside it, and so lie within it, as the look for crossings decides.
        if (!BoxesNested(a.box, b.box, kTouchSlack))
            return RegionRelation::BoxesOverlap;
        break;
    case BoxRelation::Nested: break;
    }
    return BO_LoopsCross(a, b) ? RegionRelation::Crossing : BO_Containment(a, b);
}

bool BO_Holds(const RegionNode& a, const RegionNode& b, RegionRelation relation) {
    return relation == RegionRelation::SecondInside ||
           (relation == RegionRelation::Coincident && a.area < 0 && b.area > 0);
}

}  // namespace tavrix
