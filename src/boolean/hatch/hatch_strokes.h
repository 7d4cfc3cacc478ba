// Turns the scan hits of a region into strokes, each drawn without lifting the pen: a stretch of a scan
// line inside the material, then along the outline to the next scan line, and on in a zig-zag for as long
// as the outline offers a way that has not been drawn. A stroke is a ring of loops, drawn in order.
#pragma once

#include "boolean/cut/line_hits.h"
#include "boolean/hatch/hatch_params.h"

namespace tavrix {

/// Which way a stroke moves from one scan line to the next.
enum class ScanDirection { Up, Down };

/// The hit along the outline to go on with, and whether that is forwards along it (1), backwards (-1), or
/// there is none (0). Of two, the one that comes first in the list.
struct OutlineStep {
    CutHitNode* hit = nullptr;
    int direction = 0;
};
OutlineStep BO_NextAlongOutline(const Ring<CutHitNode>& hits, const CutHitNode& from,
                                ScanDirection direction);

/// Whether the pen may take the chord from `a` to `b` instead of the outline between them: they lie on one
/// element, which is straight, or a curve that bends away from the chord by less than `limit` between hits
/// of two scan lines.
bool BO_ChordIsClose(const CutHitNode& a, const CutHitNode& b, double limit);

/// Traces one stroke from `start`, marking the hits that it uses, and appends it to `strokes` unless it is a
/// single point. `GEO_BADARG` for a list of fewer than two hits.
GeoStatus BO_TraceHatchStroke(const HatchParams& params, CutHitNode& start, ScanDirection direction,
                              Ring<CutHitNode>& hits, Ring<LoopNode>& strokes);

/// One straight stroke for each pair of hits along the list. `GEO_BADARG` for fewer than two hits.
GeoStatus BO_HatchSegments(Ring<CutHitNode>& hits, Ring<LoopNode>& strokes);

/// Appends a stroke's path as a loop, without its elements of no length. An empty path is dropped.
void BO_EmitStrokeLoop(PathRecord path, Ring<LoopNode>& strokes);

}  // namespace tavrix
