// The installed fonts, and the ways in which files name them. A name that is not installed is kept as it
// is, and the most similar installed font is drawn in its place.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tavcore/text_records.h"

namespace tavrix {

enum class FontType { Unknown = 0, PostScript = 1, TrueType = 2 };

struct InstalledFont {
    struct Style {
        /// As the font itself calls it, such as "Regular", "Book" or "Bold Oblique".
        std::string name;
        FontType type = FontType::Unknown;
    };

    std::string name;
    std::vector<Style> styles;
};

/// True when there is a font to draw with.
bool InitTextEngine();

/// The scalable font families, by name. Reading the types opens every font: this is for reports.
std::vector<InstalledFont> GetFontTable();

/// The names of the scalable font families.
const std::vector<std::string>& FontNames();

FontStyle GetDefaultFontNames();

/// The font that a drawing file names. The style "REGULAR" or "PLAIN" is the empty one.
FontStyle LookupFontStyle(std::string_view font, std::string_view style);

/// The style's name in a drawing file: "REGULAR" for the empty one.
std::string StoredStyleName(const FontStyle& font);

/// The font for a PostScript name ("Helvetica-BoldOblique"), a key of the font list ("Arial,BOLD")
/// or a family's name.
FontStyle FontIdsByName(std::string_view name);

/// The style of `font` for a weight of 100 to 900 (0 is regular); empty for the regular one.
std::string StyleNameFromWeight(std::string_view font, int weight, bool italic);

/// The em of a font whose height is 1. A point size divided by this is a height.
double GetFontSizeFactor(const FontStyle& font);

/// The part of the font's full height that lies above the baseline.
double FontAscentRatio(const FontStyle& font);

/// The user's kerning data file, and the user's list of PostScript fonts and their metrics files.
std::filesystem::path DefaultKerningDataFile();
std::filesystem::path PostScriptFontListFile();

/// From now on texts are set with the pairs and tracking of this file, which need not exist; then with those
/// of the PostScript metrics; then with the font's own. False when the file is damaged and is left out.
bool SetKerningDataFile(const std::filesystem::path& path);

}  // namespace tavrix
