/*
 * Reads a text drawing script into the drawing. ReadQuennel() cuts the script out of its outer
 * header, checks the plain header lines, unscrambles the body and hands it to ScriptBody. There a
 * keyword line feeds a command to the parse state or sets the kind of the data lines below it, and
 * a data line becomes commands according to that kind. A fault in the text throws Refusal, which
 * ends the read before the edit is committed; a user who gives up ends it through a false return
 * instead. DescribeRefusal() and MergeQuennel() bring a refusal before the user.
 */
#include "interchange/clipart/script_reader.h"

#include <iterator>
#include <map>
#include <sstream>

#include "interchange/clipart/script_format.h"
#include "interchange/native/parse_state.h"
#include "interchange/placement.h"
#include "platform/text_codec.h"
#include "script/body_scramble.h"
#include "tavcore/colors.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/messages.h"
#include "tavcore/outer_header.h"
#include "tavcore/panel_records.h"
#include "tavcore/progress.h"
#include "tavcore/selection.h"

namespace tavrix {
namespace {

// Ninety-nine compounds may be open at once; the hundredth is refused.
constexpr int kMaxDepth = 99;

/// What a refusal says; thrown out of the line loop and caught at its top.
struct Refusal {
    // A clause without a full stop, since DescribeRefusal() puts it after a colon and may add the
    // line number behind it.
    std::string reason;
};

// Callers use the tested value right after a call to this, which holds because it does not return.
[[noreturn]] void Refuse(std::string reason) {
    throw Refusal{std::move(reason)};
}

/// Takes the next line off `text`: up to CR LF, a lone CR or a lone LF, which it consumes.
std::optional<std::string_view> TakeLine(std::string_view& text) {
    // Only a used-up text gives nothing. A blank line gives an empty view, so a loop over the
    // lines does not stop at it.
    if (text.empty())
        return std::nullopt;
    const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
    const std::string_view line = text.substr(0, end);
    std::size_t next = end;
    // CR LF counts as one line end, while LF CR counts as two with an empty line between. A last
    // line without an end leaves nothing behind it.
    if (next < text.size())
        next += text.substr(next).starts_with(kScriptLineEnd) ? kScriptLineEnd.size() : 1;
    text.remove_prefix(next);
    return line;
}

/// A header line begins with its keyword and holds a word and the values that follow.
void CheckHeader(std::string_view& text) {
    struct Check {
        std::string_view keyword;
        int reals;
        bool quoted;
    };
    // The date and the last line are known by their first seven characters only.
    constexpr Check kChecks[] = {{"VERSION", 1, false}, {"FORMAT", 0, true},   {"MEDIA", 2, false},
                                 {"CREATOR", 0, true},  {"CREATIO", 0, false}, {"BEGIN-D", 0, false}};
    // Each line is taken off the caller's view, so after the loop it stands at the first scrambled
    // byte.
    for (const Check& check : kChecks) {
        const std::optional<std::string_view> line = TakeLine(text);
        if (!line || !line->starts_with(check.keyword))
            Refuse("it is no text drawing script: a header line is missing or out of order");
        // The fields start at the first blank and not after the compared letters, as the table may
        // hold only the start of a word. A line without a blank has empty fields.
        ScriptFields fields(line->substr(std::min(line->find_first_of(" \t"), line->size())));
        for (int value = 0; value < check.reals; ++value)
            if (!fields.real())
                Refuse("its header line \"" + std::string(check.keyword) + "\" has no value");
        if (check.quoted && !fields.quoted())
            Refuse("its header line \"" + std::string(check.keyword) + "\" has no quoted value");
    }
}

std::string Keyword(std::string_view line) {
    // Lower case lets the tables match a keyword in any case. read() skips as many bytes as this
    // returns, so the lowered word must be as long as the raw one.
    return Lowercase(line.substr(0, std::min(line.find_first_of(" \t,\r\n"), line.size())));
}

// One read of one body. feed() needs the state that SCRIPT-BEGIN sets up, so read() lets no other
// keyword and no data line through before it.
class ScriptBody {
public:
    // Neither argument is copied, so the bytes of the body and the placement have to outlive the
    // object.
    ScriptBody(std::string_view text, const PlaceDrawing& place) : rest_(text), place_(place) {}

