// Kerning measured from the outlines of the characters of a word: each pair is first moved to touch, then
// given back some space by the kerning type. A kern is the horizontal move of a pair's second character
// against its first, in inches; the spacing is the word's own, in the same unit.
#pragma once

#include <span>
#include <vector>

#include "geometry/regions.h"
#include "tavcore/handle.h"

namespace tavrix {

enum class KernType {
    None,
    OpticalWide,  ///< Optical spacing, doubled.
    Optical,
    OpticalNarrow,  ///< Optical spacing, halved.
    Touching,
    Overlapping,  ///< Touching, and a little more.
};

/// The factor by which a type scales the caller's value.
double BO_KernValueFactor(KernType type);

/// The space that optical spacing gives back between two glyphs whose closest points are `a` and `b`.
double BO_OpticalSpace(const REGLIST& first, const REGLIST& second, double spacing, KernType type, Point a,
                       Point b);

/// The kerns of glyphs in word order, each a tree of oriented regions. `GEO_EMPTY` when one has no outline.
GeoResult<std::vector<double>> BO_KernGlyphs(std::span<const REGLIST> glyphs, double spacing, KernType type);

struct WordKerning {
    std::vector<double> kerns;
    double value = 0;  ///< The caller's value, scaled by the type's factor.
};

/// The kerns of the characters of a word. A failure is told.
GeoResult<WordKerning> KernOneWord(std::span<const EntityHandle> characters, double spacing, KernType type,
                                   double value);

}  // namespace tavrix
