// The state of one FreeHand body as it is parsed: an operand stack with bracket marks, the current
// transformation with its save stack, the colour lists that painted objects go into, and the paths,
// compound members and texts being built. Coordinates in the file are points in user space.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "interchange/eps/eps_header.h"
#include "interchange/eps/imported_path.h"
#include "tavcore/affine.h"
#include "tavcore/rgb.h"
#include "tavcore/text_records.h"

namespace tavrix {

class FreehandParser {
public:
    FreehandParser(std::istream& file, EpsPlacement placement, bool freeHand3);

    /// Reads from the body's start to its end line.
    ImportResult run();

private:
    enum class Outcome { Going, Failed };

    struct SavedState {
        Affine ctm;
        EntityHandle fill;
        EntityHandle stroke;
    };

    // Reading
    ImportResult end(ImportResult result);
    Outcome parseLine(std::string_view line);
    Outcome tokenise(std::string_view line);
    Outcome clipLine(std::string_view line);
    Outcome operate(std::string_view word);
    bool has(std::size_t count) const { return stack_.size() >= count; }
    double operand(std::size_t count, std::size_t index) const {
        return stack_[stack_.size() - count + index];
    }
    void pop(std::size_t count) { stack_.resize(stack_.size() - count); }
    Point transform(double x, double y) const { return placement_.toWorld(ctm_(Point{x, y})); }

    // Colours
    enum class ColorUse { Custom, Fill, Stroke, Members, MembersOfPrevious, FillAndPaint };
    Outcome color(std::string_view word, ColorUse use);
    /// A tint of a spot colour from the operands `first` to `end`, which it takes. Unless `named`, `name`
    /// becomes the tint's percentage and the spot colour's name.
    RGBRecord spotTint(std::size_t first, std::size_t end, bool named, std::string& name);

    // Paths, painting and texts
    bool finishPath();
    Outcome moveTo(Point at);
    Outcome paint(std::string_view word);
    Outcome showText();

    std::istream& file_;
    EpsPlacement placement_;
    bool freeHand3_;

    std::vector<double> stack_;
    std::size_t mark_ = 0;
    std::size_t previousMark_ = 0;
    std::size_t endMark_ = 0;
    std::size_t previousEndMark_ = 0;
    std::string string_;
    std::string brace_;

    Affine ctm_{};
    Affine fontMatrix_{};
    std::vector<SavedState> saved_;
    std::vector<RGBRecord> spots_;
    int colorCounter_ = 1;
    EntityHandle fillList_;
    EntityHandle strokeList_;
    bool clip_ = false;
    bool white_ = false;
    /// The user has been told why the body stopped.
    bool reported_ = false;
    FontStyle font_{};

    ImportedPath path_;
    EntityHandle currentPath_ = EntityHandle::None;
    EntityHandle previousPainted_ = EntityHandle::None;
    std::vector<EntityHandle> pending_;
    bool closed_ = false;
    bool filled_ = false;
};

}  // namespace tavrix
