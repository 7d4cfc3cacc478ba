/*
 * Turns the text operators of the artwork into text objects. Most operators just change shared
 * state, such as font, spacing, matrix and line position, which the next string to be shown picks
 * up. Shown strings collect in a run, whose placement is fixed when it opens, and the run becomes
 * one object when the position changes or the text ends. Text on a path makes an object of each
 * string instead, and the 88 format has its own routine that sets a line directly.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "interchange/illustrator/illustrator_parser.h"
#include "platform/text_codec.h"
#include "tavcore/fonts.h"
#include "tavcore/maths.h"
#include "tavcore/text.h"
#include "tavcore/text_layout.h"
#include "tavcore/text_objects.h"

namespace tavrix {

// One leading underscore is dropped, so "_Times" and "Times" count as the same font. An empty or
// unchanged name keeps the font that is already looked up.
void IllustratorParser::setFont() {
    std::string_view name = name_;
    if (name.starts_with('_'))
        name.remove_prefix(1);
    if (!name.empty() && name != fontName_) {
        fontName_ = name;
        font_ = FontIdsByName(name);
    }
}

// Fixes the placement of the run from the state of this moment; later changes of matrix or
// tracking wait for the next run. It also sets `frame_`, which the caller needs for the height and
// slant of the characters, so it has to come before they are built.
void IllustratorParser::startRun() {
    frame_ = TextFrameOf(matrix_);
    Point start;
    if (textType_ == TextType::Point) {
        start = linePosition_;
    } else if (newLine_) {
        start = linePosition_ = linePosition_ + nextLineOffset_;
    } else {
        // Goes on along the same line. `advance_` is in inches while the line position is in
        // points, hence the factor. The pending kern is used up here, so that it shifts one run
        // and not the next as well.
        start = {advance_ * kPointsPerInch + linePosition_.x + std::exchange(pendingKern_, 0),
                 linePosition_.y};
    }
    runAttr_ = TextAttr{};
    runAttr_.position = placement_.toWorld(matrix_(start));
    runAttr_.angle = frame_.angle;
    runAttr_.mirror = frame_.mirror;
    runAttr_.xRatio = horizontalScale_;
    runAttr_.horizontalAlignment = alignment_;
    runAttr_.tracking = tracking_;
    runAttr_.lineSpacing = leading_ * frame_.heightScale / kPointsPerInch;
    runOpen_ = true;
    run_.clear();
}

// Closes the run whether or not an object comes of it. A run of nothing but spaces and line ends
// makes no object and still counts as success; false means that the store made none from real
// text.
bool IllustratorParser::emitRun() {
    runOpen_ = false;
    string_.clear();
    if (run_.empty())
        return true;
    const CharBuffer characters = std::exchange(run_, {});
    if (std::ranges::all_of(characters,
                            [](const CharRecord& c) { return IsLineEnd(c.code) || c.code == U' '; }))
        return true;
    return Valid(CreateTextObj(runAttr_, characters, textOwner_));
}

/// The 88 format sets a whole line at once.
bool IllustratorParser::text88() {
    // The position comes from `matrix_` here, but `frame_` is used as it stands, so the two must
    // already agree.
    const Point position = placement_.toWorld(matrix_(linePosition_));
    if (!string_.empty()) {
        TextAttr attr;
        attr.position = position;
        attr.angle = frame_.angle;
        attr.mirror = frame_.mirror;
        // The block size gives the width and the font size the height: with both scales 1, a block
        // of 12 on a font of 10 gives 1.2. A zero size or scale would divide by zero, so it falls
        // back to 1.
        attr.xRatio = fontSize_ > 0 && frame_.heightScale > 0
                          ? blockSize_ * frame_.widthScale / fontSize_ / frame_.heightScale
                          : 1;
        attr.horizontalAlignment = alignment_;
        CharFormat format{
            .font = font_,
            .height = fontSize_ * frame_.heightScale / kPointsPerInch / GetFontSizeFactor(font_),
            .slant = frame_.slant,
            .kerning = pendingKern_};
        CharBuffer characters;
        AppendChars(characters, DecodeUtf8(Utf8From1252(string_)), format);
        if (!std::ranges::all_of(characters, [](const CharRecord& c) { return c.code == U' '; }) &&
            !Valid(CreateTextObj(attr, characters, textOwner_)))
            return false;
    }
    string_.clear();
    // The line moves down even when it was empty or blank, so that blank lines keep their room.
    linePosition_.y -= leading_;
    stack_.clear();
    return true;
}

// An open path is finished before any text operator, and a failure there or in making a text ends
// the reading. Operands are read before `pop`, counted from the first of the group that the
// operator takes.
IllustratorParser::Outcome IllustratorParser::textOperator(char second) {
    if (!finishPath())
        return Outcome::Failed;
    // An operator short of operands clears the stack and does nothing else.
    const auto take = [&](std::size_t count) { return has(count); };
    switch (second) {
    case 'o':
        if (!take(1))
            break;
        // Clamped before the cast, so that an unexpected number still gives one of the three
        // types: 7 becomes 2.
        textType_ = static_cast<TextType>(static_cast<int>(std::clamp(operand(1, 0), 0.0, 2.0)));
        pop(1);
        textOwner_ = owner_;
        alignment_ = HorizontalAlignment::Left;
        // A run that is still open here is dropped, not emitted. Font, size, leading, tracking and
        // the character and word spacing carry over from the text before.
        runOpen_ = false;
        run_.clear();
        linePosition_ = nextLineOffset_ = {};
        advance_ = pendingKern_ = 0;
        horizontalScale_ = 1;
        newLine_ = false;
        break;
    case 'O':
        if (!emitRun())
            return Outcome::Failed;
        break;
    case 'p':
    case 'm': {
        const std::size_t count = second == 'p' ? 7 : 6;
        if (!take(count))
            break;
        // The open run keeps the frame of the old matrix, so it must end before strings under the
        // new one are added.
        if (second == 'm' && runOpen_ && !emitRun())
            return Outcome::Failed;
        matrix_ = Affine{{operand(count, 0), operand(count, 1)},
                         {operand(count, 2), operand(count, 3)},
                         {operand(count, 4), operand(count, 5)}};
        pop(count);
        linePosition_ = {};
        newLine_ = true;
        advance_ = 0;
        break;
    }
    case 'd': {
        if (!take(2))
            break;
        const Point move{operand(2, 0), operand(2, 1)};
        pop(2);
        if (IsNearlyEqual(move.x, 0) && IsNearlyEqual(move.y, 0))
            break;
        if (runOpen_ && !emitRun())
            return Outcome::Failed;
        // Point text moves its line position at once, because `startRun` uses that as it is. The
        // other types store the move, and `startRun` adds it when the next run opens.
        nextLineOffset_ = move;
        if (textType_ == TextType::Point)
            linePosition_ = linePosition_ + move;
        newLine_ = true;
        advance_ = 0;
        break;
    }
    case '*':
        if (textType_ == TextType::Point) {
            // A line end inside the run lets the text itself go on to the next line.
            if (runOpen_ && !(!run_.empty() && IsLineEnd(run_.back().code))) {
                if (!emitRun())
                    return Outcome::Failed;
                linePosition_.y -= leading_;
            }
        } else {
            // Takes effect when the next run opens; y grows upwards, so a positive leading goes
            // down.
            nextLineOffset_ = {0, -leading_};
            newLine_ = true;
            advance_ = 0;
        }
        break;
    case 'f':
        if (!take(1))
            break;
        fontSize_ = operand(1, 0);
        pop(1);
        setFont();
        break;
    case 'l':
        if (!take(2))
            break;
        leading_ = operand(2, 0);
        pop(2);
        break;
    case 'a':
        if (!take(1))
            break;
        alignment_ = operand(1, 0) == 1   ? HorizontalAlignment::Centre
                     : operand(1, 0) == 2 ? HorizontalAlignment::Right
                                          : HorizontalAlignment::Left;
        pop(1);
        // `startRun` has already copied the old alignment, so a point run that is open needs the
        // new one set directly.
        if (runOpen_ && textType_ == TextType::Point)
            runAttr_.horizontalAlignment = alignment_;
        break;
    case 'z':
        if (take(1)) {
            // A percentage: 150 becomes a ratio of 1.5.
            horizontalScale_ = operand(1, 0) * 0.01;
            pop(1);
        }
        break;
    case 't':
        if (take(1)) {
            tracking_ = operand(1, 0) * 0.001;
            pop(1);
        }
        break;
    case 'c':
        if (take(1)) {
            charSpacing_ = operand(1, 0) / kPointsPerInch;
            pop(1);
        }
        break;
    case 'w':
        if (take(1)) {
            wordSpacing_ = operand(1, 0) / kPointsPerInch;
            pop(1);
        }
        break;
    case 'k':
        if (take(2)) {
            // The kern is in thousandths of the font size: 100 at 12 points is 1.2 points, stored
            // in inches. A first operand above 0.5 makes it zero.
            const double kern = operand(2, 0) > 0.5 ? 0 : operand(2, 1) * 0.001 * fontSize_ / kPointsPerInch;
            pop(2);
            // The sign turns round, so a positive kern draws the next character closer. It
            // replaces the spacing that the last character had, and does nothing when the run is
            // empty.
            if (!run_.empty())
                run_.back().format.kerning = -kern;
        }
        break;
    case 'j':
    case 'x': {
        if (!runOpen_)
            startRun();
        const double height = fontSize_ * frame_.heightScale / kPointsPerInch / GetFontSizeFactor(font_);
        const CharFormat format{
            .font = font_, .height = height, .slant = frame_.slant, .kerning = charSpacing_};
        for (const char32_t code : DecodeUtf8(Utf8From1252(string_))) {
            CharFormat each = format;
            if (code == U' ')
                each.kerning += wordSpacing_;
            if (IsLineEnd(code))
                each.kerning = 0;
            run_.push_back({code, each});
        }
        if (textType_ == TextType::Path) {
            // Both values are taken before `emitRun`, which empties the string and the run that
            // they are read from.
            const bool endsLine = !string_.empty() && IsLineEnd(static_cast<unsigned char>(string_.back()));
            const double width = std::abs(MeasureTextRun(runAttr_, run_).width());
            if (!emitRun())
                return Outcome::Failed;
            newLine_ = endsLine;
            // The line position stays at the start of the line and the widths add up: strings 0.5
            // and 0.3 inches wide leave the third to start 0.8 inches along.
            advance_ = endsLine ? 0 : advance_ + width;
        }
        string_.clear();
        break;
    }
    // These have no effect on the text; their operands are removed so that the next operator does
    // not find them on the stack.
    case 'r':
    case 's':
    case 'A':
    case 'q':
        if (take(1))
            pop(1);
        break;
    case 'C':
    case 'W':
    case 'i':
        if (take(3))
            pop(3);
        break;
    case 'h':
        if (take(5))
            pop(5);
        break;
    default: break;
    }
    return Outcome::Going;
}

}  // namespace tavrix
