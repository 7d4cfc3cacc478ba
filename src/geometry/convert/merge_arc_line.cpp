#include "geometry/convert/merge_arc_line.h"

#include "geometry/angles.h"
#include "geometry/convert/arc_fit.h"
#include "geometry/evaluate.h"
#include "geometry/vectors.h"

namespace tavrix {
namespace {

/// Three points make an arc only when the sine of the turn at the middle one exceeds this.
constexpr double kLeastArcSine = 0.001;

/// The sine of the turn at a joint beyond which the fit point moves no farther from the joint.
constexpr double kMostJointWeight = 0.7;

bool HasNoExtent(const Element& element) {
    if (const ArcElement* arc = element.arc())
        return PointsMeet(arc->start, arc->mid) && PointsMeet(arc->start, arc->end);
    return PointsMeet(element.start(), element.end());
}

/// An element of the path as the merge works on it, with what each pair that it takes part in asks of it.
struct MergeNode {
    static MergeNode of(const Element& element, double error, bool pinned) {
        return {element,
                error,
                true,
                pinned,
                HasNoExtent(element),
                HalfWayPoint(element),
                EndDirection(element, ElementEnd::Start),
                EndDirection(element, ElementEnd::End)};
    }

    Element element;
    /// How far the element may lie from the elements that it replaced: the merges that made it add up.
    double error = 0;
    bool changed = true;  ///< A pair that was refused is tried again only after one of the two changed.
    bool pinned = false;  ///< It stays as it is.
    bool point = false;   ///< It has no extent.
    Point halfWay;
    std::optional<Point> leaving;   ///< Its direction at its start.
    std::optional<Point> arriving;  ///< Its direction at its end.
};

/// How far the farthest of `points` lies from the circle or line of `element`.
double Deviation(const Element& element, std::span<const Point> points) {
    double farthest = 0;
    if (const ArcElement* arc = element.arc()) {
        const double radius = arc->radius();
        for (Point point : points)
            farthest = std::max(farthest, std::abs(Distance(arc->centre, point) - radius));
        return farthest;
    }
    const Line line{element.start(), element.end()};
    for (Point point : points)
        farthest = std::max(farthest, BZ_ProjPtLine(point, line).distance);
    return farthest;
}

std::optional<Element> BZ_MergeLineLine(const Line& first, const Line& second, double tolerance) {
    const Line merged{first.start, second.end};
    const double turn =
        BZ_AngleBetween(Normalized(first.end - first.start), Normalized(second.end - second.start));
    if (std::abs(turn) <= kEndDirectionSlack && Deviation(merged, std::array{first.end}) <= tolerance)
        return merged;
    return std::nullopt;
}

/// Where the merged arc should pass: the joint, but off it when two arcs meet at a corner.
Point FitPoint(const MergeNode& first, const MergeNode& second) {
    if (!first.element.arc() || !second.element.arc())
        return first.element.end();
    const double sine = Cross(first.arriving.value_or(Point{}), second.leaving.value_or(Point{}));
    return Lerp(first.element.end(), Midpoint(first.element.arc()->mid, second.element.arc()->mid),
                std::min(sine, kMostJointWeight));
}

/// The points of a pair that its replacement must pass near: each middle and the joint.
std::array<Point, 3> CheckPoints(const MergeNode& first, const MergeNode& second) {
    return {first.halfWay, first.element.end(), second.halfWay};
}

/// A pair of which at least one is an arc becomes an arc if it can, else a line.
std::optional<Element> MergeWithArc(const MergeNode& first, const MergeNode& second,
                                    std::span<const Point> checkPoints, double tolerance) {
    if (!first.leaving || !second.arriving)
        return std::nullopt;
    const StretchEnds ends{first.element.start(), *first.leaving, second.element.end(), *second.arriving};
    const Point through = FitPoint(first, second);
    const Point back = Normalized(ends.start - through);
    const Point ahead = Normalized(ends.end - through);
    if (std::abs(Cross(back, ahead)) > kLeastArcSine && Dot(back, ahead) < 0)
        if (const std::optional<Element> arc = FitArcToStretch(ends, through, checkPoints, tolerance))
            return arc;
    const Line chord{ends.start, ends.end};
    if (Deviation(chord, checkPoints) <= tolerance && ends.keepsDirections(chord))
        return chord;
    return std::nullopt;
}

std::optional<Element> BZ_MergeNodes(const MergeNode& first, const MergeNode& second,
                                     std::span<const Point> checkPoints, double tolerance) {
    if (first.point)
        return second.element.withStart(first.element.start());
    if (second.point)
        return first.element.withEnd(second.element.end());
    if (first.element.line() && second.element.line())
        return BZ_MergeLineLine(*first.element.line(), *second.element.line(), tolerance);
    // With no tolerance left, only a pair that is one arc cut in two could become one, and rounding
    // leaves even that one off by a little.
    if (tolerance <= 0)
        return std::nullopt;
    return MergeWithArc(first, second, checkPoints, tolerance);
}

/// The merge of two neighbours within what is left of the tolerance after the errors that they carry.
std::optional<MergeNode> BZ_MergePair(const MergeNode& first, const MergeNode& second, double tolerance) {
    if (first.pinned || second.pinned)
        return std::nullopt;
    const double carried = std::max(first.error, second.error);
    const double left = tolerance - carried;
    if (!(left >= 0))
        return std::nullopt;
    const std::array<Point, 3> checkPoints = CheckPoints(first, second);
    const std::optional<Element> merged = BZ_MergeNodes(first, second, checkPoints, left);
    if (!merged)
        return std::nullopt;
    // A point of the originals lies within `carried` of the pair, which lies this near to the merged one.
    const double added = Deviation(*merged, checkPoints);
    return MergeNode::of(*merged, carried + std::min(added, left), false);
}

/// Merges disjoint pairs from the start of the path. True when it merged any.
bool BZ_MergePass(double tolerance, std::vector<MergeNode>& nodes) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        std::optional<MergeNode> merged;
        if (i + 1 < nodes.size() && (nodes[i].changed || nodes[i + 1].changed))
            merged = BZ_MergePair(nodes[i], nodes[i + 1], tolerance);
        if (merged) {
            nodes[kept++] = *merged;
            ++i;
        } else {
            if (kept != i)
                nodes[kept] = nodes[i];
            nodes[kept++].changed = false;
        }
    }
    const bool mergedAny = kept < nodes.size();
    nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(kept), nodes.end());
    return mergedAny;
}

}  // namespace

