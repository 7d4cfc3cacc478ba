// The state of one Illustrator body as it is parsed: an operand stack with a bracket mark, the path and
// compound being built, the colour layer that objects go into, and the text being set. Coordinates in the
// file are points in user space.
#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "interchange/eps/eps_header.h"
#include "interchange/eps/imported_path.h"
#include "interchange/eps/text_frame.h"
#include "tavcore/affine.h"
#include "tavcore/colors.h"
#include "tavcore/rgb.h"
#include "tavcore/text_records.h"

namespace tavrix {

class IllustratorParser {
public:
    IllustratorParser(std::istream& file, EpsPlacement placement)
        : file_(file), placement_(placement), owner_(CurrentLayer()), textOwner_(owner_) {}

    ImportResult run();

private:
    enum class Outcome { Going, Failed, Reported };
    enum class TextType { Point = 0, Area = 1, Path = 2 };

    Outcome parseLine(std::string_view line);
    ImportResult end(ImportResult result);
    Outcome oneLetter(std::string_view line, std::size_t& at, char op);
    Outcome textOperator(char second);

    bool has(std::size_t count) {
        if (stack_.size() >= count)
            return true;
        stack_.clear();
        return false;
    }
    /// The operand `index` places below the top's end; `operand(count, 0)` is the first of `count`.
    double operand(std::size_t count, std::size_t index) const {
        return stack_[stack_.size() - count + index];
    }
    void pop(std::size_t count) { stack_.resize(stack_.size() - count); }
    Point world(double x, double y) const { return placement_.toWorld({x, y}); }

    bool finishPath();
    bool settleMarkedPath(EntityHandle owner, Point mark);
    bool moveTo(Point at);
    bool color(RGBRecord rgb, bool custom);
    bool emitRun();
    void startRun();
    void setFont();
    bool text88();

    std::istream& file_;
    EpsPlacement placement_;
    std::vector<double> stack_;
    std::size_t mark_ = 0;
    std::string name_;
    std::string string_;
    ImportedPath path_;
    bool fill_ = false;
    bool paintingOn_ = true;

    int depth_ = 0;
    EntityHandle compound_ = EntityHandle::None;
    EntityHandle owner_;
    EntityHandle savedOwner_ = EntityHandle::None;
    EntityHandle textOwner_;
    RGBRecord rgb_ = kBlack;
    int colorCounter_ = 1;
    bool white_ = false;

    // Text
    TextType textType_ = TextType::Point;
    HorizontalAlignment alignment_ = HorizontalAlignment::Left;
    FontStyle font_{};
    std::string fontName_;
    double fontSize_ = 12;
    double blockSize_ = 12;
    double leading_ = 0;
    double charSpacing_ = 0;
    double wordSpacing_ = 0;
    double tracking_ = 0;
    double horizontalScale_ = 1;
    double pendingKern_ = 0;
    Affine matrix_{};
    Point linePosition_{};
    Point nextLineOffset_{};
    double advance_ = 0;
    bool newLine_ = false;
    bool runOpen_ = false;
    TextAttr runAttr_{};
    CharBuffer run_;
    TextFrame frame_{};
};

}  // namespace tavrix
