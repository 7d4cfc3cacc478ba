// The last stage of combining outlines: walking the fragments into new outlines that do not cross.
// Where two outlines cross the walk changes over to the other, and where they only touch it stays.
#pragma once

#include <optional>

#include "boolean/combine/junctions.h"

namespace tavrix::combine {

/// An outline's depth is the winding number, of all operands together, just outside it.
struct Recombination {
    /// What became of the boundaries that were met: flat, each marked with its depth.
    REGLIST outlines;
    /// For each boundary, its depth if nothing met it.
    std::vector<std::optional<int>> untouchedDepths;
    std::size_t junctionCount = 0;
};

/// `GEO_NOLINK` when the fragments do not fit together, as after a lost crossing. No outline is ever guessed.
GeoResult<Recombination> BO_RecombineOutlines(std::span<const Boundary> boundaries);

}  // namespace tavrix::combine
