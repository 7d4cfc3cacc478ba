/*
 * Carries out the commands for palettes, preferences and help. The palette commands flip a flag in
 * the document state and then have the document window follow it, so they need an open drawing;
 * the dialogs and help pages here do not use a document window.
 */
#include "shell/commands/frame_commands.h"

#include "platform/help_viewer.h"
#include "shell/windows/doc_window.h"
#include "shell/windows/main_frame.h"
#include "tavcore/preferences.h"
#include "tavcore/standard_dialogs.h"
#include "tavcore/trace.h"

namespace tavrix {
namespace {

// Takes the flag by reference so that one function serves each bar and palette. The flag must
// change before the window is told to follow the state, or the window would follow the old value.
int ToggleWindows(ToolEventRecord& event, bool& flag) {
    flag = !flag;
    TQXDocWindow::current()->followDocumentState();
    return event.done();
}

}  // namespace

bool OPT_ProgramSetup() {
    DebugPrintf("OPT_ProgramSetup");
    return true;
}

int HF_ProgramSetup(ToolEventRecord& event) {
    DebugPrintf("HF_ProgramSetup");
    return event.nothingDone();
}

int HF_Preference(ToolEventRecord& event) {
    RunPreferencesDialog();
    return event.done();
}

int CM_SHOW_RULERS(ToolEventRecord& event) {
    return ToggleWindows(event, DocState().rulersShown);
}

int CM_OBJECT_INFO(ToolEventRecord& event) {
    return ToggleWindows(event, DocState().readoutVisible);
}

int CM_TOOL_INFO(ToolEventRecord& event) {
    return ToggleWindows(event, DocState().commandInfoVisible);
}

int CM_COLOR_BAR(ToolEventRecord& event) {
    return ToggleWindows(event, DocState().colorBarVisible);
}

int CM_VIEW_TOOLS(ToolEventRecord& event) {
    return ToggleWindows(event, DocState().viewPaletteVisible);
}

int CM_DOCK_PALETTES(ToolEventRecord& event) {
    return ToggleWindows(event, DocState().palettesDocked);
}

int CM_AUTO_LAYOUT(ToolEventRecord& event) {
    // The frame is enlarged first; in the other order the palettes would be arranged for its old
    // size.
    TQXMainFrame::current().fillScreen();
    TQXDocWindow::current()->palettes().autoLayout();
    return event.done();
}

int HF_HelpHelp(ToolEventRecord& event) {
    // Help is given the frame window rather than a document window, so it can also open when there
    // is no drawing.
    ShowHelp(AppState().frameWindow, kUsingHelpPage);
    return event.done();
}

int HF_OmbrixHelp(ToolEventRecord& event) {
    ShowHelp(AppState().frameWindow, kHelpContentsPage);
    return event.done();
}

int HF_CmdHelp(ToolEventRecord& event) {
    return event.abandoned();
}

int CM_ABOUT(ToolEventRecord& event) {
    RunAboutDialog();
    return event.done();
}

}  // namespace tavrix
