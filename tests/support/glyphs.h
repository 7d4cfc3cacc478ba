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

/// The TrueType and CFF fonts with the letters and digits of ASCII that tests draw letters from, in order of
/// their paths within the font folders: a fixed list that the tests' packages install, so that every machine
/// plays the same cases. TAVRIX_ORACLE_FONTS=installed makes it every such font of the folders that
/// fontconfig reads (FONTCONFIG_FILE may add some), for surveys by hand. Throws when a listed font is
/// missing.
const std::vector<std::filesystem::path>& LetterFonts();

/// The one of those whose file is named `stem`; without it this throws, naming the font.
std::filesystem::path LetterFont(std::string_view stem);

}  // namespace tavrix::test
