// Makes texts from characters and takes them apart again, and turns, mirrors and scales them.
// All of this works on values; "tavcore/text_objects.h" puts texts into the drawing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tavcore/affine.h"
#include "tavcore/text_records.h"

namespace tavrix {

/// Adds characters of one format to a buffer.
void AppendChars(CharBuffer& buffer, std::u32string_view codes, const CharFormat& format);

/// Gathers neighbours of equal format into runs. The attributes' height, slant and line spacing go into them.
StringInfoRecord MakeText(const TextAttr& attr, const CharBuffer& characters);

/// What `MakeText` makes the same text of.
struct TextChars {
    TextAttr attr;
    CharBuffer characters;
};

TextChars GetTextChars(const StringInfoRecord& text);

/// The characters alone, as UTF-8.
std::string PlainText(const StringInfoRecord& text);

/// True when it has a character and all its numbers are finite.
bool IsSoundText(const StringInfoRecord& text);

/// A run's characters as the bytes of a drawing file: Windows-1252, with an escape for all that it lacks.
std::string GetRunText(const TextRunRecord& run);
/// Takes the next character off such bytes; 0 at their end.
char32_t NextTextChar(std::string_view& bytes);
/// All characters of such bytes, up to any NUL.
std::u32string DecodeRunText(std::string_view bytes);

/// Takes (1, 0) along the baseline, `xRatio` long, and (0, 1) up the letters, which the mirror turns over.
Affine BuildTextMatrix(double angle, double xRatio, bool mirror);

/// The text whose letters are the image of this one's: moved, turned, mirrored, scaled or slanted.
/// Arc text stays round and takes the scale that `map` has along x. Nothing, when `map` flattens it.
std::optional<StringInfoRecord> TransformText(const StringInfoRecord& text, const Affine& map);

/// Scales about `centre` by `sx` along the direction towards `axisPoint` and by `sy` across it.
/// Arc text takes the size of `sx` both ways. Nothing, when a factor is 0.
std::optional<StringInfoRecord> ScaleTextObj(const StringInfoRecord& text, Point centre, Point axisPoint,
                                             double sx, double sy);

/// Scales the text's frame by changing the spacing of its letters and lines, and not the letters themselves.
/// The corner nearest `anchor` stays. Nothing, when a factor is not positive or no spacing can do it.
std::optional<StringInfoRecord> ReshapeTextObj(const StringInfoRecord& text, Point anchor, double sx,
                                               double sy);

}  // namespace tavrix
