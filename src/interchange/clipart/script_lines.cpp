/*
 * Writes drawing commands as the keyword and data lines of a script body, gathered in one string.
 * put() takes the commands in drawing order and picks the lines for each; Values, Quoted and Keyed
 * build the fields, and line() adds the CR LF. State links one command to the next: the kind of
 * object last announced, the depth of a compound being passed over, and the text-wide lines held
 * back until a font or the end of the compound. The body is left unscrambled here.
 */
#include "interchange/clipart/script_lines.h"

#include <cmath>

#include "interchange/clipart/script_format.h"
#include "platform/numbers.h"
#include "tavcore/text.h"

namespace tavrix {
namespace {

/// The reals of a data line, each as "%f", with a comma and a blank between them.
struct Values {
    std::string text;

    Values& real(double value) { return add(FormatReal(value)); }
    Values& point(Point value) { return real(value.x).real(value.y); }
    Values& integer(long value) { return add(std::to_string(value)); }

    Values& add(std::string_view value) {
        // The separator goes before each value but the first, so a chain needs no closing step:
        // the point (1, 2) gives "1.000000, 2.000000".
        if (!text.empty())
            text += ", ";
        text += value;
        return *this;
    }
};

/// Names go between quotes without escapes, so one cannot hold a double quote or a line end, nor end in a
/// backslash, which would hide the closing quote.
std::string Quoted(std::string_view name) {
    std::string text(name);
    // Without the cast, a byte such as 0xE9 would be negative where char is signed, and accented
    // letters would turn into blanks.
    std::ranges::replace_if(
        text, [](char c) { return static_cast<unsigned char>(c) < ' '; }, ' ');
    std::ranges::replace(text, '"', '\'');
    if (text.ends_with('\\'))
        text.back() = '/';
    return '"' + text + '"';
}

std::string Keyed(std::string_view keyword, std::string_view fields) {
    return std::string(keyword) + ' ' + std::string(fields);
}

/// The text-wide lines in the order in which they are written.
constexpr QnlCode kWholeTextOrder[] = {
    CMD_TEXT_ANGLE,    CMD_TEXT_JUST,         CMD_TEXT_MIRROR,      CMD_TEXT_XRATIO,        CMD_TEXT_YRATIO,
    CMD_TEXT_TRACKING, CMD_TEXT_V_DIRECTION,  CMD_TEXT_H_DIRECTION, CMD_TEXT_AUTOLINESPACE, CMD_TEXT_TYPE,
    CMD_TEXT_INVERT,   CMD_TEXT_WORD_SPACING, CMD_TEXT_ORIENTATION};

// Every code in kWholeTextOrder needs its keyword here, since another code gives an empty one and
// its line would begin with a blank.
std::string_view WholeTextKeyword(QnlCode code) {
    switch (code) {
    case CMD_TEXT_ANGLE: return "TEXT-ANGLE";
    case CMD_TEXT_JUST: return "TEXT-JUST";
    case CMD_TEXT_MIRROR: return "TEXT-MIRROR";
    case CMD_TEXT_XRATIO: return "TEXT-XRATIO";
    case CMD_TEXT_YRATIO: return "TEXT-SIZERATIO";
    case CMD_TEXT_TRACKING: return "TEXT-TRACKING";
    case CMD_TEXT_V_DIRECTION: return "TEXT-V-DIRECTION";
    case CMD_TEXT_H_DIRECTION: return "TEXT-H-DIRECTION";
    case CMD_TEXT_AUTOLINESPACE: return "TEXT-AUTOLINESPACE";
    case CMD_TEXT_TYPE: return "TEXT-TYPE";
    case CMD_TEXT_INVERT: return "TEXT-INVERT";
    case CMD_TEXT_WORD_SPACING: return "TEXT-WORD-SPACING";
    case CMD_TEXT_ORIENTATION: return "TEXT-ORIENTATION";
    default: return {};
    }
}

/// The room that a STRING line leaves for its escaped characters.
constexpr std::size_t kStringRoom = kMaxScriptLineLength - std::string_view("STRING \"\"").size();

}  // namespace

void ScriptLineWriter::line(std::string_view text) {
    body_ += text;
    body_ += kScriptLineEnd;
}

void ScriptLineWriter::object(ObjectKind kind, std::string_view keyword, std::string_view data) {
    // Data lines of one kind share the keyword above them, so two segments in a row give LINE,
    // data, data. put() and the compound methods set previous_ back to None where the keyword has
    // to be written again.
    if (kind != previous_)
        line(keyword);
    line(data);
    previous_ = kind;
}

void ScriptLineWriter::wholeTextLine(QnlCode code, std::string text) {
    // A later value for the same code replaces the held one. A code that is missing from
    // kWholeTextOrder would be held here and then dropped unwritten by the flush.
    wholeText_[code] = Keyed(WholeTextKeyword(code), text);
}

void ScriptLineWriter::flushWholeText() {
    // The map is sorted by code, so the list and not the map sets the order of the lines.
    for (QnlCode code : kWholeTextOrder)
        if (const auto found = wholeText_.find(code); found != wholeText_.end())
            line(found->second);
    // Emptying the map keeps the values of one text out of the next, and a second font in the same
    // text does not repeat them.
    wholeText_.clear();
}

/// A run that would not fit one line goes on in the next STRING, which the reader joins to it.
void ScriptLineWriter::text(std::string_view bytes) {
    // The loop runs at least once, so an empty text still gives a STRING line with nothing between
    // its quotes.
    do {
        std::string escaped;
        std::string_view rest = bytes;
        while (!rest.empty()) {
            // Each turn escapes just what NextTextChar steps over, so a two-character escape is
            // not split between two lines.
            std::string_view after = rest;
            NextTextChar(after);
            const std::string piece = EscapeScriptText(rest.substr(0, rest.size() - after.size()));
            // The first piece is taken whatever its size, which keeps the outer loop moving. The
            // keyword, blank and quotes take 9 of the 1023 characters and leave 1014: after 1013
            // plain letters an escaped quote would make 1015, so it goes to the next line.
            if (!escaped.empty() && escaped.size() + piece.size() > kStringRoom)
                break;
            escaped += piece;
            rest = after;
        }
        line("STRING \"" + escaped + '"');
        bytes = rest;
    } while (!bytes.empty());
}

QnlResult ScriptLineWriter::compoundBegin(SHORT2 kind) {
    previous_ = ObjectKind::None;
    // Once a compound is passed over, those inside it are counted whatever their kind, so that the
    // end which brings skipping_ back to 0 is the end of the outermost one.
    if (skipping_ > 0 || (kind != kCompoundPath && kind != kCompoundOfPaths && kind != kCompoundText &&
                          kind != kCompoundPanel)) {
        ++skipping_;
        return QnlResult::Done;
    }
    line(kind == kCompoundText ? "COMPOUND-BEGIN 4 " : "COMPOUND-BEGIN " + std::to_string(kind));
    return QnlResult::Done;
}

QnlResult ScriptLineWriter::compoundEnd() {
    previous_ = ObjectKind::None;
    if (skipping_ > 0) {
        --skipping_;
        return QnlResult::Done;
    }
    // A text without a font has written none of its held lines yet; without this they would come
    // out in the next text.
    flushWholeText();
    line("COMPOUND-END");
    return QnlResult::Done;
}

QnlResult ScriptLineWriter::put(const QNL_CMDINFO& command) {
    // Begins and ends are handled before the skipping test, since they are what counts the depth.
    if (command.code == CMD_COMPOUND_BEGIN)
        return compoundBegin(command.as<SHORT2>());
    if (command.code == CMD_COMPOUND_END)
        return compoundEnd();
    if (skipping_ > 0)
        return QnlResult::Done;

    // Both take the payload only when called, so the command has to hold a FLOAT8 or a BYTE in the
    // case that calls them.
    const auto real = [&] { return FormatReal(command.as<FLOAT8>()); };
    const auto flag = [&] { return std::to_string(command.as<BYTE>()); };
    switch (command.code) {
    case CMD_DEF_COLOR: {
        const auto& color = command.as<payload::ColorDefinition>();
        Values values;
        values.integer(color.rgb[0]).integer(color.rgb[1]).integer(color.rgb[2]);
        // For a selection the kind goes on the DEF-LAYER line. Otherwise it is a fourth value of
        // DEF-COLOR, as in "255, 0, 0, 1"; the reader takes the first three.
        if (content_ == Content::Selection)
            line(Keyed("DEF-LAYER", Quoted(color.name.text) + ' ' + std::to_string(color.kind)));
        else
            values.integer(color.kind);
        line(Keyed("DEF-COLOR", Quoted(color.name.text) + ' ' + values.text));
        break;
    }
    case CMD_DEF_GROUP: {
        const auto& group = command.as<payload::GroupDefinition>();
        line(Keyed("DEF-GROUP",
                   Quoted(group.number.text) + ' ' + Values().point(group.low).point(group.high).text));
        break;
    }
    case CMD_COLOR:
        // The first object after a colour names its kind again, even if it is the same as before.
        previous_ = ObjectKind::None;
        if (content_ == Content::Selection)
            line(Keyed("LAYER", Quoted(command.as<QNL_NAME>().text)));
        line(Keyed("COLOR", Quoted(command.as<QNL_NAME>().text)));
        break;
    case CMD_GROUP_BEGIN: line(Keyed("GROUP-BEGIN", Quoted(command.as<QNL_NAME>().text))); break;
    case CMD_GROUP_END: line("GROUP-END"); break;
    case CMD_PATTERN: line("PATTERN " + std::to_string(command.as<SHORT2>())); break;
    case CMD_REGISTRATION_BEGIN: line("REGISTRATION-BEGIN"); break;
    case CMD_REGISTRATION_END: line("REGISTRATION-END"); break;
    case CMD_GUIDE_BEGIN: line("GUIDE-BEGIN"); break;
    case CMD_GUIDE_END: line("GUIDE-END"); break;

    case CMD_LINE: {
        const auto& segment = command.as<payload::Line>();
        object(ObjectKind::Line, "LINE", Values().point(segment.start).point(segment.end).text);
        break;
    }
    case CMD_ELLIPSE: {
        const auto& oval = command.as<payload::Ellipse>();
        object(ObjectKind::Ellipse, "ELLIPSE",
               Values().point(oval.centre).real(oval.rx).real(oval.ry).real(oval.rotation).text);
        break;
    }
    case CMD_RECTANGLE: {
        const auto& box = command.as<payload::Rectangle>();
        object(ObjectKind::Rectangle, "RECTANGLE",
               Values()
                   .point(box.low)
                   .point(box.high)
                   .integer(box.cornerStyle)
                   .integer(box.cornerFlag)
                   .real(box.cornerValue)
                   .real(box.rotation)
                   .real(box.rx)
                   .real(box.ry)
                   .text);
        break;
    }
    case CMD_ARC: {
        const auto& arc = command.as<payload::Arc>();
        object(ObjectKind::Arc, "ARC",
               Values().point(arc.centre).real(arc.radius).real(arc.startAngle).real(arc.sweep).text);
        break;
    }
    case CMD_MOVETO:
        // MOVETO is written in full each time and leaves previous_ at None: a LINETO after it must
        // bring its keyword, or the reader would take its data for another MOVETO.
        line("MOVETO");
        line(Values().point(command.as<Point>()).text);
        previous_ = ObjectKind::None;
        break;
    case CMD_LINETO: object(ObjectKind::LineTo, "LINETO", Values().point(command.as<Point>()).text); break;
    case CMD_CURVETO: {
        const auto& curve = command.as<payload::Curve>();
        object(ObjectKind::CurveTo, "CURVETO",
               Values().point(curve.control1).point(curve.control2).point(curve.end).text);
        break;
    }

    case CMD_STRING_INFO: line(Keyed("STRING-INFO", Values().point(command.as<Point>()).text)); break;
    case CMD_ARC_STRING_INFO: {
        const auto& arc = command.as<payload::ArcText>();
        line(Keyed("ARC-STRING-INFO",
                   Values().point(arc.centre).real(arc.radius).real(arc.startAngle).real(arc.sweep).text));
        break;
    }
    // Values for the whole text may come in any order; they wait in wholeText_ and are put in
    // order by the flush.
    case CMD_TEXT_ANGLE:
    case CMD_TEXT_XRATIO:
    case CMD_TEXT_YRATIO:
    case CMD_TEXT_TRACKING:
    case CMD_TEXT_WORD_SPACING: wholeTextLine(command.code, real()); break;
    case CMD_TEXT_JUST: wholeTextLine(command.code, std::to_string(command.as<SHORT2>())); break;
    case CMD_TEXT_MIRROR:
    case CMD_TEXT_V_DIRECTION:
    case CMD_TEXT_H_DIRECTION:
    case CMD_TEXT_AUTOLINESPACE:
    case CMD_TEXT_TYPE:
    case CMD_TEXT_INVERT:
    case CMD_TEXT_ORIENTATION: wholeTextLine(command.code, flag()); break;
    case CMD_TEXT_FONT:
        // The held lines have to go out ahead of the first font, not among the runs.
        flushWholeText();
        line(Keyed("TEXT-FONT", Quoted(command.as<QNL_NAME>().text)));
        break;
    case CMD_TEXT_HEIGHT: line(Keyed("TEXT-HEIGHT", real())); break;
    case CMD_TEXT_SLANT: line(Keyed("TEXT-SLANT", real())); break;
    case CMD_TEXT_KERNING: line(Keyed("TEXT-KERNING", real())); break;
    case CMD_TEXT_V_OFFSET: line(Keyed("TEXT-V-OFFSET", real())); break;
    case CMD_TEXT_SPACE: line(Keyed("TEXT-SPACE", real())); break;
    case CMD_TEXT_STYLE: {
        const std::string& style = command.as<QNL_NAME>().text;
        // The plain style has an empty name in the commands; the reader turns REGULAR back into
        // it.
        line(Keyed("TEXT-STYLE", Quoted(style.empty() ? "REGULAR" : style)));
        break;
    }
    case CMD_STRING: text(command.as<std::string>()); break;

    case CMD_PANEL: {
        const auto& panel = command.as<payload::Panel>();
        // The reader takes these 19 numbers by position, so the order must match its PANEL branch:
        // rotate is the sixth, before flag, and angle the seventeenth, before the offset. Both
        // half sizes lose their sign.
        line(Keyed("PANEL", Values()
                                .point(panel.centre)
                                .real(std::abs(panel.halfHeight))
                                .real(std::abs(panel.halfWidth))
                                .integer(panel.mirror != 0)
                                .integer(panel.rotate != 0)
                                .integer(panel.flag)
                                .integer(panel.value)
                                .integer(panel.copies)
                                .real(panel.firstFurther[0])
                                .real(panel.firstFurther[1])
                                .real(panel.spacing)
                                .real(panel.spacingAgain)
                                .real(panel.overlap)
                                .real(panel.lastFurther[0])
                                .real(panel.lastFurther[1])
                                .real(panel.angle)
                                .point(panel.offset)
                                .text));
        break;
    }
    case CMD_STRIP: {
        const auto& strip = command.as<payload::Strip>();
        line(Keyed("STRIP", Values()
                                .real(strip.position)
                                .real(0)
                                .real(0)
                                .integer(static_cast<long>(strip.widths.size()))
                                .text));
        // The reader takes as many lines as the count above says, so nothing may come between
        // them. The sign becomes the flag: -2.5 gives "2.500000 0" and 2.5 gives "2.500000 1";
        // signbit() also catches a negative zero.
        for (double width : strip.widths)
            line(FormatReal(std::abs(width)) + (std::signbit(width) ? " 0" : " 1"));
        break;
    }
    case CMD_BITMAP_INFO: {
        constexpr std::size_t kFileTypeItem = 0;
        constexpr std::size_t kPathItem = 3;
        const auto& bitmap = command.as<payload::Bitmap>();
        const auto& items = command.extension.items;
        // The path is the fourth item, so the list has to reach that far before either item is
        // looked at. get_if gives null for an item of another type, and the image is then left
        // out.
        const auto* fileType =
            items.size() > kPathItem ? std::get_if<SHORT2>(&items[kFileTypeItem]) : nullptr;
        const auto* path = items.size() > kPathItem ? std::get_if<std::string>(&items[kPathItem]) : nullptr;
        if (fileType && path)
            line(Keyed(
                "BITMAP",
                Quoted(*path) + ", \"\", " +
                    Values().integer(0).point(bitmap.position).integer(*fileType).real(bitmap.scale).text));
        break;
    }
    // A command without a line in this format is passed over and still counts as done.
    default: break;
    }
    return QnlResult::Done;
}

}  // namespace tavrix
