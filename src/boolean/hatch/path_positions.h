// Two questions about the neighbourhood of a position on a path: whether the path turns a corner there,
// and what piece of it lies just ahead or just behind. Near a joint means within a hundredth of the
// element's parameter range of it; the element after the last is the first, and the one before the
// first is the last.
#pragma once

#include "geometry/evaluate.h"
#include "geometry/regions.h"

namespace tavrix {

/// False at a corner. Near a joint the directions of the two elements that meet there are compared, and
/// a path that doubles back counts as smooth. `GEO_EMPTY` for no loop, or one without a path.
GeoResult<bool> BZ_SmoothAtPosition(const LoopNode* loop, std::size_t element, double t);

struct NearPiece {
    PathRecord path;
    /// Where the piece stops: a tenth of the way into the element ahead, or nine tenths of the way
    /// through the element behind.
    PathPosition end;
};

/// The path from `at` forwards (`Outgoing`) or backwards (`Incoming`) into the next element that reaches
/// at least 0.001 inch away from it, passing over elements of no extent. Only a closed path is followed
/// over its seam. `GEO_EMPTY` for an empty path.
GeoResult<NearPiece> BZ_PieceNearPosition(const PathRecord& path, const PathPosition& at, TangentMode mode);

}  // namespace tavrix
