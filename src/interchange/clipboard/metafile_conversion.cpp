/*
 * Converts in two passes. The first walks the metafile with a table of handlers, which track the
 * window, pen, brush, text colour and font and record outlines and texts as a list of steps,
 * without touching the drawing. The window must be set before the records that draw, since points
 * are mapped through it as they are read. The second pass starts once the user has placed the
 * window's box, and applies the steps in order inside one edit. A damaged picture is thus refused
 * before the user is asked for a place.
 */
#include "interchange/clipboard/metafile_conversion.h"

#include <array>
#include <variant>

#include "interchange/native/parse_state.h"
#include "platform/text_codec.h"
#include "tavcore/colors.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/fonts.h"
#include "tavcore/progress.h"
#include "tavcore/selection.h"

namespace tavrix {
namespace {

constexpr double kInchesPerUnit = 0.001;
constexpr std::size_t kMaxColors = 100;
constexpr std::size_t kNamedColors = 8;
constexpr double kTenthsOfADegree = 10;

enum MetafileFunctionNumber : std::uint16_t {
    kSetTextJustification = 0x020A,
    kSetTextAlign = 0x012E,
    kSetTextColor = 0x0209,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kCreatePenIndirect = 0x02FA,
    kCreateFontIndirect = 0x02FB,
    kCreateBrushIndirect = 0x02FC,
    kPolygon = 0x0324,
    kPolyline = 0x0325,
    kTextOut = 0x0521,
    kPolyPolygon = 0x0538,
};

struct MetafileColorEntry {
    RGBRecord rgb;
    std::string name;
};

/// A colour to use from here on, by its name in the picture.
struct UseColor {
    MetafileColorEntry color;
};
using ConversionStep = std::variant<UseColor, QNL_CMDINFO>;

// The handlers from table() hold this and references to its members, so the object must stay in
// place while they are in use. Drawing records copy the colour, font and mapped points of the
// moment into steps_, so later records do not alter them.
class MetafileConversion {
public:
    MetafileConversion() {
        // Black must stay first: pen_, brush_ and text_ start at index 0, and a full table falls
        // back to it.
        constexpr std::array<std::pair<const char*, RGBRecord>, kNamedColors> kNamed = {{
            {"Black", {0, 0, 0}},
            {"Red", {255, 0, 0}},
            {"Yellow", {255, 255, 0}},
            {"Green", {0, 255, 0}},
            {"Cyan", {0, 255, 255}},
            {"Blue", {0, 0, 255}},
            {"Magenta", {255, 0, 255}},
            {"White", {255, 255, 255}},
        }};
        for (const auto& [name, rgb] : kNamed)
            colors_.push_back({rgb, name});
        font_ = GetDefaultFontNames();
        font_.style.clear();
    }

    std::vector<MF_PARSEENTRY> table();

    bool begun() const { return begun_; }
    /// Where the picture lies on the page before it is placed.
    Box window() const { return Box::spanning(origin_, origin_ + extent_); }
    const std::vector<ConversionStep>& steps() const { return steps_; }

private:
    static std::int16_t Word(ByteReader& words) { return words.read<std::int16_t>(); }
    static RGBRecord ColorOf(ByteReader& words) { return RGBRecord::unpacked(words.read<std::uint32_t>()); }

    Point at(int x, int y) const {
        // The flip mirrors y about the middle of the window, so the picture keeps its place on the
        // page. With an origin of 1 and a height of 2 inches, a logical y of 1000 becomes 2 + 2 -
        // 1 = 3, and 3000 becomes 1.
        const double pageY = flipped() ? 2 * origin_.y + extent_.y - y * kInchesPerUnit : y * kInchesPerUnit;
        return {x * kInchesPerUnit, pageY};
    }
    /// A positive height of the window means that y runs downwards.
    bool flipped() const { return extent_.y > 0; }

    void put(QnlCode code, QnlPayload payload = {}) {
        steps_.emplace_back(QNL_CMDINFO{code, std::move(payload)});
    }
    std::size_t colorIndex(RGBRecord rgb);
    void useColor(std::size_t index) { steps_.emplace_back(UseColor{colors_[index]}); }

    bool setWindowOrg(ByteReader words);
    bool setWindowExt(ByteReader words);
    bool createFont(ByteReader words);
    bool textOut(ByteReader words);
    bool lines(ByteReader words, bool closed);
    bool polygons(ByteReader words);
    bool polygon(ByteReader& words, int count, bool closed);

