// The subdivision search under the intersection of two cubics: quarter both until their pieces are
// flat, discard pairs that cannot meet, and intersect the chords of the rest.
#pragma once

#include <vector>

#include "geometry/hits/element_hits.h"

namespace tavrix {

/// A stretch along which two curves meet, in ascending `tA`. For a single hit both ends are the same.
struct HitSpan {
    ElementHit low;
    ElementHit high;
    bool overlap = false;
};

/// Where polylines within `tolerance` of the two curves meet, in no particular order.
/// The tolerance has to be well above the rounding of the coordinates.
std::vector<HitSpan> FindChordHits(const Cubic& a, const Cubic& b, double tolerance);

}  // namespace tavrix
