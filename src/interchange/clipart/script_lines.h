// Turns the commands of a drawing script into the lines of a text drawing script's body. A keyword line
// before a run of objects of one kind is written once; a compound that the format cannot hold is passed
// over with all that it holds.
#pragma once

#include <map>
#include <string>

#include "script/commands.h"

namespace tavrix {

class ScriptLineWriter {
public:
    /// A selection's colours are announced as layers too, and each object names its colour.
    enum class Content { WholeDrawing, Selection };
    explicit ScriptLineWriter(Content content = Content::WholeDrawing) : content_(content) {}

    /// Appends the line or lines of one command to the body.
    QnlResult put(const QNL_CMDINFO& command);

    void line(std::string_view text);
    const std::string& body() const { return body_; }

private:
    enum class ObjectKind { None, Line, Ellipse, Arc, Rectangle, LineTo, CurveTo };

    void object(ObjectKind kind, std::string_view keyword, std::string_view data);
    void wholeTextLine(QnlCode code, std::string text);
    void flushWholeText();
    void text(std::string_view bytes);
    QnlResult compoundBegin(SHORT2 kind);
    QnlResult compoundEnd();

    Content content_;
    std::string body_;
    ObjectKind previous_ = ObjectKind::None;
    /// Of the compound being passed over, and of those in it; 0 while writing.
    int skipping_ = 0;
    /// What holds for the whole text being written, until its first run.
    std::map<QnlCode, std::string> wholeText_;
};

}  // namespace tavrix
