#include "boolean/cut/scan_hits.h"

#include <utility>

#include "tavcore/maths.h"
#include "tavcore/progress.h"

namespace tavrix {
namespace {

constexpr double kMaxScanLines = 1e6;

/// How far the scan lines reach beyond the box, in inches, so that the turns between them meet nothing.
constexpr double kOvershoot = 1;

/// Single precision, so that a height which is all but a whole number of pitches rounds to one.
struct ScanSpacing {
    float pitch = 0;
    float margin = 0;  ///< Above the first line.
    int steps = 0;     ///< One less than the number of lines.
};

GeoResult<ScanSpacing> SpacingOf(const ScanParams& params, double height) {
    if (params.scanMode == ScanParams::Mode::LineCount) {
        if (params.lineCount < 1)
            return GEO_BADARG;
        if (params.lineCount > kMaxScanLines)
            return GEO_FULL;
        const auto pitch = static_cast<float>(height / (params.lineCount + 1));
        return ScanSpacing{pitch, pitch, params.lineCount};
    }
    const auto pitch = static_cast<float>(params.scanMode == ScanParams::Mode::Overlap
                                              ? 2 * params.halfWidth - params.overlap
                                              : params.fixedPitch);
    if (!(pitch > kNearlyZero))
        return GEO_BADARG;
    const float steps = std::trunc(static_cast<float>(height) / pitch);
    if (!(steps <= kMaxScanLines))
        return GEO_FULL;
    return ScanSpacing{pitch, static_cast<float>(height - steps * pitch) / 2, static_cast<int>(steps)};
}

/// Keeps the hits of one scan line at which it passes between the outside and the material. Counting each
/// way in as one more outline round the line and each way out as one fewer, the material is where the count
/// is positive. Where the sides of an inset cross over a sliver thinner than its tolerance, the line meets a
/// lobe that runs backwards, and two ways in or two ways out come together; a hit that leaves the line on
/// the same side of nought drops out, so that every stretch between a pair of hits lies in the material.
/// `GEO_INCONSISTENT` when the count does not end at nought, since then a crossing is missing.
GeoStatus KeepBoundariesOfMaterial(Ring<CutHitNode>& line) {
    int winding = 0;
    ListRemoveIf(line, [&](const CutHitNode& hit) {
        const int before = std::exchange(winding, winding + (hit.entering ? 1 : -1));
        return (before > 0) == (winding > 0);
    });
    return winding == 0 ? GEO_OK : GEO_INCONSISTENT;
}

}  // namespace

GeoResult<PathRecord> BO_BuildScanPath(const ScanParams& params, const Box& box) {
    if (std::min(box.width(), box.height()) < 2 * params.halfWidth - params.overlap)
        return PathRecord();
    const auto spacing = SpacingOf(params, box.height());
    if (!spacing)
        return spacing.status();

    double from = box.left - kOvershoot;
    double to = box.right + kOvershoot;
    std::vector<Point> points;
    for (int line = 0; line <= spacing->steps; ++line) {
        const double y = static_cast<float>(box.top - spacing->margin - line * double{spacing->pitch});
        points.insert(points.end(), {{from, y}, {to, y}});
        std::swap(from, to);
    }
    return PathRecord::polyline(points);
}

GeoResult<Ring<CutHitNode>> BO_RegionScanHits(const ScanParams& params, const RegionNode& region) {
    const auto scan = BO_BuildScanPath(params, region.box);
    if (!scan)
        return scan.status();
    Ring<CutHitNode> hits;
    for (std::size_t index = 0; index < scan->size(); index += 2) {
        if (UserAbortRequested())
            return GEO_ABORT;
        const Line& line = *(*scan)[index].line();
        auto found = BO_LineHitsOfTree(line, region);
        if (!found)
            return found;
        for (CutHitNode& hit : *found)
            hit.position.point.y = line.start.y;
        if (const GeoStatus status = KeepBoundariesOfMaterial(*found); Failed(status))
            return status;
        ListConnect(hits, std::move(*found));
    }
    BO_ChainHitsAlongOutline(hits);
    return hits;
}

CutHitNode* BO_FirstUnusedHit(CutHitNode& from) {
    CutHitNode* hit = &from;
    while (hit->used && hit->next() != &from)
        hit = hit->next();
    return hit->used ? nullptr : hit;
}

}  // namespace tavrix
