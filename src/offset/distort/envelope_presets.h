// The preset envelopes: grids of 24 points round an object's box that bend some of its sides into arches,
// bulges and waves. Points are in the drawing's coordinates.
#pragma once

#include <array>
#include <optional>

#include "offset/distort/mappings.h"

namespace tavrix {

/// Corners 0, 6, 12 and 18 of a box, from the bottom left counter-clockwise; points 1-5, 7-11, 13-17 and
/// 19-23 lie along its bottom, right, top and left.
using EnvelopeGrid = std::array<Point, 24>;

/// The corners at the box's, the others at its centre.
EnvelopeGrid InitEnvelopeGrid(const Box& box);

struct PresetEnvelope {
    EnvelopeGrid grid;
    unsigned sides = 0;  ///< The `DistortSide` bits of the sides that it bends.
};

/// The grid of a preset envelope of types 10 to 23, and the sides that it bends. Nothing for other types.
std::optional<PresetEnvelope> EnvelopePreset(const Box& box, int type);

}  // namespace tavrix
