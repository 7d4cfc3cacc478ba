// The Find and Replace command: a dialog that works on the drawing's texts while it is open.
#pragma once

#include <string>

#include "tavcore/params.h"
#include "tavcore/tool_event.h"

namespace tavrix {

struct FindReplaceParams {
    static constexpr CommandId kCommand = CommandId::FindReplace;
    static constexpr std::size_t kTextWidth = 128;

    std::string findText;
    std::string replaceText;
    bool wholeWord = false;

    void describe(ParamFields& fields) {
        fields.text(4, kTextWidth, findText);
        fields.text(132, kTextWidth, replaceText);
        fields.i16(260, wholeWord);
    }
};

int RunFindReplace(ToolEventRecord& event);

}  // namespace tavrix
