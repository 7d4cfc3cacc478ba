// Runs commands. The default tool is itself a command that waits for the pointer, so the tool loop goes from
// one command to the next for as long as the document is open.
#pragma once

#include <functional>

#include "tavcore/tool_event.h"

namespace tavrix {

/// Starts with `first`, or with the default tool for `None`, and returns when a handler asks to leave.
int RunToolLoop(CommandId first, bool optionsVariant = false);

/// False abandons the command: its dialog was cancelled, or there is no such command.
bool RunCommandOptions(CommandId id);

int RunCommandHandler(CommandId id, ToolEventRecord& event);

/// Runs a command in the middle of another's pick, and puts that one's rubber band, prompt and cursor back.
int RunImmediateCommand(CommandId id, ToolEventRecord& event);

/// New, Open and whatever else needs no drawing. Any other command is ignored.
void RunCommandWithoutDocument(CommandId id);

/// Hears of each handler as it starts, with `ToolStatus::None`, and again with its outcome.
using CommandObserver = std::function<void(CommandId, ToolStatus)>;

void SetCommandObserver(CommandObserver observer);

}  // namespace tavrix
