// Real letter outlines to work on, from installed TrueType and CFF fonts.
// Lengths are inches with y up; a letter stands on the baseline y = 0 with its origin at x = 0.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "tavcore/curves.h"

namespace tavrix::test {

enum class GlyphFont { DejaVuSans, DejaVuSerifBold, LiberationSerifItalic, NimbusRoman, Chancery };

/// The first three are TrueType fonts, whose quadratics come as cubics; the others have true cubics.
inline constexpr std::array kGlyphFonts{GlyphFont::DejaVuSans, GlyphFont::DejaVuSerifBold,
                                        GlyphFont::LiberationSerifItalic, GlyphFont::NimbusRoman,
                                        GlyphFont::Chancery};

struct GlyphSegment {
    Cubic curve;
    bool straight = false;  ///< Only the curve's ends count.
};

/// Exactly closed, and running as the font has it.
using GlyphContour = std::vector<GlyphSegment>;

struct GlyphShape {
    std::vector<GlyphContour> contours;
    double advance = 0;
};

/// A letter whose em square is `size` inches, moved by `origin`. Throws when the font is not installed.
GlyphShape LoadGlyph(GlyphFont font, char32_t letter, double size, Point origin = {});

}  // namespace tavrix::test
