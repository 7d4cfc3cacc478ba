// Lettering in bulk: what the benchmarks and the larger tests work on.
#pragma once

#include <vector>

#include "support/glyphs.h"
#include "tavcore/handle.h"
#include "tavcore/outline.h"

namespace tavrix::test {

/// A letter's outlines: the outer ones counter-clockwise, the holes clockwise.
std::vector<Outline> LetterOutlines(GlyphFont font, char32_t letter, double size, Point origin = {});
std::vector<Outline> LetterOutlines(const GlyphShape& glyph);

struct Lettering {
    int count = 1000;
    /// Of the em square, in inches.
    double size = 2;
    int perRow = 40;
    /// How much of its width each letter shares with the next.
    double overlap = 0;
};

/// Bold serif letters of about 30 nodes each, in rows from the origin upwards.
std::vector<std::vector<Outline>> MakeLettering(const Lettering& lettering);

/// Adds each letter to the current layer as a filled path or compound, all in one undo step.
std::vector<EntityHandle> AddLettering(const std::vector<std::vector<Outline>>& letters);

}  // namespace tavrix::test