    /// False when the user gave up the placement or the read.
    bool read();
    // Counts blank lines and the widths of a strip too, so it is the number of the line last
    // taken.
    int lineNumber() const { return lineNumber_; }

private:
    // What the data lines below a keyword describe. Skipped is for objects that are known but not
    // drawn, so that their data is not taken for more of the object before.
    enum class DataKind {
        None,
        Line,
        Ellipse,
        Circle,
        Box,
        Arc,
        Rectangle,
        MoveTo,
        LineTo,
        CurveTo,
        Skipped
    };

    std::optional<std::string_view> nextLine();
    /// False at the end of the body.
    bool keywordLine(const std::string& keyword, ScriptFields fields);
    void dataLine(ScriptFields fields);
    bool begin(ScriptFields fields);

    void feed(QnlCode code, QnlPayload payload = {}, std::vector<QnlExtItem> items = {});
    void useColor(EntityHandle color);
    void defineColor(ScriptFields fields);
    void namedColor(ScriptFields fields);
    void compoundBegin(ScriptFields fields);
    void strip(ScriptFields fields);
    void bitmap(ScriptFields fields);
    void text(QnlCode code, ScriptFields fields);

    static double Real(ScriptFields& fields, std::string_view what);
    static Point At(ScriptFields& fields, std::string_view what);
    static std::string Quoted(ScriptFields& fields, std::string_view what);