    Point origin_;
    Point extent_;
    bool originSeen_ = false;
    bool begun_ = false;
    std::vector<MetafileColorEntry> colors_;
    std::size_t pen_ = 0;
    std::size_t brush_ = 0;
    std::size_t text_ = 0;
    FontStyle font_;
    double textHeight_ = 1;
    double textAngle_ = 0;
    std::vector<ConversionStep> steps_;
};

/// A colour that the picture has used before keeps its entry. When the table is full, a new one is black.
std::size_t MetafileConversion::colorIndex(RGBRecord rgb) {
    // The match is by value alone, so pure red finds the named entry Red at index 1.
    const auto known = std::ranges::find(colors_, rgb, &MetafileColorEntry::rgb);
    if (known != colors_.end())
        return static_cast<std::size_t>(known - colors_.begin());
    if (colors_.size() == kMaxColors)
        return 0;
    // The number in the name is the index that the entry is about to get: the first new colour is
    // MFColor8.
    colors_.push_back({rgb, "MFColor" + std::to_string(colors_.size())});
    return colors_.size() - 1;
}

bool MetafileConversion::setWindowOrg(ByteReader words) {
    // Once begun, the window is fixed, because recorded steps may already hold points mapped
    // through it; later changes are accepted and ignored.
    if (begun_)
        return true;
    // Metafile records store these arguments last to first, so y comes before x.
    const int y = Word(words);
    origin_ = Point{static_cast<double>(Word(words)), static_cast<double>(y)} * kInchesPerUnit;
    originSeen_ = true;
    return words.ok();
}

bool MetafileConversion::setWindowExt(ByteReader words) {
    if (begun_)
        return true;
    const int y = Word(words);
    extent_ = Point{static_cast<double>(Word(words)), static_cast<double>(y)} * kInchesPerUnit;
    // An extent completes the window when an origin came before it. If the extent came first,
    // another one must follow the origin.
    begun_ = originSeen_;
    return words.ok();
}

bool MetafileConversion::createFont(ByteReader words) {
    constexpr std::size_t kFaceNameOffset = 18;
    constexpr std::size_t kFaceNameSize = 32;
    const int height = Word(words);
    Word(words);  // width
    const int escapement = Word(words);
    Word(words);  // orientation
    const int weight = Word(words);
    const bool italic = words.read<std::uint8_t>() != 0;
    // The seek takes effect before remaining() is asked, as C++17 evaluates the object of a call
    // before its arguments, so the limit counts from the start of the name.
    const std::string face = words.seek(kFaceNameOffset).text(std::min(kFaceNameSize, words.remaining()));
    // A record without a face name changes nothing; the earlier font, height and angle stay in
    // force.
    if (face.empty())
        return true;
    font_ = LookupFontStyle(Utf8From1252(face.substr(0, kMaxNameLength)), "");
    font_.style = StyleNameFromWeight(font_.font, weight, italic);
    // The record gives the whole height of the letters; a drawing's height is that above the baseline.
    textHeight_ = std::abs(height) * kInchesPerUnit * FontAscentRatio(font_);
    // An escapement of 900 is 90 degrees.
    textAngle_ = escapement / kTenthsOfADegree;
    return true;
}

bool MetafileConversion::textOut(ByteReader words) {
    const int count = Word(words);
    if (count <= 0)
        return words.ok();
    const std::string text(AsText(words.bytes(static_cast<std::size_t>(count))));
    // The string is padded to whole words: 5 characters are followed by one spare byte, 4 by none.
    words.skip(count % 2);
    const int y = Word(words);
    const int x = Word(words);
    if (!words.ok())
        return false;
    useColor(text_);
    put(CMD_COMPOUND_BEGIN, SHORT2{kCompoundText});
    put(CMD_STRING_INFO, at(x, y));
    put(CMD_TEXT_ANGLE, textAngle_);
    put(CMD_TEXT_FONT, QNL_NAME{Utf8To1252(font_.font).substr(0, kMaxNameLength)});
    put(CMD_TEXT_STYLE, QNL_NAME{Utf8To1252(font_.style).substr(0, kMaxNameLength)});
    put(CMD_TEXT_HEIGHT, textHeight_);
    put(CMD_TEXT_SLANT, 0.0);
    put(CMD_STRING, text.substr(0, text.find('\0')));
    put(CMD_COMPOUND_END);
    return true;
}

// The reader is taken by reference so that polygons() goes on where the last polygon ended. Fewer
// than two points draw nothing.
bool MetafileConversion::polygon(ByteReader& words, int count, bool closed) {
    std::vector<Point> points;
    for (int index = 0; index < count && words.ok(); ++index) {
        // Points are stored x before y, unlike the window's arguments. x goes into a local first,
        // since the order in which a call's arguments are evaluated is not fixed.
        const int x = Word(words);
        points.push_back(at(x, Word(words)));
    }
    if (!words.ok())
        return false;
    if (points.size() < 2)
        return true;
    put(CMD_COMPOUND_BEGIN, SHORT2{kCompoundPath});
    put(CMD_MOVETO, points.front());
    for (Point point : std::span(points).subspan(1))
        put(CMD_LINETO, point);
    // A closing line is added if the points do not return to the start. Corners A, B, C give a
    // move and three lines, and so do A, B, C, A.
    if (closed && points.back() != points.front())
        put(CMD_LINETO, points.front());
    put(CMD_COMPOUND_END);
    return true;
}

bool MetafileConversion::lines(ByteReader words, bool closed) {
    const int count = Word(words);
    if (!words.ok() || count < 0)
        return false;
    useColor(closed ? brush_ : pen_);
    return polygon(words, count, closed);
}

/// However many polygons the record holds, they are one compound, as the picture fills them together.
bool MetafileConversion::polygons(ByteReader words) {
    const int polygonCount = Word(words);
    if (polygonCount <= 0)
        return words.ok();
    std::vector<int> counts;
    // The counts all stand ahead of the points: with two polygons, 4 and 3 are followed by four
    // points, then three. Hence they are read and checked before a compound is begun.
    for (int index = 0; index < polygonCount; ++index)
        counts.push_back(Word(words));
    if (!words.ok() || std::ranges::any_of(counts, [](int count) { return count < 0; }))
        return false;
    useColor(brush_);
    put(CMD_COMPOUND_BEGIN, SHORT2{kCompoundOfPaths});
    for (int count : counts)
        if (!polygon(words, count, true))
            return false;
    put(CMD_COMPOUND_END);
    return true;
}

std::vector<MF_PARSEENTRY> MetafileConversion::table() {
    // Drawing records before the window is known have nowhere to go.
    const auto drawing = [this](auto action) {
        return [this, action](MetafileWalkState&, ByteView parameters) {
            return begun_ && action(ByteReader(parameters));
        };
    };
    const auto colorInto = [this, drawing](std::size_t& index, std::size_t offset) {
        return drawing([this, &index, offset](ByteReader words) {
            words.skip(offset);
            index = colorIndex(ColorOf(words));
            return words.ok();
        });
    };
    // In bytes: the colour follows a style word and a two-word width in a pen record, and a style
    // word alone in a brush record.
    constexpr std::size_t kPenColorOffset = 6;
    constexpr std::size_t kBrushColorOffset = 2;
    // The two window entries bypass drawing, since they are what makes begun_ true.
    return {
        {kCreatePenIndirect, colorInto(pen_, kPenColorOffset), "CreatePenIndirect"},
        {kCreateBrushIndirect, colorInto(brush_, kBrushColorOffset), "CreateBrushIndirect"},
        {kCreateFontIndirect, drawing([this](ByteReader words) { return createFont(words); }),
         "CreateFontIndirect"},
        {kSetTextColor, colorInto(text_, 0), "SetTextColor"},
        {kSetTextJustification, [](MetafileWalkState&, ByteView) { return true; }, "SetTextJustification"},
        {kSetTextAlign, drawing([](ByteReader) { return true; }), "SetTextAlign"},
        {kTextOut, drawing([this](ByteReader words) { return textOut(words); }), "TextOut"},
        {kPolygon, drawing([this](ByteReader words) { return lines(words, true); }), "Polygon"},
        {kPolyline, drawing([this](ByteReader words) { return lines(words, false); }), "Polyline"},
        {kPolyPolygon, drawing([this](ByteReader words) { return polygons(words); }), "PolyPolygon"},
        {kSetWindowOrg, [this](MetafileWalkState&, ByteView p) { return setWindowOrg(ByteReader(p)); },
         "SetWindowOrg"},
        {kSetWindowExt, [this](MetafileWalkState&, ByteView p) { return setWindowExt(ByteReader(p)); },
         "SetWindowExt"},
    };
}

// The result's line stays 0, as a metafile has no lines to point at.
ScriptReadResult Refused(std::string reason) {
    return {ScriptReadResult::Outcome::Refused, std::move(reason)};
}

}  // namespace

ScriptReadResult ConvertMFPictToQNL(const METAFILEPICT& picture, const PlaceDrawing& place) {
    if (!IsMetaFileParsable(picture.metafile))
        return Refused("it is no metafile of version 3");
    MetafileConversion conversion;
    const std::vector<MF_PARSEENTRY> table = conversion.table();
    MetafileWalkState walk;
    if (!ParseMetaFile(picture.metafile, table, walk))
        return Refused("the metafile is damaged, or draws before it sets its window");
    if (!conversion.begun())
        return Refused("the metafile sets no window");

    const Box window = conversion.window();
    const std::optional<Point> offset = place(window);
    if (!offset)
        return {ScriptReadResult::Outcome::GivenUp};

    // The edit opens after the place is picked. A refusal in the loop returns before the commit,
    // so the steps applied until then do not stay.
    const BusyIndicator busy;
    EditBracket edit;
    DrawingParseState state({.offset = *offset, .merge = true});
    for (const ConversionStep& step : conversion.steps()) {
        BusyIndicator::step();
        QNL_CMDINFO command;
        if (const auto* use = std::get_if<UseColor>(&step)) {
            const EntityHandle color = FindOrCreateColor(use->color.name, use->color.rgb);
            // The command takes the name of the entry that came back, not the one asked for, so it
            // fits whichever colour was found.
            command = {CMD_COLOR, QNL_NAME{Utf8To1252(ColorEntry(color).name)}};
        } else {
            command = std::get<QNL_CMDINFO>(step);
        }
        const QnlResult result = state.apply(command);
        if (result != QnlResult::Done)
            return Refused("the drawing cannot take one of its objects");
    }
    edit.commit();
    ClearSelection();
    return {ScriptReadResult::Outcome::Read};
}

}  // namespace tavrix
