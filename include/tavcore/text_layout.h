// Sets a text in the installed fonts, with their kerning, and gives its outlines and extent on the page.
#pragma once

#include <memory>
#include <vector>

#include "tavcore/box.h"
#include "tavcore/outline.h"
#include "tavcore/shapes.h"
#include "tavcore/text_records.h"

namespace tavrix {

/// A text's characters as set: each glyph that has outlines, with its place on the page. It keeps the fonts
/// that the glyphs come from, and takes a small part of the room that their outlines would.
struct PlacedGlyphs;

std::shared_ptr<const PlacedGlyphs> PlaceGlyphs(const StringInfoRecord& text);

/// The closed outlines of each character that has any, in reading order. Outer ones run counter-clockwise
/// and holes clockwise, also in a mirrored text.
std::vector<std::vector<Outline>> GlyphOutlines(const PlacedGlyphs& glyphs);
std::vector<std::vector<Outline>> GlyphOutlines(const StringInfoRecord& text);

/// Those of all characters together.
std::vector<Outline> TextOutlines(const PlacedGlyphs& glyphs);
std::vector<Outline> TextOutlines(const StringInfoRecord& text);

/// The box of the outlines; for a text of blanks, that of the room which they take.
Box TextBox(const StringInfoRecord& text);

/// The smallest rectangle along the baseline that holds the outlines. Arc text has an upright one.
Frame GetTextFrame(const StringInfoRecord& text);

/// The first line's baseline of a straight text, as long as the widest line.
Line TextBaseline(const StringInfoRecord& text);

/// The part of a ring that the characters of an arc text take.
struct ArcTextFrame {
    /// The first line's, counter-clockwise and as far round as any line reaches.
    Arc baseline;
    double innerRadius = 0;
    double outerRadius = 0;
};

/// The text must have an arc.
ArcTextFrame GetArcTextFrame(const StringInfoRecord& text);

/// The room that the characters take, from the start of a line to the end of its last advance and from
/// the last baseline up to the first line's height, as if they were set straight and level at the origin.
Box MeasureTextRun(const TextAttr& attr, const CharBuffer& characters);

/// How far one character advances.
double MeasureCharWidth(const TextAttr& attr, const CharRecord& character);

/// How far a font reaches above and below the baseline. Their sum is its line spacing.
struct LineMetrics {
    double above = 0;
    double below = 0;
};

LineMetrics GetTextLineMetrics(const TextAttr& attr, const CharFormat& format);

}  // namespace tavrix
