// Gathers a text from the text commands of a drawing script. An attribute stays in force, from text to text,
// until it is set again. What holds for a whole text is taken at its first run.
#pragma once

#include "script/commands.h"
#include "tavcore/maths.h"
#include "tavcore/text_records.h"

namespace tavrix {

class TextParseState {
public:
    /// `offset` is added to every position.
    explicit TextParseState(Point offset) : offset_(offset) {}

    /// Any command that is no text attribute is passed over.
    void setAttribute(const QNL_CMDINFO& command);

    void addRun(std::string_view bytes);

    /// The text of the runs since the last call, if they had a character.
    std::optional<StringInfoRecord> finish();

private:
    TextAttr wholeTextAttributes() const;

    Point offset_;
    TextParamRecord parameters_;
    int alignmentCode_ = 3;
    bool onArc_ = false;
    ArcTextRecord arc_{.radius = 1, .sweep = kHalfPi};
    /// The letter space with the run's kerning added.
    double space_ = 0.06;
    CharFormat format_{.height = 0.1};
    std::string fontName_;
    std::string styleName_;

    std::optional<TextAttr> started_;
    CharBuffer characters_;
};

}  // namespace tavrix
