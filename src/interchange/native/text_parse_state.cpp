/*
 * Turns the stream of text commands back into text records. setAttribute keeps the latest value of
 * each attribute, addRun appends characters in the format now in force, and finish hands over the
 * collected text. The first addRun after a finish freezes the attributes of the whole text, so
 * these have to be set before it. finish clears the runs and the frozen copy but leaves the
 * attributes for the next text.
 */
#include "interchange/native/text_parse_state.h"

#include <utility>

#include "platform/text_codec.h"
#include "tavcore/fonts.h"
#include "tavcore/maths.h"
#include "tavcore/text.h"

namespace tavrix {
namespace {

/// A name that the file could not hold whole still finds its font, when just one installed font fits it.
std::string FontNameOf(const QNL_NAME& stored) {
    // A name shorter than the limit and without a question mark is taken as whole. At full length
    // it may have been cut, and a question mark may stand for a character that code page 1252
    // lacks.
    if (stored.text.size() < kMaxNameLength && stored.text.find('?') == std::string::npos)
        return Utf8From1252(stored.text);
    const auto fits = [&](const std::string& font) {
        return Utf8To1252(font).substr(0, kMaxNameLength) == stored.text;
    };
    const std::vector<std::string>& installed = FontNames();
    // With two or more candidates no choice is made, and the stored name is used as it is.
    return std::ranges::count_if(installed, fits) == 1 ? *std::ranges::find_if(installed, fits)
                                                       : Utf8From1252(stored.text);
}

}  // namespace

void TextParseState::setAttribute(const QNL_CMDINFO& command) {
    const auto real = [&] { return command.as<FLOAT8>(); };
    const auto flag = [&] { return command.as<BYTE>() != 0; };
    switch (command.code) {
    case CMD_STRING_INFO:
        onArc_ = false;
        parameters_.position = command.as<Point>() + offset_;
        break;
    case CMD_ARC_STRING_INFO: {
        const auto& arc = command.as<payload::ArcText>();
        onArc_ = true;
        // Only the centre is moved by the offset; radius and angles do not depend on position.
        arc_ = {arc.centre + offset_, arc.radius, arc.startAngle, arc.sweep};
        break;
    }
    // Overrides what the position command implied. If it turns the arc on without
    // CMD_ARC_STRING_INFO, the last arc applies, or at first the one of radius 1.
    case CMD_TEXT_TYPE: onArc_ = flag(); break;
    case CMD_TEXT_ANGLE: parameters_.angle = RadiansBack(real()); break;
    case CMD_TEXT_JUST: alignmentCode_ = command.as<SHORT2>(); break;
    case CMD_TEXT_MIRROR: parameters_.mirror = flag(); break;
    case CMD_TEXT_INVERT: parameters_.invert = flag(); break;
    case CMD_TEXT_ORIENTATION: parameters_.vertical = flag(); break;
    case CMD_TEXT_AUTOLINESPACE: parameters_.autoLineSpacing = flag(); break;
    case CMD_TEXT_XRATIO: parameters_.xRatio = real(); break;
    case CMD_TEXT_YRATIO: parameters_.sizeRatio = real(); break;
    case CMD_TEXT_TRACKING: parameters_.tracking = real(); break;
    case CMD_TEXT_WORD_SPACING: parameters_.wordSpacing = real(); break;
    case CMD_TEXT_SPACE: space_ = real(); break;
    case CMD_TEXT_FONT: fontName_ = FontNameOf(command.as<QNL_NAME>()); break;
    case CMD_TEXT_STYLE: styleName_ = Utf8From1252(command.as<QNL_NAME>().text); break;
    case CMD_TEXT_HEIGHT: format_.height = real(); break;
    case CMD_TEXT_SLANT: format_.slant = RadiansBack(real()); break;
    case CMD_TEXT_KERNING: format_.kerning = real(); break;
    case CMD_TEXT_V_OFFSET: format_.verticalOffset = real(); break;
    default: break;
    }
}

TextAttr TextParseState::wholeTextAttributes() const {
    TextAttr attributes{parameters_};
    attributes.setAlignmentCode(alignmentCode_);
    // Undoes the sum made in DrawingPrepareTextRun, using the kerning of the first run: 0.08 with
    // kerning 0.02 gives 0.06.
    attributes.letterSpace = space_ - format_.kerning;
    // On an arc, the arc itself places the text, so position and angle are reset; on a straight
    // line, inversion has no meaning. Values left over from an earlier text thus do not leak into
    // this one.
    if (onArc_) {
        attributes.arc = arc_;
        attributes.position = {};
        attributes.angle = 0;
    } else {
        attributes.invert = false;
    }
    return attributes;
}

void TextParseState::addRun(std::string_view bytes) {
    if (!started_)
        started_ = wholeTextAttributes();
    // Looked up at each run, since font and style arrive as separate commands and either may have
    // changed alone.
    format_.font = LookupFontStyle(fontName_, styleName_);
    AppendChars(characters_, DecodeRunText(bytes), format_);
}

std::optional<StringInfoRecord> TextParseState::finish() {
    // Both are emptied even when there is nothing to return, so a text of empty runs does not pass
    // its frozen attributes on to the next.
    const std::optional<TextAttr> attributes = std::exchange(started_, {});
    const CharBuffer characters = std::exchange(characters_, {});
    if (characters.empty())
        return std::nullopt;
    // Characters are added only by addRun, which fills started_ first, so attributes has a value
    // here.
    return MakeText(*attributes, characters);
}

}  // namespace tavrix
