#include "geometry/convert/merge_arc_line.h"

#include "geometry/angles.h"
#include "geometry/convert/arc_fit.h"
#include "geometry/evaluate.h"
#include "geometry/vectors.h"

namespace tavrix {
namespace {

/// Each pass may add its own error to that of the passes before, so each is stricter by this factor.
constexpr double kPassToleranceFactor = 0.7;

/// Three points make an arc only when the sine of the turn at the middle one exceeds this.
constexpr double kLeastArcSine = 0.001;

/// The sine of the turn at a joint beyond which the fit point moves no farther from the joint.
constexpr double kMostJointWeight = 0.7;

bool HasNoExtent(const Element& element) {
    if (const ArcElement* arc = element.arc())
        return PointsMeet(arc->start, arc->mid) && PointsMeet(arc->start, arc->end);
    return PointsMeet(element.start(), element.end());
}

bool NearLine(const Line& line, std::initializer_list<Point> points, double tolerance) {
    return std::ranges::all_of(points,
                               [&](Point point) { return BZ_ProjPtLine(point, line).distance <= tolerance; });
}

std::optional<Element> BZ_MergeLineLine(const Line& first, const Line& second, double tolerance) {
    const Line merged{first.start, second.end};
    const double turn =
        BZ_AngleBetween(Normalized(first.end - first.start), Normalized(second.end - second.start));
    if (std::abs(turn) <= kEndDirectionSlack && NearLine(merged, {first.end}, tolerance))
        return merged;
    return std::nullopt;
}

/// Where the merged arc should pass: the joint, but off it when two arcs meet at a corner.
Point FitPoint(const Element& first, const Element& second) {
    if (!first.arc() || !second.arc())
        return first.end();
    const double sine = Cross(BZ_EvalElement(first, 1, EvalOrder::Tangent).valueOr({}),
                              BZ_EvalElement(second, 0, EvalOrder::Tangent).valueOr({}));
    return Lerp(first.end(), Midpoint(first.arc()->mid, second.arc()->mid), std::min(sine, kMostJointWeight));
}

/// A pair of which at least one is an arc becomes an arc if it can, else a line.
std::optional<Element> MergeWithArc(const Element& first, const Element& second, double tolerance) {
    const std::optional<StretchEnds> ends = StretchEnds::of(first, second);
    if (!ends)
        return std::nullopt;
    const std::initializer_list<Point> checkPoints{first.at(0.5), first.end(), second.at(0.5)};
    const Point through = FitPoint(first, second);
    const Point back = Normalized(ends->start - through);
    const Point ahead = Normalized(ends->end - through);
    if (std::abs(Cross(back, ahead)) > kLeastArcSine && Dot(back, ahead) < 0)
        if (const std::optional<Element> arc = FitArcToStretch(*ends, through, checkPoints, tolerance))
            return arc;
    const Line chord{ends->start, ends->end};
    if (NearLine(chord, checkPoints, tolerance) && ends->keepsDirections(chord))
        return chord;
    return std::nullopt;
}

std::optional<Element> BZ_MergeNodes(const Element& first, const Element& second, double tolerance) {
    if (HasNoExtent(first))
        return second.withStart(first.start());
    if (HasNoExtent(second))
        return first.withEnd(second.end());
    if (first.line() && second.line())
        return BZ_MergeLineLine(*first.line(), *second.line(), tolerance);
    return MergeWithArc(first, second, tolerance);
}

struct MergeNode {
    Element element;
    bool changed = true;  ///< A pair that was refused is tried again only after one of the two changed.
};

/// Merges disjoint pairs from the start of the path. True when it merged any.
bool BZ_MergePass(double tolerance, std::vector<MergeNode>& nodes) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        std::optional<Element> merged;
        if (i + 1 < nodes.size() && (nodes[i].changed || nodes[i + 1].changed))
            merged = BZ_MergeNodes(nodes[i].element, nodes[i + 1].element, tolerance);
        nodes[kept++] = {merged.value_or(nodes[i].element), merged.has_value()};
        if (merged)
            ++i;
    }
    const bool mergedAny = kept < nodes.size();
    nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(kept), nodes.end());
    return mergedAny;
}

}  // namespace

GeoStatus BZ_MergeArcLine(double tolerance, PathRecord& path) {
    if (BZ_PathInvalid(path) || !(tolerance >= 0))
        return GEO_BADARG;
    std::vector<MergeNode> nodes;
    nodes.reserve(path.size());
    for (const Element& element : path) {
        if (element.cubic())
            return GEO_BADCODE;
        if (!nodes.empty() && !PointsMeet(nodes.back().element.end(), element.start()))
            return GEO_BADARG;
        nodes.push_back({element});
    }
    while (BZ_MergePass(tolerance, nodes))
        tolerance *= kPassToleranceFactor;
    if (nodes.size() < path.size()) {
        path = {};
        for (const MergeNode& node : nodes)
            path.append(node.element);
    }
    return GEO_OK;
}

GeoStatus BO_MergeArcLineRegions(double tolerance, REGLIST& regions) {
    return ForEachPath(regions, [&](PathRecord& path) { return BZ_MergeArcLine(tolerance, path); });
}

}  // namespace tavrix