GeoStatus BZ_MergeArcLine(double tolerance, PathRecord& path) {
    std::vector<bool> pinned(path.size(), false);
    return BZ_MergeArcLineExcept(tolerance, path, pinned);
}

GeoStatus BZ_MergeArcLineExcept(double tolerance, PathRecord& path, std::vector<bool>& pinned) {
    if (BZ_PathInvalid(path) || !(tolerance >= 0) || pinned.size() != path.size())
        return GEO_BADARG;
    std::vector<MergeNode> nodes;
    nodes.reserve(path.size());
    for (std::size_t index = 0; index < path.size(); ++index) {
        const Element& element = path[index];
        if (element.cubic())
            return GEO_BADCODE;
        if (!nodes.empty() && !PointsMeet(nodes.back().element.end(), element.start()))
            return GEO_BADARG;
        nodes.push_back(MergeNode::of(element, 0, pinned[index]));
    }
    while (BZ_MergePass(tolerance, nodes)) {
    }
    if (nodes.size() < path.size()) {
        path = {};
        path.reserve(nodes.size());
        pinned.clear();
        for (const MergeNode& node : nodes) {
            path.append(node.element);
            pinned.push_back(node.pinned);
        }
    }
    return GEO_OK;
}

GeoStatus BO_MergeArcLineRegions(double tolerance, REGLIST& regions) {
    return ForEachPath(regions, [&](PathRecord& path) { return BZ_MergeArcLine(tolerance, path); });
}

}  // namespace tavrix
