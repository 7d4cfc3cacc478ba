/*
 * Finds the drawing inside an EPS stream, has it placed, and turns its operator words into paths,
 * compounds, fill layers and texts. The header step leaves the stream at the start of the body,
 * and the parser reads on from there. Numbers pile up as operands, while the last name and the
 * last string are kept singly for the next word that needs them. A fill colour chooses the layer
 * that owns later objects, and an open compound takes its place until a painting operator closes
 * it. Whatever ends the body, the pending path and compound are finished first.
 */
#include "interchange/corel/corel_reader.h"

#include <array>
#include <cmath>
#include <string>
#include <variant>

#include "interchange/eps/eps_colors.h"
#include "interchange/eps/eps_header.h"
#include "interchange/eps/imported_path.h"
#include "interchange/eps/postscript_tokens.h"
#include "interchange/eps/text_frame.h"
#include "platform/numbers.h"
#include "platform/text_codec.h"
#include "tavcore/colors.h"
#include "tavcore/fonts.h"
#include "tavcore/maths.h"
#include "tavcore/messages.h"
#include "tavcore/progress.h"
#include "tavcore/text.h"
#include "tavcore/text_objects.h"

namespace tavrix {
namespace {

constexpr std::size_t kMaxOperands = 30;
constexpr std::string_view kEndLines[] = {"%%Trailer", "%%PageTrailer", "_E end", "end", "%EndPag"};
constexpr std::string_view kWordEnds = " \t\r\n";
constexpr std::string_view kNameEnds = " \t\r\n[";
constexpr double kFullComponent = 255;

class CorelParser {
public:
    CorelParser(std::istream& file, EpsPlacement placement)
        : file_(file), placement_(placement), owner_(CurrentLayer()) {
        font_ = FontIdsByName("Helvetica");
    }

    ImportResult run();

private:
    enum class Outcome { Going, Failed };

    Outcome parseLine(std::string_view line);
    Outcome operate(const std::string& word);

    bool has(std::size_t count) const { return count_ >= count; }
    // Counts from the top of the pile: with 8 numbers waiting, operand(6, 0) is slot 2 and
    // operand(6, 5) slot 7. Call has(count) first, as the unsigned subtraction would wrap round.
    double operand(std::size_t count, std::size_t index) const { return slots_[count_ - count + index]; }
    void pop(std::size_t count) { count_ -= count; }
    Point world(double x, double y) const { return placement_.toWorld({x, y}); }

    bool finishPath() { return path_.finish().has_value(); }
    bool closeCompound();
    bool color(RGBRecord rgb, std::string name);
    bool text(Point at);

    std::istream& file_;
    EpsPlacement placement_;
    /// Operators short of operands read what was last left in these.
    std::array<double, kMaxOperands> slots_{};
    std::size_t count_ = 0;
    std::string name_;
    // The last string read. It serves as the text of "@t" and as the colour name of "X" and "x",
    // and using it does not clear it.
    std::string string_;
    ImportedPath path_;
    EntityHandle owner_;
    EntityHandle compound_ = EntityHandle::None;
    EntityHandle savedOwner_ = EntityHandle::None;
    int colorCounter_ = 1;
    bool white_ = false;
    /// The user has been told why the body stopped.
    bool reported_ = false;

