/*
 * Turns the body of an Illustrator EPS file into drawing objects, using an operand stack in place
 * of a PostScript interpreter. ReadHeader() finds the bounding box and leaves the stream at the
 * body; run() then feeds lines to parseLine(), which stacks numbers and hands operator letters to
 * oneLetter(). A path grows in path_ and is stored by finishPath() at the next move-to, compound
 * bracket or the end, so paint operators after its segments can still change it. Colours choose
 * owner_, which the next path goes into. Each way out of run() passes through end(), which stores
 * what is still open.
 */
#include "interchange/illustrator/illustrator_reader.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "interchange/eps/eps_colors.h"
#include "interchange/eps/eps_header.h"
#include "interchange/eps/imported_path.h"
#include "interchange/eps/postscript_tokens.h"
#include "interchange/eps/text_frame.h"
#include "interchange/illustrator/illustrator_parser.h"
#include "platform/text_codec.h"
#include "tavcore/colors.h"
#include "tavcore/fonts.h"
#include "tavcore/maths.h"
#include "tavcore/messages.h"
#include "tavcore/objects.h"
#include "tavcore/progress.h"
#include "tavcore/text.h"
#include "tavcore/text_layout.h"
#include "tavcore/text_objects.h"

namespace tavrix {
namespace {

/// Foreign PostScript soon piles up more operands than this, which is what stops it.
constexpr std::size_t kMaxOperands = 30;
/// A name runs up to white space or one of these.
constexpr std::string_view kNameEnds = " \t\r\n()<>[]{}/%";
constexpr std::string_view kMakerWord = "adobe illustrator";
constexpr std::size_t kMakerCompared = 5;

struct SkippedBlock {
    std::string_view start;
    std::string_view end;
};

constexpr SkippedBlock kSkippedBlocks[] = {
    {"%AI3_BeginCrops", "%AI3_EndCrops"},       {"%%BeginPattern:", "%%EndPattern"},
    {"%AI3_BeginPattern:", "%AI3_EndPattern"},  {"%AI5_Begin_NonPrinting", "%AI5_End_NonPrinting"},
    {"%AI5_BeginGradient", "%AI5_EndGradient"}, {"%AI5_BeginPalette", "%AI5_EndPalette"},
};

constexpr std::string_view kEndLines[] = {"%%Trailer", "%%PageTrailer", "_E end", "%%EOF"};

}  // namespace

bool IllustratorParser::finishPath() {
    // A move-to without segments can be a mark for the path before it, so its point and owner are
    // taken before finish() and acted on afterwards.
    const std::optional<Point> bareStart = path_.bareStart();
    const EntityHandle owner = path_.owner();
    const std::optional<EntityHandle> path = path_.finish();
    if (bareStart && !settleMarkedPath(owner, *bareStart))
        return false;
    return path.has_value();
}

/// A lone move-to at the centre of the path before it marks that path as one to settle solid or hole.
/// In a compound the close settles every member by nesting; on its own the path is made solid, unless it
/// runs counter-clockwise already.
bool IllustratorParser::settleMarkedPath(EntityHandle owner, Point mark) {
    constexpr double kCentreMarkReach = 0.0001;  // inches between the mark and the path's box centre
    if (!Valid(owner) || owner == compound_)
        return true;
    // The mark is compared with the owner's last child alone. If that is not an outline, there is
    // nothing to settle, which counts as success.
    const EntityHandle last = ObjPtr(owner)->last;
    const Outline* outline = Valid(last) ? ObjAs<Outline>(last) : nullptr;
    if (!outline || outline->counterClockwise() ||
        !PointsNear(GetObjBox(last).centre(), mark, kCentreMarkReach))
        return true;
    return SetPathSolidHole(last, PathSense::Solid);
}

bool IllustratorParser::moveTo(Point at) {
    if (!finishPath())
        return false;
    // The compound is opened at the first move-to, not at *u, so a group without paths leaves no
    // object, and a colour set between the two still decides the layer it lies in.
    if (!Valid(compound_) && depth_ > 0) {
        compound_ = OpenImportedCompound(owner_);
        if (!Valid(compound_))
            return false;
        savedOwner_ = owner_;
        owner_ = compound_;
    }
    fill_ = false;
    path_.start(owner_, at);
    return true;
}

bool IllustratorParser::color(RGBRecord rgb, bool custom) {
    // A compound lies in one colour's layer; the operands of a colour inside it are dropped all the same.
    if (Valid(compound_) && depth_ > 0)
        return true;
    rgb_ = rgb;
    white_ = white_ || rgb == kWhite;
    const std::optional<EntityHandle> layer = ColorLayerFor(rgb, [&] {
        if (custom)
            return std::exchange(string_, {});
        std::string name;
        // Numbers already in use as names are passed over: with 1 and 2 taken, the colour is named
        // 3 and the counter goes on from 4.
        do
            name = std::to_string(colorCounter_++);
        while (Valid(FindColorByName(name)));
        return name;
    });
    if (!layer)
        return false;
    if (Valid(*layer))
        owner_ = textOwner_ = *layer;
    return true;
}

// On entry at is already past op, and next is just looked at. A two-letter operator must advance
// at itself, or its second letter would run as an operator of its own. Where has() finds too few
// operands it empties the stack, and the operator is left out without failing the import.
IllustratorParser::Outcome IllustratorParser::oneLetter(std::string_view line, std::size_t& at, char op) {
    const char next = at < line.size() ? line[at] : '\0';
    switch (op) {
    case 'g':
    case 'G':
        if (!has(1))
            break;
        {
            const RGBRecord rgb = GreyColor(operand(1, 0));
            pop(1);
            if (!color(rgb, false))
                return Outcome::Failed;
        }
        break;
    case 'k':
    case 'K':
        if (!has(4))
            break;
        {
            const RGBRecord rgb = CmykColor(operand(4, 0), operand(4, 1), operand(4, 2), operand(4, 3));
            pop(4);
            if (!color(rgb, false))
                return Outcome::Failed;
        }
        break;
    case 'x':
    case 'X':
        if (!has(5))
            break;
        {
            // The fifth operand counts downwards: 0 passes a factor of 1, and 0.25 one of 0.75.
            // The colour's name is the string read before the operator.
            const RGBRecord rgb =
                CmykColor(operand(5, 0), operand(5, 1), operand(5, 2), operand(5, 3), 1 - operand(5, 4));
            pop(5);
            if (!color(rgb, true))
                return Outcome::Failed;
        }
        break;
    // Drops the dash array and the offset after it: [3 2] 0 d leaves the stack as it was before
    // the bracket. The minimum is needed because the stack may have been emptied since the mark
    // was set, and resizing to mark_ would then add zeros.
    case 'd': stack_.resize(std::min(mark_, stack_.size())); break;
    case 'm':
        if (!has(2))
            break;
        {
            const Point at2 = world(operand(2, 0), operand(2, 1));
            pop(2);
            if (!moveTo(at2))
                return Outcome::Failed;
        }
        break;
    case 'l':
    case 'L':
        if (op == 'L' && (next == 'b' || next == 'n' || next == 'B')) {
            ++at;
            stack_.clear();
            string_.clear();
            break;
        }
        if (!has(2))
            break;
        path_.lineTo(world(operand(2, 0), operand(2, 1)));
        pop(2);
        break;
    case 'c':
    case 'C':
        if (!has(6))
            break;
        path_.curveTo(world(operand(6, 0), operand(6, 1)), world(operand(6, 2), operand(6, 3)),
                      world(operand(6, 4), operand(6, 5)));
        pop(6);
        break;
    case 'v':
    case 'V':
        if (!has(4))
            break;
        // With v the file gives no first control point, and the current point stands in for it.
        // With y the second control point falls on the end point.
        path_.curveTo(path_.current(), world(operand(4, 0), operand(4, 1)),
                      world(operand(4, 2), operand(4, 3)));
        pop(4);
        break;
    case 'y':
    case 'Y':
        if (!has(4))
            break;
        {
            const Point end = world(operand(4, 2), operand(4, 3));
            path_.curveTo(world(operand(4, 0), operand(4, 1)), end, end);
            pop(4);
        }
        break;
    case 'B':
        if (next == 'g' || next == 'c' || next == 'm' || next == 'b') {
            ++at;
            stack_.clear();
            string_.clear();
            // Paint operators are ignored from here until BB, which switches painting on again and
            // then paints like B itself.
            paintingOn_ = false;
            break;
        }
        if (next == 'B') {
            ++at;
            paintingOn_ = true;
        }
        [[fallthrough]];
    case 'f':
    case 'F':
    case 's':
    case 'S':
    case 'b':
        if (!paintingOn_)
            break;
        // The letters differ in two ways: f, F, b and B fill, while f, s and b also join the end
        // to the start. So b does both, and S neither.
        fill_ = op == 'f' || op == 'F' || op == 'b' || op == 'B';
        path_.setFilled(fill_);
        if (op == 'f' || op == 's' || op == 'b')
            path_.closeToStart();
        break;
    case 'n':
    case 'N': path_.discard(); break;
    case '*':
        if (next == 'u') {
            ++at;
            if (!finishPath())
                return Outcome::Failed;
            // Nested groups share one compound: *u *u *U *U takes depth_ through 1, 2, 1 and 0,
            // and the compound is closed at the last step.
            if (depth_++ == 0)
                compound_ = EntityHandle::None;
        } else if (next == 'U') {
            ++at;
            if (!finishPath())
                return Outcome::Failed;
            if (depth_ > 0 && --depth_ == 0 && Valid(compound_)) {
                if (!CloseImportedCompound(compound_))
                    return Outcome::Failed;
                // An empty compound is gone, and texts begun inside it go where it was.
                if (textOwner_ == compound_)
                    textOwner_ = savedOwner_;
                owner_ = savedOwner_;
                compound_ = EntityHandle::None;
            }
        } else if (next == '\0' || next == ' ' || next == '\t') {
            path_.discard();
            string_.clear();
        } else {
            ++at;
        }
        break;
    case 'z':
        if (!has(4))
            break;
        fontSize_ = blockSize_ = operand(4, 0);
        leading_ = operand(4, 1);
        pendingKern_ = operand(4, 2) / kPointsPerInch;
        alignment_ = operand(4, 3) == 1   ? HorizontalAlignment::Centre
                     : operand(4, 3) == 2 ? HorizontalAlignment::Right
                                          : HorizontalAlignment::Left;
        pop(4);
        setFont();
        break;
    case 'a':
    case 'e':
    case 'o':
    case 'r':
    case 'I':
        // The six numbers are counted from the bracket, not from the top, so operands before it
        // survive and extra ones after it are dropped. The test also covers a mark that lies above
        // a stack emptied since.
        if (stack_.size() < mark_ + 6) {
            stack_.clear();
            break;
        }
        matrix_ = Affine{{stack_[mark_], stack_[mark_ + 1]},
                         {stack_[mark_ + 2], stack_[mark_ + 3]},
                         {stack_[mark_ + 4], stack_[mark_ + 5]}};
        stack_.resize(mark_);
        textOwner_ = owner_;
        linePosition_ = {};
        frame_ = TextFrameOf(matrix_);
        break;
    case 't':
        if (!text88())
            return Outcome::Failed;
        break;
    case 'T':
        if (next == '\0' || next == ' ' || next == '\t' || next == '\r' || next == '\n')
            break;
        ++at;
        return textOperator(next);
    case 'A':
        if (next == 'p' || next == 'r') {
            ++at;
            stack_.clear();
            break;
        }
        [[fallthrough]];
    case 'w':
    case 'J':
    case 'M':
    case 'i':
    case 'j':
    case 'D':
    case 'R':
    case 'O':
        if (has(1))
            pop(1);
        break;
    case 'H':
    case 'Q':
    case 'U':
    case 'W':
    case 'Z':
    case 'h':
    case 'q':
    case 'u': break;
    // The number of operands is not known for other letters, so all of them go; if kept, the next
    // operator could take them for its own.
    default: stack_.clear(); break;
    }
    return Outcome::Going;
}

IllustratorParser::Outcome IllustratorParser::parseLine(std::string_view line) {
    std::size_t at = 0;
    while (at < line.size()) {
        const char c = line[at];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++at;
        } else if (c == '%') {
            break;
        } else if (IsNumberCharacter(c)) {
            // The limit is tested before the push: 30 operands fit, and a 31st ends the import.
            // The message has been shown by then, hence Reported.
            if (stack_.size() >= kMaxOperands) {
                ShowErrorById(Error::TooManyOperands);
                return Outcome::Reported;
            }
            stack_.push_back(TakeNumberRun(line, at));
        } else if (c == '/') {
            ++at;
            name_ = TakeWord(line, at, kNameEnds);
        } else if (c == '[') {
            ++at;
            mark_ = stack_.size();
        } else if (c == ']') {
            ++at;
        } else if (c == '(') {
            ++at;
            string_ = TakeStringLiteral(line, at, {.hex = StringRules::Hex::WhenLowerCaseDigits});
        } else {
            ++at;
            if (const Outcome outcome = oneLetter(line, at, c); outcome != Outcome::Going)
                return outcome;
        }
    }
    return Outcome::Going;
}

