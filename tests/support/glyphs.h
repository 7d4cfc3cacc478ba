// Real letter outlines to work on, from installed TrueType and CFF fonts.
// Lengths are inches with y up; a letter stands on the baseline y = 0 with its origin at x = 0.
#pragma once

#include <array>
#include <filesystem>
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
/// The same from any TrueType or CFF file. Throws when the font cannot be read.
GlyphShape LoadGlyph(const std::filesystem::path& fontFile, char32_t letter, double size, Point origin = {});

/// The TrueType and CFF files of this machine's fonts that have the letters and digits of ASCII, in order of
/// their paths.
const std::vector<std::filesystem::path>& InstalledLetterFonts();

/// The one of those whose file is named `stem`. The tests' packages install every font that a test names;
/// without it this throws, naming the font.
std::filesystem::path InstalledLetterFont(std::string_view stem);

}  // namespace tavrix::test