    Affine textMatrix_{};
    // Holds one level: "@tm" saves the matrix it replaces here, and "T" brings it back.
    Affine savedMatrix_{};
    FontStyle font_;
    std::string fontName_;
    double fontSize_ = 0;
    double rotation_ = 0;
};

// True when no compound is open. The handle is cleared and the owner restored even if the closing
// fails, so a second call does nothing.
bool CorelParser::closeCompound() {
    if (!Valid(compound_))
        return true;
    const bool closed = CloseImportedCompound(std::exchange(compound_, EntityHandle::None));
    owner_ = savedOwner_;
    return closed;
}

// False stops the import. A layer that is given but not valid leaves the owner as it was, and
// reading goes on.
bool CorelParser::color(RGBRecord rgb, std::string name) {
    white_ = white_ || rgb == kWhite;
    const std::optional<EntityHandle> layer = ColorLayerFor(rgb, [&] {
        if (name.empty())
            name = "Color " + std::to_string(colorCounter_++);
        return name;
    });
    if (!layer)
        return false;
    if (!Valid(*layer))
        return true;
    if (!Valid(compound_)) {
        owner_ = *layer;
        return true;
    }
    // The colour that paints an open compound is the compound's.
    savedOwner_ = *layer;
    // owner_ stays the compound, so later subpaths still join it; the new layer takes over when
    // the compound closes.
    return ObjPtr(compound_)->owner == *layer || MoveObjToList(compound_, *layer);
}

// Sets the last string at a point in the text matrix's own coordinates. An empty string, or one of
// spaces and line ends alone, makes no object and counts as success.
bool CorelParser::text(Point at) {
    if (string_.empty())
        return true;
    const TextFrame frame = TextFrameOf(textMatrix_);
    TextAttr attr;
    attr.position = placement_.toWorld(textMatrix_(at));
    attr.angle = NormalizedAngle(frame.angle + rotation_);
    attr.mirror = frame.mirror;
    attr.xRatio = frame.heightScale > 0 ? frame.widthScale / frame.heightScale : 1;
    const CharFormat format{
        .font = font_, .height = fontSize_ * frame.heightScale / kPointsPerInch, .slant = frame.slant};
    CharBuffer characters;
    AppendChars(characters, DecodeUtf8(Utf8From1252(string_)), format);
    if (std::ranges::all_of(characters,
                            [](const CharRecord& c) { return c.code == U' ' || IsLineEnd(c.code); }))
        return true;
    return Valid(CreateTextObj(attr, characters, owner_));
}

// A word without a case here drops all operands, so its numbers cannot reach the next operator.
// Words such as "m" or "@t" do nothing when short of operands and leave the pile, whereas "@tm"
// empties it.
CorelParser::Outcome CorelParser::operate(const std::string& word) {
    if (word == "@E" || word == "@k") {
        if (has(word == "@E" ? 4 : 13))
            count_ = 0;
    } else if (word == "X" || word == "x" || word == "K" || word == "k") {
        const bool custom = word == "X" || word == "x";
        const std::size_t needed = custom ? 5 : 4;
        const std::size_t base = has(needed) ? count_ - needed : 0;
        count_ = has(needed) ? count_ - needed : 0;
        // With 7 numbers waiting, "X" takes slots 2 to 5 as the inks and slot 6 as the tint, and 2
        // remain. With fewer than 5 it reads from slot 0 and leaves none.
        RGBRecord rgb = CmykColor(slots_[base], slots_[base + 1], slots_[base + 2], slots_[base + 3]);
        std::string name;
        if (custom) {
            const double tint = slots_[base + 4];
            // The tint mixes towards white: a component of 55 at tint 0.5 becomes 255 - 200 * 0.5
            // = 155, and tint 0 gives 255. A negative tint could pass 255 and is capped here; one
            // above 1 can go below zero, which is left to ClampComponent.
            const auto tinted = [tint](std::uint8_t c) {
                return std::min(NearestInt(kFullComponent - (kFullComponent - c) * tint), 255);
            };
            rgb = RGBRecord::of(ClampComponent(tinted(rgb.red)), ClampComponent(tinted(rgb.green)),
                                ClampComponent(tinted(rgb.blue)));
            name = string_ + " " + FormatReal(std::clamp(tint, -1e6, 1e6), 2);
        }
        if (!color(rgb, name))
            return Outcome::Failed;
    } else if (word == "@tm") {
        if (!has(6)) {
            count_ = 0;
        } else {
            savedMatrix_ = textMatrix_;
            textMatrix_ = Affine{{operand(6, 0), operand(6, 1)},
                                 {operand(6, 2), operand(6, 3)},
                                 {operand(6, 4), operand(6, 5)}};
            pop(6);
        }
    } else if (word == "T") {
        textMatrix_ = savedMatrix_;
    } else if (word.size() == 1 && std::string_view("sSfFbB").find(word[0]) != std::string_view::npos) {
        // "s" and "S" set the path unfilled. The flag comes before the finishing, and the compound
        // closes last because the path may belong to it.
        path_.setFilled(std::string_view("fFbB").find(word[0]) != std::string_view::npos);
        if (!finishPath() || !closeCompound())
            return Outcome::Failed;
    } else if (word == "z") {
        if (has(1)) {
            // "_R12-Helvetica" loses the underscore and then everything up to the hyphen. "Roman"
            // has no hyphen, so find gives npos, npos + 1 wraps to 0 and nothing is cut.
            std::string_view name = name_;
            if (name.starts_with('_'))
                name.remove_prefix(1);
            if (name.starts_with('R'))
                name.remove_prefix(std::min(name.find('-') + 1, name.size()));
            if (!name.empty() && name != fontName_) {
                fontName_ = name;
                font_ = FontIdsByName(name);
            }
            // Each new size starts level, so an "@n" has to follow its "z" to count.
            rotation_ = 0;
            // The factor belongs to the font, so it is read after the font is chosen: size 24 with
            // a factor of 0.8 is kept as 30.
            const double factor = GetFontSizeFactor(font_);
            fontSize_ = operand(1, 0) / (IsNearlyEqual(factor, 0) ? 1 : factor);
            pop(1);
        }
    } else if (word == "@n") {
        if (has(1)) {
            rotation_ = DegToRad(operand(1, 0));
            pop(1);
        }
    } else if (word == "@t") {
        if (has(2)) {
            const Point at{operand(2, 0), operand(2, 1)};
            pop(2);
            if (!text(at))
                return Outcome::Failed;
        }
    } else if (word == "n" || word == "N") {
        path_.discard();
    } else if (word == "m") {
        if (has(2)) {
            const Point at = world(operand(2, 0), operand(2, 1));
            pop(2);
            if (!finishPath())
                return Outcome::Failed;
            path_.start(owner_, at);
        }
    } else if (word == "c" || word == "C") {
        if (has(6)) {
            path_.curveTo(world(operand(6, 0), operand(6, 1)), world(operand(6, 2), operand(6, 3)),
                          world(operand(6, 4), operand(6, 5)));
            pop(6);
        }
    } else if (word == "l" || word == "L") {
        if (has(2)) {
            path_.lineTo(world(operand(2, 0), operand(2, 1)));
            pop(2);
        }
    } else if (word == "@c") {
        if (path_.open())
            path_.closeToStart();
        // One compound gathers all the subpaths up to the painting operator, however many open it.
        if (!Valid(compound_)) {
            // The compound is created in the current owner, which is then set aside. The path
            // under way was begun in that owner, so it is moved over.
            compound_ = OpenImportedCompound(owner_);
            if (!Valid(compound_))
                return Outcome::Failed;
            savedOwner_ = std::exchange(owner_, compound_);
            if (path_.open())
                path_.setOwner(compound_);
        }
    } else {
        count_ = 0;
    }
    return Outcome::Going;
}

// Operands, name and string are members and carry over, so an operator may stand on a later line
// than its numbers.
CorelParser::Outcome CorelParser::parseLine(std::string_view line) {
    std::size_t at = 0;
    while (at < line.size()) {
        const char c = line[at];
        if (c == ' ' || c == '\t') {
            ++at;
        } else if (c == '%' || c == '\r' || c == '\n' || c == '\0') {
            break;
        } else if (IsNumberCharacter(c)) {
            if (count_ >= kMaxOperands) {
                ShowWarningById(Warning::TooManyOperands);
                reported_ = true;
                return Outcome::Failed;
            }
            slots_[count_++] = TakeNumberRun(line, at);
        } else if (c == '/') {
            ++at;
            name_ = TakeWord(line, at, kNameEnds);
            if (at < line.size())
                ++at;
        } else if (c == '{') {
            ++at;
            name_ = TakeWord(line, at, "}");
            if (at < line.size())
                ++at;
        } else if (c == '[' || c == ']' || c == '}') {
            // Brackets are dropped, and the numbers of an array become plain operands.
            ++at;
        } else if (c == '(') {
            ++at;
            string_ = TakeStringLiteral(line, at, {.hex = StringRules::Hex::Always});
        } else {
            // The length plus one takes in the literal's closing null, so a null byte ends a word
            // too.
            const std::string word =
                TakeWord(line, at, std::string_view(kWordEnds.data(), kWordEnds.size() + 1));
            if (operate(word) == Outcome::Failed)
                return Outcome::Failed;
        }
    }
    return Outcome::Going;
}

ImportResult CorelParser::run() {
    // A path or compound that cannot be finished turns any result into Incomplete. The message
    // about white is kept for a body read to its end.
    const auto end = [&](ImportResult result) {
        if (!finishPath() || !closeCompound())
            return ImportResult::Incomplete;
        if (result == ImportResult::Read && white_)
            ShowErrorById(Error::WhiteImported);
        return result;
    };
    for (;;) {
        if (UserAbortRequested())
            return end(ImportResult::Reported);
        const std::optional<std::string> line = ReadTextLine(file_);
        if (!line)
            return end(ImportResult::Incomplete);
        // Tested before the "%%" comments are passed over, since two of the end lines begin that
        // way.
        if (std::ranges::any_of(kEndLines, [&](std::string_view e) { return line->starts_with(e); }))
            return end(ImportResult::Read);
        if (line->starts_with("%%BeginPattern:")) {
            if (!SkipThrough(file_, "%%EndPattern"))
                return end(ImportResult::Incomplete);
            continue;
        }
        if (!line->starts_with("%%")) {
            const std::string_view text = Trimmed(*line);
            if (parseLine(text) == Outcome::Failed)
                return end(reported_ ? ImportResult::Reported : ImportResult::Incomplete);
        }
        // A last line without a line end closes the body like an end line.
        if (file_.eof())
            return end(ImportResult::Read);
    }
}

// Gives the drawing's box, or the result to return, and leaves the stream where the body starts.
// It goes over the file more than once, because the box may stand before or after the setup.
EpsHeader ReadHeader(std::istream& file) {
    if (FindPostScriptStart(file, std::nullopt) != StartSearch::Found)
        return ImportResult::Incomplete;
    const std::streampos afterStart = PositionAfterLine(file);
    std::optional<Box> box;
    std::optional<std::string> line;
    while (!box && (line = ReadTextLine(file)))
        if (IsBoundingBoxLine(*line) && !(box = BoundingBoxOf(*line)))
            break;
    if (!box) {
        ShowMessageById(Message::NoBoundingBox);
        return ImportResult::Reported;
    }
    SeekTo(file, afterStart);
    while ((line = ReadTextLine(file)) && !line->starts_with("%%EndSetup")) {
    }
    if (!line)
        return ImportResult::Incomplete;
    // The last "%%EndSetup" counts, so this search runs to the end of the file. The first page
    // start after it then moves the body further on, if there is one.
    std::streampos bodyStart = PositionAfterLine(file);
    while ((line = ReadTextLine(file)))
        if (line->starts_with("%%EndSetup"))
            bodyStart = PositionAfterLine(file);
    SeekTo(file, bodyStart);
    while ((line = ReadTextLine(file)))
        if (line->starts_with("%StartPag")) {
            bodyStart = PositionAfterLine(file);
            break;
        }
    SeekTo(file, bodyStart);
    return *box;
}

}  // namespace

ImportResult ReadCorelDraw(std::istream& file, const PlaceDrawing& place) {
    return ImportEpsBody(ReadHeader(file), place,
                         [&](const EpsPlacement& placement) { return CorelParser(file, placement).run(); });
}

}  // namespace tavrix
