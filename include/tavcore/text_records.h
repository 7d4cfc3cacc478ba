// A text as a value: how it is placed, and its characters in runs of one format each.
// Lengths are inches and angles radians. A height is that of a flat capital letter such as H.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tavcore/point.h"

namespace tavrix {

/// A font by its names, which stay as they are whether or not it is installed.
struct FontStyle {
    std::string font;   ///< Empty for the default font.
    std::string style;  ///< Empty for the regular style.

    friend auto operator<=>(const FontStyle&, const FontStyle&) = default;
};

struct CharFormat {
    FontStyle font{};
    double height = 0;
    /// The lean to the right.
    double slant = 0;
    /// Extra room after the character; after a line end, extra distance to the next line.
    double kerning = 0;
    /// The rise above the baseline.
    double verticalOffset = 0;

    friend bool operator==(const CharFormat&, const CharFormat&) = default;
};

/// CR, LF and the two together each end a line.
constexpr bool IsLineEnd(char32_t code) {
    return code == U'\r' || code == U'\n';
}

struct CharRecord {
    char32_t code = 0;
    CharFormat format{};

    friend bool operator==(const CharRecord&, const CharRecord&) = default;
};

/// It has no terminating record.
using CharBuffer = std::vector<CharRecord>;

struct TextRunRecord {
    CharFormat format{};
    std::u32string characters{};

    friend bool operator==(const TextRunRecord&, const TextRunRecord&) = default;
};

/// Which point of each line lies at the text's position. The values are those of the drawing formats.
enum class HorizontalAlignment { Right = -1, Centre = 0, Left = 1 };
/// `Top` and `Baseline` are those of the first line; `Middle` is that of all lines.
enum class VerticalAlignment { Top = 0, Middle = 1, Baseline = 2 };

/// The circle of a text that is set on one, in the order of the drawing formats' five values.
struct ArcTextRecord {
    Point centre{};
    double radius = 0;
    /// Where on the circle the text is aligned.
    double angle = 0;
    /// Kept for the drawing formats; the letters themselves decide how far round they reach.
    double sweep = 0;

    friend bool operator==(const ArcTextRecord&, const ArcTextRecord&) = default;
};

/// What holds for a whole text.
struct TextParamRecord {
    Point position{};
    /// The direction of the baseline.
    double angle = 0;
    /// With an arc, `position` and `angle` are not used. The text reads clockwise and stands on the circle.
    std::optional<ArcTextRecord> arc{};
    /// Arc text reads counter-clockwise, with the letters' tops towards the centre.
    bool invert = false;
    /// Straight text is flipped over its baseline, arc text over the radius at its angle.
    bool mirror = false;
    /// The orientation: upright letters one below the other, and lines as columns from left to right.
    bool vertical = false;
    bool autoLineSpacing = false;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Baseline;
    /// Stretches letters and all spacing along the baseline.
    double xRatio = 1;
    /// Multiplies heights and vertical offsets, but not kerning, letter space or word spacing.
    double sizeRatio = 1;
    /// Extra room after every character, in ems.
    double tracking = 0;
    /// Extra room after every character. The drawing formats store it with each run's kerning added,
    /// so their readers take the first run's kerning off again.
    double letterSpace = 0;
    /// Extra room after every blank.
    double wordSpacing = 0;

    /// The alignment as the drawing formats number it, 1 to 9.
    constexpr int alignmentCode() const {
        return 3 * (1 - static_cast<int>(horizontalAlignment)) + static_cast<int>(verticalAlignment) + 1;
    }

    /// Any code but 1 to 9 changes nothing.
    constexpr void setAlignmentCode(int code) {
        if (code < 1 || code > 9)
            return;
        horizontalAlignment = static_cast<HorizontalAlignment>(1 - (code - 1) / 3);
        verticalAlignment = static_cast<VerticalAlignment>((code - 1) % 3);
    }

    friend bool operator==(const TextParamRecord&, const TextParamRecord&) = default;
};

/// The two direction values that the drawing formats give every text: left to right, top to bottom.
inline constexpr int kTextHorizontalDirection = 0;
inline constexpr int kTextVerticalDirection = 2;

/// What a text is made from besides its characters. The three further values go into the runs.
struct TextAttr : TextParamRecord {
    /// Added to every character's own.
    double height = 0;
    /// Added to every character's own.
    double slant = 0;
    /// From baseline to baseline. With 0, or with `autoLineSpacing`, the fonts decide.
    double lineSpacing = 0;

    friend bool operator==(const TextAttr&, const TextAttr&) = default;
};

/// A whole text. Its runs hold their full heights and slants.
struct StringInfoRecord : TextParamRecord {
    std::vector<TextRunRecord> runs{};

    friend bool operator==(const StringInfoRecord&, const StringInfoRecord&) = default;
};

}  // namespace tavrix