ImportResult IllustratorParser::run() {
    for (;;) {
        if (UserAbortRequested())
            return end(ImportResult::Reported);
        const std::optional<std::string> line = ReadTextLine(file_);
        if (!line)
            return end(ImportResult::Incomplete);
        // This test and the one for skipped blocks have to come before the test for %% below.
        // %%Trailer and %%BeginPattern: begin with %% themselves and would be passed over as
        // comments, and the pattern's content would then be drawn.
        if (std::ranges::any_of(kEndLines, [&](std::string_view end) { return line->starts_with(end); }))
            break;
        if (const auto block = std::ranges::find_if(
                kSkippedBlocks, [&](const SkippedBlock& b) { return line->starts_with(b.start); });
            block != std::end(kSkippedBlocks)) {
            if (!SkipThrough(file_, block->end))
                return end(ImportResult::Incomplete);
            continue;
        }
        if (line->starts_with("%%"))
            continue;
        const Outcome outcome = parseLine(*line);
        if (outcome != Outcome::Going)
            return end(outcome == Outcome::Reported ? ImportResult::Reported : ImportResult::Incomplete);
    }
    return end(ImportResult::Read);
}

// The order matters: the last path is finished before the compound is closed, and a failure skips
// the steps after it. Such a failure turns Read into Incomplete but leaves Reported as it is,
// since the user has already been told or has stopped the import.
ImportResult IllustratorParser::end(ImportResult result) {
    // What was read before a failure stays, finished.
    if (!finishPath() || (Valid(compound_) && !CloseImportedCompound(compound_)) || (runOpen_ && !emitRun()))
        return result == ImportResult::Read ? ImportResult::Incomplete : result;
    if (result == ImportResult::Read && white_)
        ShowErrorById(Error::WhiteImported);
    return result;
}

