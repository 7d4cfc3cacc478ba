#include "boolean/combine/result_check.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <span>

#include "boolean/regions/region.h"
#include "geometry/evaluate.h"
#include "geometry/hits/box_tree.h"
#include "geometry/hits/element_hits.h"

namespace tavrix {
namespace {

/// A hit this near an end of an element, in its parameter, lies at the joint with its neighbour.
constexpr double kJointParameter = 1e-9;

/// Directions this near parallel, as the sine of their angle, touch rather than cross.
constexpr double kTouchingSine = 1e-9;

/// An area this small, in square inches, is rounding, whatever the outlines' length.
constexpr double kAreaRounding = 1e-9;

struct LoopElement {
    const PathRecord* path;
    std::size_t index;
    std::size_t loop;
};

/// The directions in which a loop arrives at and leaves a point of one of its elements.
struct Passage {
    Point in;  ///< Pointing back along the way it came.
    Point out;
    bool known = false;
};

Passage PassageAt(const PathRecord& path, std::size_t index, double t) {
    const auto tangent = [&](std::size_t element, double at) {
        return BZ_EvalElement(path[element], at, EvalOrder::Tangent);
    };
    const std::size_t previous = (index + path.size() - 1) % path.size();
    const std::size_t next = (index + 1) % path.size();
    const auto in = t < kJointParameter ? tangent(previous, 1) : tangent(index, t);
    const auto out = t > 1 - kJointParameter ? tangent(next, 0) : tangent(index, t);
    if (!in || !out)
        return {};
    return {-*in, *out, true};
}

/// Whether `direction` lies strictly inside the turn counter-clockwise from `from` to `to`.
bool Between(Point from, Point to, Point direction) {
    const double span = std::atan2(Cross(from, to), Dot(from, to));
    const double at = std::atan2(Cross(from, direction), Dot(from, direction));
    const auto positive = [](double angle) { return angle <= 0 ? angle + 2 * std::numbers::pi : angle; };
    return positive(at) < positive(span);
}

bool Parallel(Point a, Point b) {
    return std::abs(Cross(a, b)) < kTouchingSine && Dot(a, b) > 0;
}

/// Two passages through one point cross when one has a direction on each side of the other.
bool PassagesCross(const Passage& a, const Passage& b) {
    for (const Point mine : {a.in, a.out})
        for (const Point theirs : {b.in, b.out})
            if (Parallel(mine, theirs))
                return false;
    return Between(a.out, a.in, b.in) != Between(a.out, a.in, b.out);
}

/// The boundaries of a tree as paths, pointing at a region's own path where its boundary is one loop.
void CollectElements(const REGLIST& regions, std::vector<LoopElement>& elements,
                     std::vector<PathRecord>& joined) {
    std::vector<const PathRecord*> paths;
    ForEachRegion(regions, [&](const RegionNode& region) {
        if (!region.open && region.loops.size() == 1)
            paths.push_back(&region.loops.front().path);
    });
    ForEachRegion(regions, [&](const RegionNode& region) {
        if (!region.open && region.loops.size() > 1)
            joined.push_back(BoundaryPath(region));
    });
    for (const PathRecord& path : joined)
        paths.push_back(&path);
    for (std::size_t loop = 0; loop < paths.size(); ++loop)
        for (std::size_t index = 0; index < paths[loop]->size(); ++index)
            elements.push_back({paths[loop], index, loop});
}

bool OutlinesMeet(const REGLIST& regions, Overlaps overlaps) {
    std::vector<PathRecord> joined;
    std::vector<LoopElement> elements;
    CollectElements(regions, elements, joined);
    std::vector<Box> boxes;
    boxes.reserve(elements.size());
    for (const LoopElement& element : elements)
        boxes.push_back((*element.path)[element.index].box());
    const BoxTree tree(boxes);
    bool cross = false;
    tree.forEachOverlappingPair([&](std::size_t a, std::size_t b) {
        const LoopElement& first = elements[a];
        const LoopElement& second = elements[b];
        const std::size_t size = first.path->size();
        if (cross || (first.loop == second.loop &&
                      (second.index == first.index + 1 || (first.index == 0 && second.index + 1 == size))))
            return;
        const ElementHits hits = BZ_ElementHits((*first.path)[first.index], (*second.path)[second.index]);
        if (hits.kind == HitKind::Overlap || hits.kind == HitKind::Coincident) {
            cross = cross || overlaps == Overlaps::Reported;
            return;
        }
        for (const ElementHit& hit : hits.hits) {
            const Passage mine = PassageAt(*first.path, first.index, hit.tA);
            const Passage theirs = PassageAt(*second.path, second.index, hit.tB);
            if (mine.known && theirs.known && PassagesCross(mine, theirs))
                cross = true;
        }
    });
    return cross;
}

}  // namespace

double BO_FilledArea(const REGLIST& regions) {
    double area = 0;
    ForEachRegion(regions, [&](const RegionNode& region) { area -= region.area; });
    return area;
}

double BO_OutlineLength(const REGLIST& regions) {
    double length = 0;
    for (const RegionNode& region : regions)
        length += BO_OutlineLength(region);
    return length;
}

double BO_OutlineLength(const RegionNode& region) {
    double length = 0;
    for (const LoopNode& loop : region.loops)
        for (const Element& element : loop.path) {
            const auto points = element.points();
            for (std::size_t index = 1; index < points.size(); ++index)
                length += Distance(points[index - 1], points[index]);
        }
    return length + BO_OutlineLength(region.children);
}

double BO_AreaSlack(double outlineLength, double coincidence) {
    return 2 * coincidence * outlineLength + kAreaRounding;
}

bool BO_OutlinesCross(const REGLIST& regions) {
    return OutlinesMeet(regions, Overlaps::Ignored);
}

bool BO_OutlinesCrossOrOverlap(const REGLIST& regions) {
    return OutlinesMeet(regions, Overlaps::Reported);
}

GeoStatus BO_CheckUnionArea(std::span<const double> parts, double united, double slack) {
    // A part of negative area, as a hole left at the top is, takes from the union what it covers.
    double largest = 0;
    double added = 0;
    double taken = 0;
    for (const double part : parts) {
        largest = std::max(largest, part);
        (part > 0 ? added : taken) += std::abs(part);
    }
    const bool covers = united >= largest - taken - slack && united <= added + slack;
    const bool something = largest - taken <= slack || united > 0;
    return covers && something ? GEO_OK : GEO_UNVERIFIED;
}

GeoStatus BO_CheckCommonArea(double a, double b, double common, double slack) {
    return common >= -slack && common <= std::min(a, b) + slack ? GEO_OK : GEO_UNVERIFIED;
}

GeoStatus BO_CheckDifferenceArea(double a, double b, double difference, double slack) {
    return difference <= a + slack && difference >= a - b - slack ? GEO_OK : GEO_UNVERIFIED;
}

GeoStatus BO_CheckAreaSum(double a, double b, double united, double common, double slack) {
    return std::abs(united + common - a - b) <= slack ? GEO_OK : GEO_UNVERIFIED;
}

GeoStatus BO_CheckOutlines(const REGLIST& result) {
    return BO_OutlinesCross(result) ? GEO_UNVERIFIED : GEO_OK;
}

}  // namespace tavrix
