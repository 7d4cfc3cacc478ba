// Lays a zig-zag of level scan lines over a region and finds where they cross its outlines.
// Consecutive pairs of hits bound the stretches that lie in the material. Lengths are inches.
#pragma once

#include "boolean/cut/line_hits.h"

namespace tavrix {

/// How far apart the scan lines lie.
struct ScanParams {
    enum class Mode { LineCount, Overlap, FixedPitch };

    Mode scanMode = Mode::Overlap;
    double halfWidth = 0;  ///< Of a stroke.
    double overlap = 0;    ///< Of neighbouring strokes.
    double fixedPitch = 0;
    int lineCount = 0;
};

/// From the top left down, reaching an inch beyond the box on both sides. The path is empty for a box that is
/// smaller than a stroke less its overlap. `GEO_FULL` when it would have more than a million lines.
GeoResult<PathRecord> BO_BuildScanPath(const ScanParams& params, const Box& box);

/// The crossings with a region and its descendants, in order along the scan path and chained along the
/// outlines. Hits of one scan line have exactly the same height, and come as a way in and then a way out,
/// even where an outline folds back over itself. `GEO_INCONSISTENT` when a line's crossings do not pair up.
GeoResult<Ring<CutHitNode>> BO_RegionScanHits(const ScanParams& params, const RegionNode& region);

/// The first hit that is not used, once round the ring from `from`; null when all are.
CutHitNode* BO_FirstUnusedHit(CutHitNode& from);

}  // namespace tavrix
