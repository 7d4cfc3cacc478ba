// Breaks a text into lines and spaces its characters, in the text's own plane: x runs along the baseline
// and is not yet stretched by the x ratio, y is up, and the origin is where the text is aligned.
#pragma once

#include <memory>
#include <vector>

#include "tavcore/box.h"
#include "tavcore/text/face.h"
#include "tavcore/text_records.h"

namespace tavrix {

struct SetCharacter {
    char32_t code = 0;
    const CharFormat* format = nullptr;
    std::shared_ptr<Face> face;
    const Glyph* glyph = nullptr;
    /// The size of the font's em, in inches.
    double em = 0;
    /// Where it stands on its line's baseline.
    Point origin;

    double advance() const { return glyph->advance * em; }
    double height() const { return face->capHeight() * em; }
};

struct SetLine {
    std::vector<SetCharacter> characters;
    /// The character that ends it, when another line follows. Of CR LF it is the CR.
    std::optional<SetCharacter> lineEnd;
    /// The largest of its characters', or for an empty line those of its line end.
    double height = 0;
    double ascent = 0;
    double descent = 0;
};

struct Setting {
    std::vector<SetLine> lines;
    /// The room that the characters take, whatever their outlines do.
    Box room;
    /// The level of the first baseline.
    double baseline = 0;
};

/// The result refers to the formats of `text`.
Setting SetText(const StringInfoRecord& text);

/// The distance that the fonts put between the baselines of two lines.
inline double NaturalLineSpacing(const SetLine& upper, const SetLine& lower) {
    return upper.descent + lower.ascent;
}

}  // namespace tavrix
