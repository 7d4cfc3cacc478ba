// Which function answers to which command. A tool command runs in the tool loop, and so ends the waiting
// tool; an immediate one runs inside that tool's pick, which then goes on.
#pragma once

#include "tavcore/cursors.h"
#include "tavcore/tool_event.h"

namespace tavrix {

struct CommandBinding {
    CommandId id;
    int (*handler)(ToolEventRecord&);
    /// False when the user has cancelled.
    bool (*options)() = nullptr;
    CursorId cursor = CursorId::Arrow;
};

/// Null for a command that is not of that kind.
const CommandBinding* FindToolCommand(CommandId id);
const CommandBinding* FindImmediateCommand(CommandId id);

inline bool IsImmediateCommand(CommandId id) {
    return FindImmediateCommand(id) != nullptr;
}

inline bool HasCommandHandler(CommandId id) {
    return FindToolCommand(id) || FindImmediateCommand(id);
}

/// True for the few that make sense with no drawing open.
bool RunsWithoutDocument(CommandId id);

}  // namespace tavrix
