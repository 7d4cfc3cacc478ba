/*
 * Runs commands on the open drawing, one after another, until one leaves the loop, closes the
 * document or quits. Each turn finds the command's row, settles its options, prepares the window
 * and calls the handler, whose event then names what comes next. Immediate commands take another
 * path: they run nested inside a waiting tool and put back its state, cursor and prompt. The
 * handlers are called through one function, which tells the observer before and after.
 */
#include "shell/commands/tool_loop.h"

#include "shell/commands/dispatch.h"
#include "shell/windows/doc_window.h"
#include "shell/windows/main_frame.h"
#include "tavcore/command_table.h"
#include "tavcore/messages.h"
#include "tavcore/selection.h"
#include "tavcore/tracking.h"

namespace tavrix {
namespace {

CommandObserver observer;

void Tell(CommandId id, ToolStatus status) {
    if (observer)
        observer(id, status);
}

// The observer hears of each call twice, first with None and then with the status that the handler
// left. An immediate command run inside a tool reports its pair between the tool's two.
int Call(const CommandBinding& command, ToolEventRecord& event) {
    Tell(command.id, ToolStatus::None);
    const int result = command.handler(event);
    Tell(command.id, event.status);
    return result;
}

/// The cross of the drawing tools shows whether they snap.
void ShowToolCursor(CursorId cursor) {
    // Both crosses are accepted because a restored cursor may be either. If a nested command has
    // switched snapping, the waiting tool gets the cross for the new setting.
    const bool cross = cursor == CursorId::Cross || cursor == CursorId::SnapCross;
    SetActiveCursor(!cross ? cursor : DocState().snapOn ? CursorId::SnapCross : CursorId::Cross);
}

bool LeavesToolLoop(ToolStatus status) {
    return status == ToolStatus::Leave || status == ToolStatus::DocumentClosed || status == ToolStatus::Quit;
}

void PrepareForHandler(const CommandRowRecord& row) {
    if (!row.keepView)
        ClearSelection();
    ShowCommandPrompt(Prompt::None);
    TQXMainFrame::current().updateMenuState();
}

}  // namespace

// Needs an open document window. Returns the result of the handler that ended the loop.
int RunToolLoop(CommandId first, bool optionsVariant) {
    DocumentStateRecord& state = DocState();
    state.defaultTool = CommandId::Pick;
    ToolEventRecord event{.flags = optionsVariant ? ToolEventRecord::kOptions : 0U};
    for (CommandId next = first;;) {
        const CommandRowRecord* row = FindCommandRow(next);
        // An id without a row, such as after cancelled options, gives way to the default tool. The
        // flags are cleared so that they do not open that tool's options.
        if (!row) {
            row = FindCommandRow(state.defaultTool);
            event.flags = 0;
        }
        state.currentCommand = row->id;
        TQXDocWindow::current()->switchPaletteMode();
        TQXDocWindow::current()->palettes().pressCommand(row->id);

        // Cleared before the options are asked, so that cancelling them leads to the default tool
        // and not to the same question again.
        next = CommandId::None;
        if ((row->hasOptions || event.has(ToolEventRecord::kOptions)) && !RunCommandOptions(row->id))
            continue;
        PrepareForHandler(*row);
        // The event is shared by all turns, so a status left by the previous command must not be
        // taken for this one's.
        event.status = ToolStatus::NothingDone;
        const int result = RunCommandHandler(row->id, event);
        if (LeavesToolLoop(event.status))
            return result;

        next = event.nextCommand();
        // Repeating overrides any successor that the handler named. With the flags cleared, the
        // options are asked again only if the row itself calls for them.
        if (event.status == ToolStatus::Done && row->repeat) {
            next = row->id;
            event.flags = 0;
        }
    }
}

bool RunCommandOptions(CommandId id) {
    const CommandBinding* command = IsImmediateCommand(id) ? FindImmediateCommand(id) : FindToolCommand(id);
    // A command with a row but no handler counts as accepted; RunCommandHandler then passes on to
    // the default tool.
    if (!command)
        return FindCommandRow(id) != nullptr;
    return !command->options || command->options();
}

int RunCommandHandler(CommandId id, ToolEventRecord& event) {
    if (const CommandBinding* command = FindToolCommand(id)) {
        ShowToolCursor(command->cursor);
        return Call(*command, event);
    }
    // A handler may chain to an immediate command, which then has no pick to run in.
    if (IsImmediateCommand(id))
        return RunImmediateCommand(id, event);
    event.flags = 0;
    return event.chain(DocState().defaultTool);
}

int RunImmediateCommand(CommandId id, ToolEventRecord& event) {
    const CommandBinding* command = FindImmediateCommand(id);
    if (!command)
        return event.done();
    TQXDocWindow& window = *TQXDocWindow::current();
    const QString prompt = window.prompt();
    const CursorId cursor = ActiveCursor();
    // Popped only if the push succeeded, so that the stack of tool states stays balanced.
    const bool pushed = PushToolState(GetTrackRecord());

    window.palettes().pressCommand(id);
    ShowToolCursor(command->cursor);
    const int result = Call(*command, event);

    if (pushed)
        PopToolState(GetTrackRecord());
    ShowToolCursor(cursor);
    window.showPrompt(prompt);
    // currentCommand still names the waiting tool, because only the loop sets it, so that tool's
    // button is pressed again.
    window.palettes().pressCommand(DocState().currentCommand);
    TQXMainFrame::current().updateMenuState();
    return result;
}

void RunCommandWithoutDocument(CommandId id) {
    // New and Open have no rows in the dispatch tables, so their bindings are made here. The
    // lambdas capture nothing and so convert to plain handler pointers.
    static constexpr CommandBinding kNew{CommandId::New,
                                         [](ToolEventRecord& event) { return event.doneIf(CM_FILE_NEW()); }};
    static constexpr CommandBinding kOpen{
        CommandId::Open, [](ToolEventRecord& event) { return event.doneIf(CM_FILE_OPEN()); }};
    ToolEventRecord event;
    // An id that needs a drawing is ignored without a message.
    if (id == CommandId::New || id == CommandId::Open)
        Call(id == CommandId::New ? kNew : kOpen, event);
    else if (RunsWithoutDocument(id))
        Call(IsImmediateCommand(id) ? *FindImmediateCommand(id) : *FindToolCommand(id), event);
}

void SetCommandObserver(CommandObserver newObserver) {
    observer = std::move(newObserver);
}

}  // namespace tavrix
