// The operators of a FreeHand body that make objects: paths, painting, compound paths and texts.
#include <cmath>

#include "interchange/eps/text_frame.h"
#include "interchange/freehand/freehand_parser.h"
#include "platform/text_codec.h"
#include "tavcore/fonts.h"
#include "tavcore/maths.h"
#include "tavcore/objects.h"
#include "tavcore/text.h"
#include "tavcore/text_objects.h"

namespace tavrix {
namespace {

/// A path whose box is no larger than this both ways draws nothing.
constexpr double kEmptyPathSize = 1e-6;

bool IsEmptyPath(EntityHandle path) {
    const Box box = GetObjBox(path);
    return EqualWithinTol(box.width(), 0, kEmptyPathSize) && EqualWithinTol(box.height(), 0, kEmptyPathSize);
}

}  // namespace

// When no path is open, currentPath_ keeps the last finished one, so a second painting operator
// can paint it again. A path of only a start leaves it None. False means that the store refused
// the path.
bool FreehandParser::finishPath() {
    if (!path_.open())
        return true;
    const std::optional<EntityHandle> path = path_.finish();
    if (!path)
        return false;
    currentPath_ = *path;
    if (Valid(currentPath_) && IsEmptyPath(currentPath_)) {
        DeleteObj(currentPath_);
        currentPath_ = EntityHandle::None;
    }
    return true;
}

// The new path belongs to the fill list as it stands now; a colour set before the painting can
// change that list, and paint then moves the path.
FreehandParser::Outcome FreehandParser::moveTo(Point at) {
    if (!finishPath())
        return Outcome::Failed;
    path_.start(fillList_, at);
    currentPath_ = EntityHandle::None;
    closed_ = filled_ = false;
    return Outcome::Going;
}

// Finishes the open path and puts it into the list of the operator's colour. The word h only
// gathers the path in pending_; the next other word joins what was gathered into one compound.
FreehandParser::Outcome FreehandParser::paint(std::string_view word) {
    if (word == "fp" && (brace_ == "fill" || brace_ == "eofill"))
        closed_ = filled_ = true;
    else if (word == "texture")
        filled_ = true;
    else if (word == "h")
        closed_ = true;
    else if (word == "F" || word == "f" || word == "B" || word == "b")
        closed_ = filled_ = true;

    EntityHandle target = fillList_;
    if (word == "S" || word == "s") {
        filled_ = false;
        target = strokeList_;
        closed_ = closed_ || word == "s";
    }
    if (closed_)
        path_.closeToStart();
    // The path under construction becomes the current one once it is finished.
    if (!finishPath())
        return Outcome::Failed;

    if (Valid(currentPath_)) {
        if (word == "h") {
            pending_.push_back(currentPath_);
        } else if (pending_.empty()) {
            // On its first painting a path already in the target list stays there, and one from
            // another list goes through pending_ to be moved.
            if (currentPath_ != previousPainted_) {
                if (ObjPtr(currentPath_)->owner != target)
                    pending_.push_back(currentPath_);
                previousPainted_ = currentPath_;
            } else {
                // The same path painted again, as by a fill and then a stroke, needs a second
                // object in the target list.
                const EntityHandle copy = CopyObj(currentPath_, target);
                if (!Valid(copy))
                    return Outcome::Failed;
                // Only this painting decides whether the copy is filled.
                SetObjPattern(copy, Pattern::Hollow);
                currentPath_ = previousPainted_ = copy;
            }
        }
        if (filled_)
            SetObjPattern(currentPath_, Pattern::Filled);
    }
    if (word != "h" && !pending_.empty()) {
        const EntityHandle compound = OpenImportedCompound(target);
        if (!Valid(compound))
            return Outcome::Failed;
        // Emptying pending_ before the moves keeps its members from entering a later compound too;
        // one that no longer exists is passed over.
        for (const EntityHandle member : std::exchange(pending_, {}))
            if (ObjExists(member) && !MoveObjToList(member, compound))
                return Outcome::Failed;
        if (!CloseImportedCompound(compound))
            return Outcome::Failed;
    }
    stack_.clear();
    // The fill holds for one painting only, while closed_ lasts until the next move or newpath
    // word.
    filled_ = false;
    return Outcome::Going;
}

FreehandParser::Outcome FreehandParser::showText() {
    // The pen was only moved to the text's place.
    path_.discard();
    currentPath_ = EntityHandle::None;
    if (!has(5)) {
        stack_.clear();
        return Outcome::Going;
    }
    // The translation is left out because the text's place, set by the move before it, has already
    // been through it.
    const Affine linear{ctm_.xAxis, ctm_.yAxis};
    const Affine letters = fontMatrix_.then(linear);
    const TextFrame frame = TextFrameOf(letters);
    const double factor = GetFontSizeFactor(font_);
    // With a scale of 12 and a factor of 0.8 the height is 15 points, stored as 15 / 72 inch; a
    // factor of 0 counts as 1.
    const double height = frame.heightScale / (IsNearlyEqual(factor, 0) ? 1 : factor);
    const double widthRatio = frame.heightScale > 0 ? frame.widthScale / frame.heightScale : 1;
    // The five operands are a word spacing vector, one unused value and a character spacing
    // vector.
    const double wordSpacing = placement_.toInches(Length(Point{operand(5, 0), operand(5, 1)}));
    const double charSpacing = placement_.toInches(Length(Point{operand(5, 3), operand(5, 4)}));
    pop(5);
    if (string_.empty())
        return Outcome::Going;

    const Point origin = letters(Point{0, 0});
    path_.setSubpathStart(path_.subpathStart() +
                          Point{placement_.toInches(origin.x), placement_.toInches(origin.y)});
    TextAttr attr;
    attr.position = path_.subpathStart();
    attr.angle = frame.angle;
    attr.mirror = frame.mirror;
    attr.xRatio = widthRatio;
    const CharFormat base{.font = font_, .height = placement_.toInches(height), .slant = frame.slant};
    const double ratio = widthRatio > 0 ? widthRatio : 1;
    CharBuffer characters;
    for (const char32_t code : DecodeUtf8(Utf8From1252(string_))) {
        CharFormat format = base;
        // A width ratio of 0.5 doubles the stored spacing. A space gets both spacings and a line
        // end none.
        format.kerning = IsLineEnd(code) ? 0
                         : code == U' '  ? (charSpacing + wordSpacing) / ratio
                                         : charSpacing / ratio;
        characters.push_back({code, format});
    }
    if (std::ranges::all_of(characters,
                            [](const CharRecord& c) { return c.code == U' ' || IsLineEnd(c.code); }))
        return Outcome::Going;
    const EntityHandle text = CreateTextObj(attr, characters, fillList_);
    if (!Valid(text))
        return Outcome::Failed;
    // The text waits here for a colour operator that moves pending_ into its layer.
    pending_.push_back(text);
    return Outcome::Going;
}

}  // namespace tavrix
