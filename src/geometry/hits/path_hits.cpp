#include "geometry/hits/path_hits.h"

#include <algorithm>

#include "geometry/hits/box_tree.h"
#include "geometry/hits/element_hits.h"
#include "geometry/vectors.h"

namespace tavrix {
namespace {

/// Elements are indexed in runs of this many. Neighbours have much the same candidates, so one
/// search serves them all, and the index stays small.
constexpr std::size_t kRunLength = 8;

std::vector<Box> RunBoxes(const PathRecord& path) {
    std::vector<Box> boxes((path.size() + kRunLength - 1) / kRunLength);
    for (std::size_t index = 0; index < path.size(); ++index)
        boxes[index / kRunLength].add(path[index].box());
    return boxes;
}

/// The numbers of the elements whose boxes meet `box`, ascending.
std::vector<std::size_t> ElementsNear(const Box& box, const PathRecord& path, const BoxTree& runs) {
    std::vector<std::size_t> found;
    for (std::size_t run : runs.overlapping(box))
        for (std::size_t index = run * kRunLength; index < std::min(path.size(), (run + 1) * kRunLength);
             ++index)
            if (BoxesOverlap(box, path[index].box()))
                found.push_back(index);
    return found;
}

/// Hands `take` the hits of each pair of elements whose boxes meet, in order, while it returns true.
/// Boxes get the hits' own tolerance: rounding must not hide one end of a shared level edge.
template <class Take>
GeoStatus ScanPairs(const PathRecord& a, const PathRecord& b, Take take) {
    if (!a.finite() || !b.finite())
        return GEO_BADARG;
    if (!BZ_BoxesOverlapTol(a.box(), b.box(), kHitTolerance))
        return GEO_OK;
    const std::vector<Box> runsOfA = RunBoxes(a);
    const BoxTree runsOfB(RunBoxes(b));
    std::vector<std::size_t> candidates;
    for (std::size_t indexA = 0; indexA < a.size(); ++indexA) {
        if (indexA % kRunLength == 0)
            candidates = ElementsNear(runsOfA[indexA / kRunLength].grown(kHitTolerance), b, runsOfB);
        for (std::size_t indexB : candidates) {
            if (!BZ_BoxesOverlapTol(a[indexA].box(), b[indexB].box(), kHitTolerance))
                continue;
            const ElementHits found = BZ_ElementHits(a[indexA], b[indexB]);
            if (found.kind == HitKind::Degenerate)
                continue;
            if (Failed(found.status) || !take(indexA, indexB, found))
                return found.status;
        }
    }
    return GEO_OK;
}

/// Two cubics or two arcs that are one curve hand their ends to the elements around them. A line
/// along a straight cubic is a shared stretch like any other, so its ends are kept.
bool DropsCoincidence(const Element& a, const Element& b) {
    return a.kind() == b.kind();
}

}  // namespace

GeoResult<std::vector<PathHit>> BZ_PathPathHits(const PathRecord& a, const PathRecord& b) {
    std::vector<PathHit> hits;
    const GeoStatus status =
        ScanPairs(a, b, [&](std::size_t indexA, std::size_t indexB, const ElementHits& found) {
            if (found.kind != HitKind::Coincident || !DropsCoincidence(a[indexA], b[indexB]))
                for (const ElementHit& hit : found.hits)
                    hits.push_back({hit.point, indexA, hit.tA, indexB, hit.tB});
            return true;
        });
    if (Failed(status))
        return status;
    return hits;
}

GeoResult<std::vector<Point>> BZ_StretchMiddles(const PathRecord& path,
                                                std::span<const PathRecord* const> others) {
    std::vector<std::vector<double>> cuts(path.size(), std::vector<double>{0, 1});
    for (const PathRecord* other : others) {
        const GeoResult<std::vector<PathHit>> hits = BZ_PathPathHits(path, *other);
        if (!hits)
            return hits.status();
        for (const PathHit& hit : *hits)
            cuts[hit.indexA].push_back(hit.tA);
    }
    std::vector<Point> middles;
    for (std::size_t element = 0; element < path.size(); ++element) {
        std::vector<double>& at = cuts[element];
        std::ranges::sort(at);
        for (std::size_t i = 1; i < at.size(); ++i)
            if (at[i] > at[i - 1])
                middles.push_back(path[element].at((at[i - 1] + at[i]) / 2));
    }
    return middles;
}

GeoResult<PathContact> BZ_PathsCross(const PathRecord& a, const PathRecord& b) {
    bool apart = true;
    const GeoStatus status = ScanPairs(a, b, [&](std::size_t, std::size_t, const ElementHits& found) {
        apart = found.hits.empty();
        return apart;
    });
    if (Failed(status))
        return status;
    return apart ? PathContact::Apart : PathContact::Meeting;
}

}  // namespace tavrix
