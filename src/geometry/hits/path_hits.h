// Where two paths meet, element against element. Hits are neither merged nor classified:
// one at a joint comes once for each pair of elements that finds it.
#pragma once

#include <span>
#include <vector>

#include "geometry/path.h"

namespace tavrix {

struct PathHit {
    Point point;
    std::size_t indexA = 0;
    double tA = 0;
    std::size_t indexB = 0;
    double tB = 0;

    PathPosition onA() const { return {indexA, tA, point}; }
    PathPosition onB() const { return {indexB, tB, point}; }
};

/// Ordered by element of `a`, then by element of `b`. Two coincident cubics or arcs give no hit; any
/// other shared stretch, a line along a straight cubic included, gives its two ends. `GEO_BADCODE` when the
/// boxes of a cubic and an arc meet.
GeoResult<std::vector<PathHit>> BZ_PathPathHits(const PathRecord& a, const PathRecord& b);

/// The middles of the stretches into which `others` cut `path`: each element is cut wherever one of them
/// meets it, so that a stretch meets them only at its ends and lies wholly on one side of each, which its
/// middle tells. The status of the first meetings that cannot be found.
GeoResult<std::vector<Point>> BZ_StretchMiddles(const PathRecord& path,
                                                std::span<const PathRecord* const> others);

enum class PathContact { Apart, Meeting };

/// Whether the paths meet at all. Here coincident elements do.
GeoResult<PathContact> BZ_PathsCross(const PathRecord& a, const PathRecord& b);

}  // namespace tavrix
