/*
 * SetText places every character of a text in three passes. First the runs are cut into lines,
 * with each character's face, glyph and em looked up. Then the lines are set as rows or columns,
 * which fixes the origins and the horizontal alignment. Last, everything moves vertically to the
 * aligned level. The box of occupied room grows along the way and gets the same shifts as the
 * characters, so the two stay in step.
 */
#include "tavcore/text/typesetting.h"

#include <algorithm>

namespace tavrix {
namespace {

// The three maxima are taken separately, so they may come from different characters of the line.
void Include(SetLine& line, const SetCharacter& character) {
    line.height = std::max(line.height, character.height());
    line.ascent = std::max(line.ascent, character.face->ascent() * character.em);
    line.descent = std::max(line.descent, character.face->descent() * character.em);
}

std::vector<SetLine> BreakIntoLines(const StringInfoRecord& text) {
    std::vector<SetLine> lines(1);
    // Kept across runs, so that a CR LF split between two runs still makes one break.
    char32_t previous = 0;
    for (const TextRunRecord& run : text.runs) {
        const std::shared_ptr<Face> face = Face::of(run.format.font);
        // The format's height is that of capitals: a height of 1.4 at size ratio 1, with a cap
        // height of 0.7, gives an em of 2.
        const double em = std::abs(run.format.height * text.sizeRatio) / face->capHeight();
        for (const char32_t code : run.characters) {
            const SetCharacter character{code, &run.format, face, &face->glyph(code), em, {}};
            if (!IsLineEnd(code)) {
                lines.back().characters.push_back(character);
                Include(lines.back(), character);
            } else if (code == U'\r' || previous != U'\r') {
                // An LF right after a CR does not get here, so CR LF breaks once, while LF CR
                // breaks twice.
                lines.back().lineEnd = character;
                // Without this a blank line would have no height and the lines around it would
                // close up.
                if (lines.back().characters.empty())
                    Include(lines.back(), character);
                lines.emplace_back();
            }
            previous = code;
        }
    }
    // A line end at the very end opens no further line: "A" and CR give one line, and a lone CR
    // gives one empty line.
    if (lines.size() > 1 && lines.back().characters.empty())
        lines.pop_back();
    // After this every line but the last has a line end, which SetRows and SetColumns rely on when
    // they dereference it.
    lines.back().lineEnd.reset();
    return lines;
}

/// The room that the text asks for after a character, besides what its font does.
double ExtraSpace(const StringInfoRecord& text, const SetCharacter& character) {
    // Tracking is in ems and the rest are lengths: tracking of 0.1 at an em of 2 plus a letter
    // space of 0.05 gives 0.25.
    return (text.tracking + character.face->tracking(character.em)) * character.em + text.letterSpace +
           character.format->kerning + (character.code == U' ' ? text.wordSpacing : 0);
}

double PairKerning(const SetCharacter& first, const SetCharacter& second) {
    if (first.face != second.face)
        return 0;
    return first.face->pairKerning(first.code, second.code) * std::min(first.em, second.em);
}

/// How much of a width lies before the point of alignment.
double ShareBefore(HorizontalAlignment alignment) {
    // An alignment value of 1 puts nothing before the point, 0 half of the width and -1 all of it.
    return (1 - static_cast<int>(alignment)) / 2.0;
}

void Shift(SetLine& line, Point by) {
    for (SetCharacter& character : line.characters)
        character.origin += by;
}

Box SetRow(const StringInfoRecord& text, SetLine& line, double baseline) {
    double width = 0;
    const SetCharacter* previous = nullptr;
    for (SetCharacter& character : line.characters) {
        // Space is added only between characters, so none trails the last one to upset the
        // alignment.
        if (previous)
            width += PairKerning(*previous, character) + ExtraSpace(text, *previous);
        character.origin = {width, baseline};
        width += character.advance();
        previous = &character;
    }
    const double left = -width * ShareBefore(text.horizontalAlignment);
    Shift(line, {left, 0});
    return Box::spanning({left, baseline}, {left + width, baseline + line.height});
}

Box SetRows(const StringInfoRecord& text, std::vector<SetLine>& lines) {
    Box room;
    double baseline = 0;
    const SetLine* previous = nullptr;
    for (SetLine& line : lines) {
        // The kerning of a line end serves as extra space between its line and the next.
        if (previous)
            baseline -= NaturalLineSpacing(*previous, line) + previous->lineEnd->format->kerning;
        room.add(SetRow(text, line, baseline));
        previous = &line;
    }
    return room;
}

/// Letters are centred one below the other, with a gap of their font's descent between capitals.
Box SetColumn(const StringInfoRecord& text, SetLine& line, double centre) {
    Box room = Box::spanning({centre, 0}, {centre, line.height});
    double baseline = 0;
    const SetCharacter* previous = nullptr;
    for (SetCharacter& character : line.characters) {
        // With a descent of 0.2, an em of 1, capitals 0.7 high and no extra space, the baseline
        // drops by 0.9.
        if (previous)
            baseline -=
                previous->face->descent() * previous->em + ExtraSpace(text, *previous) + character.height();
        character.origin = {centre - character.advance() / 2, baseline};
        room.add(character.origin).add(character.origin + Point{character.advance(), character.height()});
        previous = &character;
    }
    return room;
}

Box SetColumns(const StringInfoRecord& text, std::vector<SetLine>& lines) {
    Box room;
    double centre = 0;
    const SetLine* previous = nullptr;
    for (SetLine& line : lines) {
        if (previous)
            centre += NaturalLineSpacing(*previous, line) + previous->lineEnd->format->kerning;
        room.add(SetColumn(text, line, centre));
        previous = &line;
    }
    // The columns are aligned as one block: a room from -1 to 3 with half before the point moves
    // by -1, to -2 to 2.
    const Point shift{-room.left - room.width() * ShareBefore(text.horizontalAlignment), 0};
    for (SetLine& line : lines)
        Shift(line, shift);
    return room.shifted(shift);
}

double AlignedLevel(VerticalAlignment alignment, const Box& room) {
    switch (alignment) {
    case VerticalAlignment::Top: return room.top;
    case VerticalAlignment::Middle: return room.centre().y;
    case VerticalAlignment::Baseline: break;
    }
    return 0;
}

}  // namespace

Setting SetText(const StringInfoRecord& text) {
    std::vector<SetLine> lines = BreakIntoLines(text);
    const Box room = text.vertical ? SetColumns(text, lines) : SetRows(text, lines);
    // The first baseline is at 0 until now, so this shift is also its final level.
    const Point shift{0, -AlignedLevel(text.verticalAlignment, room)};
    for (SetLine& line : lines)
        Shift(line, shift);
    return {std::move(lines), room.shifted(shift), shift.y};
}

}  // namespace tavrix
