// Sets a plain text file as text objects: a row of them for each line, one for each field between tabs,
// each field starting at the next of ten tab stops. Bytes are Windows-1252; lines end in CR, LF or CR LF.
#pragma once

#include <array>
#include <istream>

#include "interchange/import_run.h"
#include "tavcore/text_records.h"

namespace tavrix {

inline constexpr std::size_t kTabStopCount = 10;
inline constexpr double kDefaultTabWidth = 2;

struct PlainTextLayout {
    /// From each stop to the next, in inches; the first from the start of the line.
    std::array<double, kTabStopCount> tabWidths;
    FontStyle font;
    /// Of the letters, in inches.
    double height = 1;
};

/// The stops, every two inches, with the font and height that the user prefers for imported text.
PlainTextLayout DefaultPlainTextLayout();

/// `topLeft` is where the first line's letters start and reach up to. Reports nothing itself.
ImportResult ReadText(std::istream& file, const PlainTextLayout& layout, Point topLeft);

}  // namespace tavrix
