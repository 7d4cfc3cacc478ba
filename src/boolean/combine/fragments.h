// The second stage of combining outlines: cutting them into fragments at the junctions, and finding on which
// side of the other outlines each fragment lies.
//
// The side is told at a point where the fragment is well clear of them, and not from tangents at its ends,
// which say nothing where outlines meet at a glancing angle or run together.
#pragma once

#include <optional>

#include "boolean/combine/junctions.h"

namespace tavrix::combine {

/// A boundary from one junction to the next, or all of one that has no junction.
struct Fragment {
    std::size_t boundary = 0;
    double from = 0;  ///< Stations on the boundary.
    double to = 0;
    std::optional<std::size_t> startJunction;
    std::optional<std::size_t> endJunction;
    std::size_t following = 0;  ///< The next fragment of the same boundary.

    int cover = 0;  ///< The winding number of the other operands at the fragment.
    int level = 0;  ///< The winding number of all operands just to its right.
    /// It keeps within the tolerance of another operand all the way.
    bool alongside = false;
    /// Another fragment runs back along it, so together they bound nothing.
    bool cancelled = false;
};

/// Boundary by boundary, each in its own order. Fragments that lie on each other count as side by side, with
/// those of later operands to the left.
std::vector<Fragment> BO_CutLoopsAtHits(std::span<const Boundary> boundaries, const Junctions& junctions);

}  // namespace tavrix::combine
