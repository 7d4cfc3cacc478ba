/*
 * Reads a FreeHand EPS file into the drawing. ReadFreehand takes the bounding box from the header,
 * has the drawing placed, then rewinds, finds the body and runs a parser over its lines. There
 * numbers go on an operand stack, brackets leave marks in it, and words take their operands from
 * it. Colour words either choose the list for later painting or move the objects waiting in
 * pending_. A failure ends the body, but what was drawn before it stays.
 */
#include "interchange/freehand/freehand_reader.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "interchange/eps/eps_colors.h"
#include "interchange/eps/postscript_tokens.h"
#include "interchange/freehand/freehand_parser.h"
#include "platform/numbers.h"
#include "platform/text_codec.h"
#include "tavcore/colors.h"
#include "tavcore/fonts.h"
#include "tavcore/maths.h"
#include "tavcore/messages.h"
#include "tavcore/progress.h"

namespace tavrix {
namespace {

constexpr std::size_t kMaxOperands = 20;
constexpr std::size_t kMaxSaved = 20;
constexpr std::size_t kMaxSpots = 256;
constexpr int kPostScriptSearchLimit = 100;
constexpr std::string_view kMakerWord = "freehand";
constexpr std::string_view kFreeHand3 = "%%Creator: FreeHand 3";
constexpr std::string_view kIncludeFont = "%%IncludeFont:";
// The length is given because a plain literal would end at its embedded null character.
constexpr std::string_view kTokenEnds = std::string_view(" \t\r\n\0", 5);
constexpr double kFullComponent = 255;
constexpr double kLeastTint = 1e-8;

}  // namespace

// Both lists start at the current layer; strokeList_ copies fillList_, which must therefore stay
// declared before it.
FreehandParser::FreehandParser(std::istream& file, EpsPlacement placement, bool freeHand3)
    : file_(file),
      placement_(placement),
      freeHand3_(freeHand3),
      fillList_(CurrentLayer()),
      strokeList_(fillList_) {}

ImportResult FreehandParser::run() {
    for (;;) {
        if (UserAbortRequested())
            return end(ImportResult::Reported);
        const std::optional<std::string> line = ReadTextLine(file_);
        if (!line)
            return end(ImportResult::Incomplete);
        if (line->starts_with("%%EndDocument:") || line->starts_with("%%Trailer"))
            break;
        if (line->starts_with("%%BeginObject: image")) {
            if (!SkipThrough(file_, "%%EndObject"))
                return end(ImportResult::Incomplete);
            continue;
        }
        if (line->starts_with(kIncludeFont)) {
            // Skips the keyword and one separator. The minimum keeps the start within a line that
            // has nothing after the colon, where substr would throw.
            const std::string_view rest =
                std::string_view(*line).substr(std::min(line->size(), kIncludeFont.size() + 1));
            const std::string_view name = rest.substr(0, rest.find_first_of(" \r\n"));
            if (!name.empty())
                font_ = FontIdsByName(name);
            continue;
        }
        if (line->starts_with("%%"))
            continue;
        if (parseLine(*line) == Outcome::Failed)
            return end(reported_ ? ImportResult::Reported : ImportResult::Incomplete);
    }
    return end(ImportResult::Read);
}

// A path still open is finished here; if that fails, Read becomes Incomplete, while another result
// keeps its own reason. The notice about white objects comes only after a complete read.
ImportResult FreehandParser::end(ImportResult result) {
    // What was read before a failure stays, finished.
    if (!finishPath())
        return result == ImportResult::Read ? ImportResult::Incomplete : result;
    if (result == ImportResult::Read && white_)
        ShowErrorById(Error::WhiteImported);
    return result;
}

// Lines that begin with a slash are definitions and are skipped, except the spot colour list and,
// for FreeHand 3, the clipper lines.
FreehandParser::Outcome FreehandParser::parseLine(std::string_view line) {
    // The bracket is cut off with the name, so it sets no mark; newcmykcustomcolor sets its own
    // range.
    if (line.starts_with("/spots["))
        return tokenise(line.substr(7));
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return Outcome::Going;
    const std::string_view text = line.substr(first);
    if (text.starts_with('/')) {
        if (freeHand3_ && text.substr(1).starts_with("clipper"))
            return clipLine(text);
        return Outcome::Going;
    }
    if (text.starts_with('%'))
        return Outcome::Going;
    return tokenise(text);
}

// Reads four numbers after the last bracket as colour components, 0 for a missing one, and sets
// the marks by hand as if a bracketed group had been tokenised. The colour then takes the pending
// objects and, through clip_, becomes the fill list.
FreehandParser::Outcome FreehandParser::clipLine(std::string_view line) {
    const std::size_t open = line.rfind('[');
    if (open == std::string_view::npos)
        return Outcome::Going;
    std::string inside(line.substr(open + 1));
    std::ranges::replace(inside, ']', ' ');
    std::string_view rest = inside;
    stack_.clear();
    for (int i = 0; i < 4; ++i)
        stack_.push_back(TakeNumber<double>(rest).value_or(0));
    clip_ = true;
    mark_ = 0;
    endMark_ = 4;
    return color("sts", ColorUse::Members);
}

FreehandParser::Outcome FreehandParser::tokenise(std::string_view line) {
    std::size_t at = 0;
    while (at < line.size() && line[at] != '\r' && line[at] != '\n' && line[at] != '\0') {
        const char c = line[at];
        if (c == ' ' || c == '\t') {
            ++at;
        } else if (c == '%') {
            break;
        } else if (IsNumberCharacter(c)) {
            // The limit is tested before the push, so a 21st number stops the import with its own
            // message, and reported_ tells run about it.
            if (stack_.size() >= kMaxOperands) {
                ShowErrorById(Error::TooManyOperands);
                reported_ = true;
                return Outcome::Failed;
            }
            stack_.push_back(TakeNumberRun(line, at));
        } else if (c == '/') {
            ++at;
            // The character after the name is taken with it, so in "/x[1 2]" the bracket leaves no
            // mark, but 1 and 2 are pushed.
            TakeWord(line, at, " [");
            if (at < line.size())
                ++at;
        } else if (c == '[') {
            ++at;
            // A mark is the index of the first operand after the bracket. After "[1 2 3 4] [5 6 7
            // 8]" on an empty stack mark_ is 4 and previousMark_ 0, with end marks 8 and 4.
            previousMark_ = std::exchange(mark_, stack_.size());
        } else if (c == ']') {
            ++at;
            previousEndMark_ = std::exchange(endMark_, stack_.size());
        } else if (c == '}') {
            ++at;
        } else if (c == '(') {
            ++at;
            string_ = TakeStringLiteral(line, at, {.controlEscapes = false});
        } else if (c == '{') {
            ++at;
            brace_ = TakeWord(line, at, "}");
            if (at < line.size())
                ++at;
        } else {
            const std::string word = TakeWord(line, at, kTokenEnds);
            if (operate(word) == Outcome::Failed)
                return Outcome::Failed;
        }
    }
    return Outcome::Going;
}

// Unknown words are ignored and leave their operands on the stack. Path and matrix words that find
// too few operands do nothing.
FreehandParser::Outcome FreehandParser::operate(std::string_view word) {
    using enum ColorUse;
    const auto is = [&](std::initializer_list<std::string_view> names) {
        return std::ranges::find(names, word) != names.end();
    };
    if (word == "newcmykcustomcolor")
        return color(word, Custom);
    if (is({"setcolor", "ka", "xa"}))
        return color(word, Fill);
    if (is({"Ka", "Xa"}))
        return color(word, Stroke);
    if (is({"sts", "stsh", "stol", "stfs1", "tit"}))
        return color(word, Members);
    if (is({"inlin", "extrude"}))
        return color(word, MembersOfPrevious);
    if (is({"rectfill", "radialfill"})) {
        // The colour comes first because paint puts the path into the fill list that it sets.
        if (color(word, FillAndPaint) == Outcome::Failed)
            return Outcome::Failed;
        return paint(word);
    }
    if (is({"newpath", "n", "N"})) {
        closed_ = filled_ = false;
        const bool finished = finishPath();
        currentPath_ = EntityHandle::None;
        return finished ? Outcome::Going : Outcome::Failed;
    }
    if (is({"moveto", "m"})) {
        if (!has(2))
            return Outcome::Going;
        const Point at = transform(operand(2, 0), operand(2, 1));
        pop(2);
        return moveTo(at);
    }
    if (is({"lineto", "L"})) {
        if (has(2)) {
            path_.lineTo(transform(operand(2, 0), operand(2, 1)));
            pop(2);
        }
        return Outcome::Going;
    }
    if (is({"curveto", "C"})) {
        if (has(6)) {
            path_.curveTo(transform(operand(6, 0), operand(6, 1)), transform(operand(6, 2), operand(6, 3)),
                          transform(operand(6, 4), operand(6, 5)));
            pop(6);
        }
        return Outcome::Going;
    }
    if (word == "closepath") {
        closed_ = true;
        path_.closeToStart();
        return Outcome::Going;
    }
    if (word == "concat" || word == "translate") {
        const std::size_t count = word == "concat" ? 6 : 2;
        if (!has(count))
            return Outcome::Going;
        const Affine map = count == 6 ? Affine{{operand(6, 0), operand(6, 1)},
                                               {operand(6, 2), operand(6, 3)},
                                               {operand(6, 4), operand(6, 5)}}
                                      : Affine::translation({operand(2, 0), operand(2, 1)});
        pop(count);
        // The new map applies before the old one: after a scale by 2, a translation by 10 moves
        // points by 20.
        ctm_ = map.then(ctm_);
        return Outcome::Going;
    }
    if (is({"gsave", "vms", "q"})) {
        if (saved_.size() < kMaxSaved)
            saved_.push_back({ctm_, fillList_, strokeList_});
        return Outcome::Going;
    }
    if (is({"grestore", "vmr", "Q"})) {
        if (!saved_.empty()) {
            ctm_ = saved_.back().ctm;
            fillList_ = saved_.back().fill;
            strokeList_ = saved_.back().stroke;
            saved_.pop_back();
        }
        return Outcome::Going;
    }
    // Brings back only the two colour lists; the saved state stays on its stack and the
    // transformation is kept.
    if (word == "vmrs") {
        if (!saved_.empty()) {
            fillList_ = saved_.back().fill;
            strokeList_ = saved_.back().stroke;
        }
        return Outcome::Going;
    }
    if (is({"fp", "texture", "h", "F", "f", "B", "b", "S", "s"}))
        return paint(word);
    if (word == "makesetfont") {
        if (has(6)) {
            fontMatrix_ = Affine{{operand(6, 0), operand(6, 1)},
                                 {operand(6, 2), operand(6, 3)},
                                 {operand(6, 4), operand(6, 5)}};
            pop(6);
        }
        return Outcome::Going;
    }
    if (word == "ts")
        return showText();
    if (word == "mul") {
        if (has(2)) {
            const double factor = operand(1, 0);
            pop(1);
            stack_.back() *= factor;
        }
        return Outcome::Going;
    }
    if (word == "neg") {
        if (has(1))
            stack_.back() = -stack_.back();
        return Outcome::Going;
    }
    // Drops everything from the last bracket on, as in "[3 1] 0 setdash". The minimum keeps resize
    // from growing a stack that has been emptied since the mark was set.
    if (word == "setdash" || word == "d") {
        stack_.resize(std::min(mark_, stack_.size()));
        return Outcome::Going;
    }
    if (word == "setimagecmyk") {
        if (has(4))
            pop(4);
        return Outcome::Going;
    }
    if (is({"sf", "setlinewidth", "w", "setlinecap", "J", "setlinejoin", "j", "setmiterlimit", "M", "O", "R",
            "i"})) {
        if (has(1))
            pop(1);
        return Outcome::Going;
    }
    if (is({"setscreen", "copy", "def", "end"}))
        stack_.clear();
    return Outcome::Going;
}

// The first operand is the tint and the second the index into spots_. A missing or unknown index
// gives black and leaves the name as it was, which color uses to tell the cases apart.
RGBRecord FreehandParser::spotTint(std::size_t first, std::size_t end, bool named, std::string& name) {
    const double tint = first < end ? stack_[first] : 0;
    const long index = first + 1 < end ? NearestInt(stack_[first + 1]) : -1;
    stack_.resize(first);
    if (index < 0 || static_cast<std::size_t>(index) >= spots_.size())
        return kBlack;
    const RGBRecord spot = spots_[static_cast<std::size_t>(index)];
    if (!named) {
        const EntityHandle spotColor = FindColorByRgb(spot);
        name = std::to_string(NearestInt(tint * 100)) + "%" +
               (Valid(spotColor) ? ColorEntry(spotColor).name : std::string());
    }
    // The root strengthens light tints: a tint of 0.25 scales by 0.5, so a component of 55 becomes
    // 255 - 200 * 0.5 = 155. Tints at or below kLeastTint, negative ones included, skip the root.
    const double scaled = tint > kLeastTint ? std::sqrt(tint) : tint;
    const auto component = [scaled](std::uint8_t c) {
        return ClampComponent(NearestInt(kFullComponent - (kFullComponent - c) * scaled));
    };
    return RGBRecord::of(component(spot.red), component(spot.green), component(spot.blue));
}

FreehandParser::Outcome FreehandParser::color(std::string_view, ColorUse use) {
    if (!finishPath())
        return Outcome::Failed;
    const bool custom = use == ColorUse::Custom;
    std::string name;
    bool counted = false;
    if (custom) {
        name = string_;
        // A custom colour's components need no brackets, so the whole stack is its range, and the
        // last string read is its name.
        mark_ = 0;
        endMark_ = stack_.size();
    } else {
        name = "Color " + std::to_string(colorCounter_);
        counted = true;
    }
    std::size_t first = mark_;
    std::size_t end = endMark_;
    if (use == ColorUse::MembersOfPrevious) {
        first = previousMark_;
        end = endMark_ = previousEndMark_;
    }
    // The marks may be older than the last clearing of the stack, so the range is cut to what is
    // there.
    end = std::min(end, stack_.size());
    first = std::min(first, end);

    RGBRecord rgb;
    // Four or more operands are CMYK components; fewer are a tint and a spot index.
    if (end - first >= 4) {
        rgb = CmykColor(stack_[first], stack_[first + 1], stack_[first + 2], stack_[first + 3]);
        stack_.clear();
    } else {
        const std::string counterName = name;
        rgb = spotTint(first, end, custom, name);
        // For a known spot colour spotTint gives a name of its own, and the counter's number is
        // then not used up.
        counted = counted && name == counterName;
    }
    bool created = false;
    const std::optional<EntityHandle> layer = ColorLayerFor(rgb, [&] {
        created = true;
        return name;
    });
    if (!layer)
        return Outcome::Failed;
    if (created && counted)
        ++colorCounter_;
    white_ = white_ || rgb == kWhite;
    const EntityHandle list = Valid(*layer) ? *layer : fillList_;
    // Equal colours are added again, since tints refer to spots by their order in the list.
    if (custom && spots_.size() < kMaxSpots)
        spots_.push_back(rgb);

    switch (use) {
    case ColorUse::Members:
    case ColorUse::MembersOfPrevious:
        // These words come after their objects, so the objects gathered so far move into the
        // colour's layer.
        for (const EntityHandle member : std::exchange(pending_, {}))
            if (ObjExists(member) && !MoveObjToList(member, list))
                return Outcome::Failed;
        if (clip_)
            fillList_ = list;
        clip_ = false;
        break;
    case ColorUse::Stroke: strokeList_ = list; break;
    case ColorUse::Fill:
    case ColorUse::FillAndPaint: fillList_ = list; break;
    case ColorUse::Custom: break;
    }
    return Outcome::Going;
}

namespace {

struct BodyStart {
    std::streampos position;
    bool freeHand3 = false;
};

// A FreeHand 3 body starts at the first "/spots" line after the creator line. Otherwise the search
// runs to the end of the file and the last "%%EndSetup" counts. The file is left at the position
// found.
std::optional<BodyStart> FindBodyStart(std::istream& file) {
    BodyStart start;
    std::optional<std::streampos> found;
    for (;;) {
        const std::streampos before = PositionAfterLine(file);
        const std::optional<std::string> line = ReadTextLine(file);
        if (!line)
            break;
        BusyIndicator::step();
        if (line->starts_with(kFreeHand3))
            start.freeHand3 = true;
        if (start.freeHand3 && line->starts_with("/spots")) {
            found = before;
            break;
        }
        if (line->starts_with("%%EndSetup"))
            found = PositionAfterLine(file);
    }
    if (!found)
        return std::nullopt;
    start.position = *found;
    SeekTo(file, start.position);
    return start;
}

EpsHeader ReadHeader(std::istream& file) {
    const bool binary = HasDosEpsHeader(file);
    // A binary preview may put many bytes before the PostScript, so the search limit holds only
    // without a binary header.
    switch (FindPostScriptStart(file, binary ? std::nullopt : std::optional(kPostScriptSearchLimit))) {
    case StartSearch::Found: break;
    case StartSearch::NotPostScript: ShowMessageById(Message::NotPostScript); return ImportResult::Reported;
    case StartSearch::EndOfFile:
        if (binary)
            return ImportResult::Incomplete;
        ShowMessageById(Message::NotPostScript);
        return ImportResult::Reported;
    }
    for (;;) {
        const std::optional<std::string> line = ReadTextLine(file);
        if (!line)
            return ImportResult::Incomplete;
        if (NamesOtherCreator(*line, kMakerWord, kMakerWord.size()) && !AskYesNoById(Text::NotFreeHand))
            return ImportResult::Cancelled;
        if (line->starts_with("%%EndSetup"))
            break;
        if (IsBoundingBoxLine(*line)) {
            if (const std::optional<Box> box = BoundingBoxOf(*line))
                return *box;
            // A box left for the end of the file, as in "(atend)", is not looked up and counts as
            // missing.
            break;
        }
    }
    ShowMessageById(Message::NoBoundingBox);
    return ImportResult::Reported;
}

}  // namespace

// The header step stops at the bounding box, so the body step starts over from the beginning:
// FindBodyStart has to see the creator line as well, to recognise FreeHand 3.
ImportResult ReadFreehand(std::istream& file, const PlaceDrawing& place) {
    return ImportEpsBody(ReadHeader(file), place, [&](const EpsPlacement& placement) {
        SeekTo(file, 0);
        if (FindPostScriptStart(file, std::nullopt) != StartSearch::Found)
            return ImportResult::Incomplete;
        const std::optional<BodyStart> start = FindBodyStart(file);
        if (!start)
            return ImportResult::Incomplete;
        return FreehandParser(file, placement, start->freeHand3).run();
    });
}

}  // namespace tavrix