namespace {

/// Reads up to the body and leaves the file there; the box is in points.
EpsHeader ReadHeader(std::istream& file) {
    const bool binary = HasDosEpsHeader(file);
    switch (FindPostScriptStart(file, binary ? std::nullopt : std::optional(100))) {
    case StartSearch::Found: break;
    case StartSearch::NotPostScript: ShowMessageById(Message::NotPostScript); return ImportResult::Reported;
    case StartSearch::EndOfFile: return ImportResult::Incomplete;
    }
    std::optional<Box> box;
    // Remembers that a box line was seen even if it held no usable box, which changes the message
    // below. The search goes on in that case, and the first usable box is kept.
    bool boxLine = false;
    for (;;) {
        const std::optional<std::string> line = ReadTextLine(file);
        if (!line)
            return ImportResult::Incomplete;
        if (line->starts_with("%%EndProlog"))
            break;
        if (NamesOtherCreator(*line, kMakerWord, kMakerCompared) && !AskYesNoById(Text::NotIllustrator))
            return ImportResult::Cancelled;
        if (IsBoundingBoxLine(*line) && !box) {
            boxLine = true;
            box = BoundingBoxOf(*line);
        }
    }
    const std::streampos afterProlog = PositionAfterLine(file);
    std::optional<std::string> line;
    while ((line = ReadTextLine(file)) && !line->starts_with("%%EndSetup")) {
    }
    // Without an %%EndSetup the search has run to the end of the file, so the body is taken to
    // begin right after the prolog.
    if (!line)
        SeekTo(file, afterProlog);
    if (!box) {
        ShowMessageById(Message::NoBoundingBox, boxLine ? "The box is not given where it is announced." : "");
        return ImportResult::Reported;
    }
    return *box;
}

}  // namespace

// The header is read as an argument, so before ImportEpsBody() starts, and the stream then stands
// where the parser has to begin. It yields either the box or the result that ended the reading.
ImportResult ReadIllustrator(std::istream& file, const PlaceDrawing& place) {
    return ImportEpsBody(ReadHeader(file), place, [&](const EpsPlacement& placement) {
        return IllustratorParser(file, placement).run();
    });
}

}  // namespace tavrix