    std::string_view rest_;
    const PlaceDrawing& place_;
    int lineNumber_ = 0;
    // Empty until SCRIPT-BEGIN has given a box and the caller has placed it.
    std::optional<DrawingParseState> state_;
    // The COMPOUND-BEGIN lines still open. The path that dataLine() puts around a LINE is not
    // counted, as it closes at once.
    int depth_ = 0;
    // Stays in force over other keyword lines, such as PATTERN, until the next object keyword.
    DataKind kind_ = DataKind::None;
    // The value of the last DEF-COLOR, which namedColor() gives to a colour that neither the
    // script nor the drawing knows.
    RGBRecord rgb_;
    // The pattern that the script last chose, kept so that a LINE can switch it off and back on.
    SHORT2 pattern_ = 0;
    /// The colours of the script by their names there, which may have been taken by others of the drawing.
    std::map<std::string, EntityHandle> colors_;
};

std::optional<std::string_view> ScriptBody::nextLine() {
    const std::optional<std::string_view> line = TakeLine(rest_);
    if (line)
        ++lineNumber_;
    return line;
}

bool ScriptBody::read() {
    while (const std::optional<std::string_view> line = nextLine()) {
        if (UserAbortRequested())
            return false;
        const std::string_view content =
            line->substr(std::min(line->find_first_not_of(" \t,"), line->size()));
        // A line of a single character is passed over like a blank one, and so is one that begins
        // with a semicolon.
        if (content.size() < 2 || content.front() == ';')
            continue;
        // The first character alone tells data from a keyword. Numbers before SCRIPT-BEGIN are
        // passed over, as there is no state to feed.
        if (std::string_view(".+-0123456789").find(content.front()) != std::string_view::npos) {
            if (state_)
                dataLine(ScriptFields(content));
            continue;
        }
        const std::string keyword = Keyword(content);
        ScriptFields fields(content.substr(keyword.size()));
        if (!state_) {
            if (keyword != "script-begin")
                Refuse("it does not begin with SCRIPT-BEGIN");
            if (!begin(fields))
                return false;
            continue;
        }
        // False is the regular end of the body here, and what follows that line is not looked at.
        if (!keywordLine(keyword, fields))
            return true;
    }
    // Running out of lines is refused, so a body cut off between two lines is not taken for a
    // whole drawing.
    Refuse("it ends without SCRIPT-END");
}

// Makes the optional read of ScriptFields a required one; `what` is the name that the message
// gives to the missing value.
double ScriptBody::Real(ScriptFields& fields, std::string_view what) {
    const std::optional<double> value = fields.real();
    if (!value)
        Refuse("a value of " + std::string(what) + " is missing");
    return *value;
}

Point ScriptBody::At(ScriptFields& fields, std::string_view what) {
    const double x = Real(fields, what);
    return {x, Real(fields, what)};
}

std::string ScriptBody::Quoted(ScriptFields& fields, std::string_view what) {
    std::optional<std::string> text = fields.quoted();
    if (!text)
        Refuse(std::string(what) + " is not given between double quotes");
    return std::move(*text);
}

void ScriptBody::feed(QnlCode code, QnlPayload payload, std::vector<QnlExtItem> items) {
    // Done and Finished let the read go on. Any other answer ends the whole read, so an object
    // that the state does not take is not left out in silence.
    switch (state_->apply({code, std::move(payload), {std::move(items)}})) {
    case QnlResult::Done:
    case QnlResult::Finished: return;
    case QnlResult::Refused: Refuse("the drawing cannot take one of its objects");
    default: Refuse("a line stands where it does not belong");
    }
}

bool ScriptBody::begin(ScriptFields fields) {
    // The first corner is read in a statement of its own, since the order in which the arguments
    // of a call are evaluated is not fixed.
    const Point low = At(fields, "SCRIPT-BEGIN");
    const Box box = Box::spanning(low, At(fields, "SCRIPT-BEGIN"));
    // The caller is asked once, with the script's own box, before the drawing is fed anything.
    const std::optional<Point> offset = place_(box);
    if (!offset)
        return false;
    state_.emplace(ReadOptions{.offset = *offset, .merge = true});
    feed(CMD_CREATOR, kOwnCreatorId);
    return true;
}

void ScriptBody::useColor(EntityHandle color) {
    // Inside a compound a DEF-COLOR records its colour without choosing it. The name fed is the
    // one the drawing holds, which can differ from the script's.
    if (depth_ == 0)
        feed(CMD_COLOR, QNL_NAME{Utf8To1252(ColorEntry(color).name)});
}

/// A colour of the drawing that has the name but another value is left alone: the script's gets a name of
/// its own.
void ScriptBody::defineColor(ScriptFields fields) {
    const std::string name = Utf8From1252(Quoted(fields, "the name of a colour"));
    constexpr long kMostComponent = 255;
    std::array<int, 3> rgb{};
    for (int& component : rgb) {
        // A fraction is dropped by integer(), and the clamp then brings 65535 to 255 and -3 to 0.
        const std::optional<long> value = fields.integer();
        if (!value)
            Refuse("the colour \"" + name + "\" has no red, green and blue");
        // A writer that counted in 16 bits, or rounded past the end, still meant a colour.
        component = static_cast<int>(std::clamp(*value, 0L, kMostComponent));
    }
    rgb_ = RGBRecord::of(rgb[0], rgb[1], rgb[2]);
    const EntityHandle color = FindOrCreateColor(StoredColorName(name), rgb_);
    // Later lines find the colour by the script's name for it. A second definition of that name
    // replaces the first.
    colors_[name] = color;
    useColor(color);
}

void ScriptBody::namedColor(ScriptFields fields) {
    if (depth_ != 0)
        Refuse("a colour is chosen inside a compound");
    const std::string name = Utf8From1252(Quoted(fields, "the name of a colour"));
    // The script's own colours come first: if the drawing has another Red and the script's was
    // stored under a new name, COLOR "Red" must still mean the script's. The drawing is asked
    // next, and a colour is made only when both fail.
    EntityHandle color = colors_.contains(name) ? colors_[name] : FindColorByName(StoredColorName(name));
    if (!Valid(color))
        color = colors_[name] = CreateColor({name, rgb_});
    useColor(color);
}

void ScriptBody::compoundBegin(ScriptFields fields) {
    const std::optional<long> kind = fields.integer();
    // These are the kinds that ScriptLineWriter lets through; it passes over the others when it
    // writes.
    if (!kind || (*kind != kCompoundPath && *kind != kCompoundOfPaths && *kind != kCompoundText &&
                  *kind != kCompoundPanel))
        Refuse("a COMPOUND-BEGIN is of no known kind");
    if (depth_ == kMaxDepth)
        Refuse("its compounds nest too deep");
    feed(CMD_COMPOUND_BEGIN, static_cast<SHORT2>(*kind));
    ++depth_;
}

/// The widths follow on lines of their own: the size, and 0 for a tile that is not cut.
void ScriptBody::strip(ScriptFields fields) {
    payload::Strip strip{.position = Real(fields, "STRIP")};
    // The two numbers that the writer fills with zeros must be there, but their values are not
    // used.
    Real(fields, "STRIP");
    Real(fields, "STRIP");
    const std::optional<long> count = fields.integer();
    // Zero is allowed and gives a strip without widths.
    if (!count || *count < 0 || *count > kMaxPanelTiles)
        Refuse("a STRIP has no count of tiles from 0 to " + std::to_string(kMaxPanelTiles));
    for (long tile = 0; tile < *count; ++tile) {
        // Going through nextLine() keeps the line count right. A blank or comment line is not
        // passed over here as it is in read(), but taken for a width line.
        const std::optional<std::string_view> line = nextLine();
        if (!line)
            Refuse("a STRIP has fewer widths than it says");
        ScriptFields widthFields(*line);
        const double width = std::abs(Real(widthFields, "a tile's width"));
        const std::optional<long> cut = widthFields.integer();
        if (!cut)
            Refuse("a tile's width has no flag");
        // The flag is carried in the sign: a width of 2.5 with flag 0 is stored as -2.5, which the
        // writer takes apart again. A width below kZeroStripWidth is raised to it first, so that a
        // 0 has a size to carry the sign.
        const double kept = width < kZeroStripWidth ? kZeroStripWidth : width;
        strip.widths.push_back(*cut == 0 ? -kept : kept);
    }
    feed(CMD_STRIP, std::move(strip));
}

void ScriptBody::bitmap(ScriptFields fields) {
    // The reads follow the order of the line: path, second text, a number, position, file type,
    // scale. The second text and the number are required but not used. The path is fed as the
    // fourth extension item, where the writer looks for it.
    const std::string path = Quoted(fields, "the file of an image");
    Quoted(fields, "the second text of BITMAP");
    Real(fields, "BITMAP");
    const Point position = At(fields, "BITMAP");
    const std::optional<long> fileType = fields.integer();
    const double scale = Real(fields, "BITMAP");
    if (!fileType)
        Refuse("a BITMAP has no file type");
    // An image that cannot be found costs nothing but itself.
    feed(CMD_BITMAP_INFO, payload::Bitmap{.position = position, .scale = scale},
         {static_cast<SHORT2>(*fileType), LONG4{0}, std::string(), path});
}

void ScriptBody::text(QnlCode code, ScriptFields fields) {
    // Each value is fed in the type that the writer takes out of the same command, such as a
    // SHORT2, a BYTE, a QNL_NAME or a real.
    switch (code) {
    case CMD_TEXT_JUST: {
        const std::optional<long> value = fields.integer();
        if (!value)
            Refuse("a TEXT-JUST has no value");
        return feed(code, static_cast<SHORT2>(*value));
    }
    case CMD_TEXT_MIRROR:
    case CMD_TEXT_AUTOLINESPACE:
    case CMD_TEXT_ORIENTATION:
    case CMD_TEXT_TYPE:
    case CMD_TEXT_INVERT: {
        const std::optional<long> value = fields.integer();
        if (!value)
            Refuse("a text's flag has no value");
        // Any whole part but 0 sets the flag, so 5 is fed as 1.
        return feed(code, static_cast<BYTE>(*value != 0));
    }
    case CMD_TEXT_FONT: {
        const std::string font = Quoted(fields, "the name of a font");
        // The text has one byte to a character, so cutting it at kMaxNameLength does not split
        // one.
        return feed(code, QNL_NAME{font.substr(0, kMaxNameLength)});
    }
    case CMD_TEXT_STYLE: {
        const std::string style = Quoted(fields, "the name of a style");
        return feed(code,
                    QNL_NAME{EqualIgnoringCase(style, "REGULAR") ? "" : style.substr(0, kMaxNameLength)});
    }
    // Only a STRING has escapes. Names are written without them, so a backslash in the name of a
    // font stays.
    case CMD_STRING: return feed(code, UnescapeScriptText(Quoted(fields, "a STRING")));
    default: return feed(code, Real(fields, "a text"));
    }
}

bool ScriptBody::keywordLine(const std::string& keyword, ScriptFields fields) {
    struct Attribute {
        std::string_view keyword;
        QnlCode code;
    };
    // The keywords are in lower case, as Keyword() gives them. A code added here needs its own
    // case in text(), unless its value is a real.
    constexpr Attribute kTextLines[] = {{"text-angle", CMD_TEXT_ANGLE},
                                        {"text-slant", CMD_TEXT_SLANT},
                                        {"text-mirror", CMD_TEXT_MIRROR},
                                        {"text-xratio", CMD_TEXT_XRATIO},
                                        {"text-sizeratio", CMD_TEXT_YRATIO},
                                        {"text-tracking", CMD_TEXT_TRACKING},
                                        {"text-height", CMD_TEXT_HEIGHT},
                                        {"text-kerning", CMD_TEXT_KERNING},
                                        {"text-space", CMD_TEXT_SPACE},
                                        {"text-v-offset", CMD_TEXT_V_OFFSET},
                                        {"text-word-spacing", CMD_TEXT_WORD_SPACING},
                                        {"text-just", CMD_TEXT_JUST},
                                        {"text-autolinespace", CMD_TEXT_AUTOLINESPACE},
                                        {"text-orientation", CMD_TEXT_ORIENTATION},
                                        {"text-type", CMD_TEXT_TYPE},
                                        {"text-invert", CMD_TEXT_INVERT},
                                        {"text-font", CMD_TEXT_FONT},
                                        {"text-style", CMD_TEXT_STYLE},
                                        {"string", CMD_STRING}};
    struct Kind {
        std::string_view keyword;
        DataKind kind;
    };
    // POLYLINE and POLYGON are listed although they are not drawn: an unknown keyword outside a
    // compound would end the body there.
    constexpr Kind kObjectKeywords[] = {
        {"line", DataKind::Line},           {"arc", DataKind::Arc},          {"circle", DataKind::Circle},
        {"oval", DataKind::Ellipse},        {"ellipse", DataKind::Ellipse},  {"box", DataKind::Box},
        {"rectangle", DataKind::Rectangle}, {"moveto", DataKind::MoveTo},    {"lineto", DataKind::LineTo},
        {"curveto", DataKind::CurveTo},     {"polyline", DataKind::Skipped}, {"polygon", DataKind::Skipped}};

    if (const auto* object = std::ranges::find(kObjectKeywords, keyword, &Kind::keyword);
        object != std::end(kObjectKeywords)) {
        // Only the kind is noted. The values are expected on the lines below, and any on the
        // keyword's own line are not read.
        kind_ = object->kind;
        return true;
    }
    if (const auto* attribute = std::ranges::find(kTextLines, keyword, &Attribute::keyword);
        attribute != std::end(kTextLines)) {
        text(attribute->code, fields);
        return true;
    }

    if (keyword == "script-end") {
        if (depth_ != 0)
            Refuse("it ends inside a compound");
        return false;
    }
    if (keyword == "script-begin")
        Refuse("it has a second SCRIPT-BEGIN");
    // A DEF-LAYER needs a name and has no other effect. LAYER and COLOR both choose a colour, so
    // the pair that is written for a selection chooses the same one twice.
    if (keyword == "def-layer")
        Quoted(fields, "the name of a layer");
    else if (keyword == "def-color")
        defineColor(fields);
    else if (keyword == "layer" || keyword == "color")
        namedColor(fields);
    else if (keyword == "compound-begin")
        compoundBegin(fields);
    else if (keyword == "compound-end") {
        // Tested before the feed, so depth_ cannot fall below 0.
        if (depth_ == 0)
            Refuse("a COMPOUND-END closes no compound");
        feed(CMD_COMPOUND_END);
        --depth_;
    } else if (keyword == "def-group") {
        // The drawing makes a group for its first member, and knows its box.
        Quoted(fields, "the number of a group");
        At(fields, "DEF-GROUP");
        At(fields, "DEF-GROUP");
    } else if (keyword == "group-begin") {
        const std::string number = Quoted(fields, "the number of a group");
        // A name that gives no positive group number closes the group instead of opening one.
        if (GroupNumberFromName(number) > 0)
            feed(CMD_GROUP_BEGIN, QNL_NAME{number.substr(0, kMaxNameLength)});
        else
            feed(CMD_GROUP_END);
    } else if (keyword == "group-end")
        feed(CMD_GROUP_END);
    else if (keyword == "pattern") {
        const std::optional<long> pattern = fields.integer();
        if (!pattern)
            Refuse("a PATTERN has no value");
        // Noted as well as fed, because dataLine() has to restore it after a LINE.
        pattern_ = static_cast<SHORT2>(*pattern);
        feed(CMD_PATTERN, pattern_);
    } else if (keyword == "string-info")
        feed(CMD_STRING_INFO, At(fields, "STRING-INFO"));
    else if (keyword == "arc-string-info") {
        payload::ArcText arc{.centre = At(fields, "ARC-STRING-INFO")};
        arc.radius = Real(fields, "ARC-STRING-INFO");
        arc.startAngle = Real(fields, "ARC-STRING-INFO");
        arc.sweep = Real(fields, "ARC-STRING-INFO");
        feed(CMD_ARC_STRING_INFO, arc);
    } else if (keyword == "text-v-direction" || keyword == "text-h-direction") {
        // The letters always run left to right and the lines top to bottom.
    } else if (keyword == "panel") {
        constexpr double kMostPanelValue = 3;  // it has two bits in the store
        // The numbers are read by position before the panel is built, so a short line is refused
        // with nothing fed. The places are those of the writer, with rotate in f[5], flag in f[6]
        // and the angle in f[16].
        std::array<double, 19> f{};
        for (double& value : f)
            value = Real(fields, "PANEL");
        // The clamps come before the casts, as a double outside the range of SHORT2 has no defined
        // conversion: 0 copies become 1, 40000 become 32767, and a value of 5 becomes 3. Flags are
        // 1 for any number but 0.
        feed(CMD_PANEL, payload::Panel{.centre = {f[0], f[1]},
                                       .halfHeight = std::abs(f[2]),
                                       .halfWidth = std::abs(f[3]),
                                       .mirror = static_cast<SHORT2>(f[4] != 0),
                                       .flag = static_cast<SHORT2>(f[6] != 0),
                                       .value = static_cast<SHORT2>(std::clamp(f[7], 0.0, kMostPanelValue)),
                                       .rotate = static_cast<SHORT2>(f[5] != 0),
                                       .copies = static_cast<SHORT2>(std::clamp(f[8], 1.0, 32767.0)),
                                       .angle = f[16],
                                       .firstFurther = {f[9], f[10]},
                                       .spacing = f[11],
                                       .spacingAgain = f[12],
                                       .overlap = f[13],
                                       .lastFurther = {f[14], f[15]},
                                       .offset = {f[17], f[18]}});
    } else if (keyword == "strip")
        strip(fields);
    else if (keyword == "registration-begin")
        feed(CMD_REGISTRATION_BEGIN);
    else if (keyword == "guide-begin")
        feed(CMD_GUIDE_BEGIN);
    else if (keyword == "registration-end" || keyword == "guide-end") {
        // What follows stays in that list until the next colour.
    } else if (keyword == "bitmap")
        bitmap(fields);
    else if (depth_ == 0)
        return false;  // An unknown keyword ends the body, as SCRIPT-END does.
    else
        Refuse("the keyword \"" + keyword + "\" is unknown");
    return true;
}

void ScriptBody::dataLine(ScriptFields fields) {
    // The comma fold reads from left to right, so the arguments have to stand in the order of the
    // line. A missing number is refused, and numbers left over are not looked at.
    const auto reals = [&](auto&... values) { ((values = Real(fields, "a data line")), ...); };
    switch (kind_) {
    // Data before the first object keyword is passed over, like that of a skipped kind.
    case DataKind::None:
    case DataKind::Skipped: return;
    case DataKind::Line: {
        // A line comes in as a path of one segment, which no pattern fills.
        Point start;
        Point end;
        reals(start.x, start.y, end.x, end.y);
        // With pattern 7 the state gets 0, then the path, then 7 again, so objects after the line
        // keep their fill. With pattern 0 there is nothing to switch.
        if (pattern_ != 0)
            feed(CMD_PATTERN, SHORT2{0});
        // Fed directly and not through compoundBegin(), so depth_ and its limit are left alone.
        feed(CMD_COMPOUND_BEGIN, SHORT2{kCompoundPath});
        feed(CMD_MOVETO, start);
        feed(CMD_LINETO, end);
        feed(CMD_COMPOUND_END);
        if (pattern_ != 0)
            feed(CMD_PATTERN, pattern_);
        return;
    }
    case DataKind::Ellipse: {
        payload::Ellipse oval;
        reals(oval.centre.x, oval.centre.y, oval.rx, oval.ry, oval.rotation);
        return feed(CMD_ELLIPSE, oval);
    }
    case DataKind::Circle: {
        payload::Circle circle;
        reals(circle.centre.x, circle.centre.y, circle.radius);
        return feed(CMD_CIRCLE, circle);
    }
    case DataKind::Box: {
        // A box is given by its centre and its half sizes.
        Point centre;
        double halfWidth = 0;
        double halfHeight = 0;
        double rotation = 0;
        reals(centre.x, centre.y, halfWidth, halfHeight, rotation);
        // Dropping the signs keeps low from passing high: a centre of (3, 2) with halves 1 and 0.5
        // gives (2, 1.5) and (4, 2.5).
        const Point half{std::abs(halfWidth), std::abs(halfHeight)};
        return feed(CMD_RECTANGLE,
                    payload::Rectangle{.low = centre - half, .high = centre + half, .rotation = rotation});
    }
    case DataKind::Arc: {
        payload::Arc arc;
        reals(arc.centre.x, arc.centre.y, arc.radius, arc.startAngle, arc.sweep);
        return feed(CMD_ARC, arc);
    }
    case DataKind::Rectangle: {
        payload::Rectangle box;
        // Style and flag are read as reals with the rest of the line and narrowed afterwards: a
        // style of 20 becomes 15 and one of -1 becomes 0.
        double style = 0;
        double flag = 0;
        reals(box.low.x, box.low.y, box.high.x, box.high.y, style, flag, box.cornerValue, box.rotation,
              box.rx, box.ry);
        box.cornerStyle = static_cast<SHORT2>(std::clamp(style, 0.0, 15.0));
        box.cornerFlag = flag != 0;
        return feed(CMD_RECTANGLE, box);
    }
    case DataKind::MoveTo: return feed(CMD_MOVETO, At(fields, "MOVETO"));
    case DataKind::LineTo: return feed(CMD_LINETO, At(fields, "LINETO"));
    case DataKind::CurveTo: {
        payload::Curve curve;
        reals(curve.control1.x, curve.control1.y, curve.control2.x, curve.control2.y, curve.end.x,
              curve.end.y);
        return feed(CMD_CURVETO, curve);
    }
    }
}

ScriptReadResult Refused(std::string reason, int line = 0) {
    return {ScriptReadResult::Outcome::Refused, std::move(reason), line};
}

}  // namespace

ScriptReadResult ReadQuennel(std::istream& stream, const PlaceDrawing& place) {
    // Taken before the outer header is read, because endOffset counts from here and not from the
    // start of the stream.
    const std::streamoff start = stream.tellg();
    const std::optional<OuterHeader> outer = ReadOuterHeader(stream);
    if (!outer)
        return Refused("its outer header is damaged");
    const std::streamoff contentStart = stream.tellg();
    const std::string file{std::istreambuf_iterator<char>(stream), {}};
    std::string_view text = file;
    if (outer->present) {
        // With a start of 100, an endOffset of 500 and content from 130, the script is the 470
        // bytes up to 600. An end that leaves no content, or lies beyond the bytes read, is
        // refused.
        const std::streamoff end = outer->endOffset + start;
        if (end <= contentStart || end - contentStart > static_cast<std::streamoff>(file.size()))
            return Refused("its outer header gives a wrong length");
        // What follows the script is cut off, because the trailer is found by counting back from
        // the end.
        text = text.substr(0, static_cast<std::size_t>(end - contentStart));
    }

    const BusyIndicator busy(LoadMessageText(Text::Loading));
    // Opened before the first change to the drawing. A return ahead of commit() leaves the edit
    // uncommitted, which DescribeRefusal() relies on when it says that the drawing is as it was.
    EditBracket edit;
    try {
        CheckHeader(text);
        // The header is already gone from the text here. Without this test the subtraction below
        // would wrap around for a short rest.
        if (text.size() < kScriptTrailer.size())
            Refuse("it is shorter than its trailer");
        // The last 14 bytes are dropped by count and not compared. The body is a copy because it
        // is unscrambled in place, and it has to outlive `script`, which keeps a view of it.
        std::string body(text.substr(0, text.size() - kScriptTrailer.size()));
        // Line ends go through this with all other bytes, so the lines can be told apart only
        // afterwards.
        for (char& byte : body)
            byte = static_cast<char>(DecryptQnlE1(static_cast<std::uint8_t>(byte)));

        ScriptBody script(body, place);
        // Caught while `script` still exists, as it knows the line. The outer handler takes
        // refusals from before the body, which have none.
        try {
            if (!script.read())
                return {ScriptReadResult::Outcome::GivenUp};
        } catch (const Refusal& refusal) {
            return Refused(refusal.reason, script.lineNumber());
        }
    } catch (const Refusal& refusal) {
        return Refused(refusal.reason);
    }
    edit.commit();
    // Reached only after a full read, so a refusal or a user who gives up does not clear the
    // selection here.
    ClearSelection();
    return {ScriptReadResult::Outcome::Read};
}

ScriptReadResult ReadQuennel(ByteView file, const PlaceDrawing& place) {
    std::istringstream stream{std::string(AsText(file))};
    return ReadQuennel(stream, place);
}

std::string DescribeRefusal(const ScriptReadResult& result) {
    std::string text = "The drawing script cannot be read: " + result.reason;
    if (result.line > 0)
        text += " (line " + std::to_string(result.line) + " of its body)";
    return text + ". The drawing is as it was.";
}

bool MergeQuennel(std::istream& stream) {
    const ScriptReadResult result = ReadQuennel(stream, PutBoxWithTab);
    // A user who gave up gets no message; only a refusal is shown.
    if (result.outcome == ScriptReadResult::Outcome::Refused)
        ShowMessage(Severity::Error, DescribeRefusal(result));
    return result.read();
}

}  // namespace tavrix
