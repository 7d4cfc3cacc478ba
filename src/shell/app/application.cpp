/*
 * Starts the program, feeds commands to whatever can run them, and saves the settings at the end.
 * The constructor registers the command callbacks and loads the settings before it creates the
 * frame. The message loop then hands each posted command to the tool loop while a document window
 * exists, and otherwise to the commands that need none. Requests to open or to quit are kept in
 * the shared application state, where the loop looks for them on each turn.
 */
#include "shell/app/application.h"

#include <QApplication>

#include "platform/profile.h"
#include "shell/commands/dispatch.h"
#include "shell/commands/tool_loop.h"
#include "shell/windows/doc_window.h"
#include "shell/windows/document.h"
#include "shell/windows/main_frame.h"
#include "tavcore/config.h"
#include "tavcore/fonts.h"
#include "tavcore/messages.h"
#include "tavcore/pick_input.h"
#include "tavcore/preferences.h"

namespace tavrix {
namespace {

// The kerning file is tried only once the text engine has started. Either failure is only
// reported, and the program goes on.
void InitTextSupport() {
    if (!InitTextEngine())
        ShowMessageById(Message::NoTextSupport);
    else if (!SetKerningDataFile(DefaultKerningDataFile()))
        ShowMessage(Severity::Warning,
                    "The kerning data file is damaged, so texts are set with their fonts' own kerning:\n" +
                        DefaultKerningDataFile().string());
}

void ShowFeedback() {
    if (TQXDocWindow* document = TQXDocWindow::current())
        document->showFeedback();
}

/// Carries out the new-drawing dialog's Open and Automatic Layout buttons.
void RunOpenRequest() {
    AppStateRecord& app = AppState();
    // The request is taken out before Open runs, so the message loop does not carry it out twice;
    // the copy stays readable for as long as the command runs.
    app.openRequestRunning = std::exchange(app.openRequest, OpenRequest::None);
    RunCommandWithoutDocument(CommandId::Open);
    app.openRequestRunning = OpenRequest::None;
}

}  // namespace

TQXApplication::TQXApplication() {
    QApplication::setApplicationName("Tavrix");
    QGuiApplication::setDesktopFileName("tavrix");
    // The end of messageLoop decides when the program is over, not the closing of the last window.
    QApplication::setQuitOnLastWindowClosed(false);
    RegisterCommandCallbacks({RunCommandOptions, IsImmediateCommand, RunImmediateCommand, ShowFeedback});
    // What is missing or damaged keeps its default.
    LoadConfigFile();
    LoadPreferences();
    frame_ = std::make_unique<TQXMainFrame>();
    frame_->show();
    InitTextSupport();
}

TQXApplication::~TQXApplication() {
    // Told while the frame still shows; the files that could not be written are left as they were.
    const FileWritten placement = frame_->savePlacement();
    const FileWritten preferences = SavePreferences();
    // If the preferences were written, the placement must be what failed, so its error is quoted;
    // if both failed, the preferences' error is.
    if (!placement || !preferences)
        ShowMessage(
            Severity::Warning,
            CannotWriteText(Profile::ofUser().path().string(), preferences ? placement : preferences) +
                " The preferences and the places of the windows are kept as they were before.");
    if (const FileWritten config = SaveConfigFile(); !config)
        ShowMessage(Severity::Warning,
                    CannotWriteText(GetConfigFilePath().string(), config) +
                        " The devices and settings chosen since the program started are not kept.");
    // The frame goes while the callbacks are still registered, so a call made during its
    // destruction still finds them.
    frame_.reset();
    RegisterCommandCallbacks({});
    DiscardInput();
}

int TQXApplication::messageLoop(const std::filesystem::path& drawing) {
    AppStateRecord& app = AppState();
    app.openRequest = app.openRequestRunning = OpenRequest::None;
    if (drawing.empty())
        RunCommandWithoutDocument(CommandId::New);
    else
        OpenDocWindow(drawing, OpenType::Open, FileType::Native);

    // A request to quit is not enough: the loop goes on until the open drawing has closed too.
    while (!app.quitRequest || HasDocWindow()) {
        frame_->updateMenuState();
        if (app.openRequest != OpenRequest::None && !HasDocWindow()) {
            RunOpenRequest();
            continue;
        }
        PostedCommand command = TakePendingCommand();
        if (command.id == CommandId::Exit) {
            // Close clears this again if the user keeps the drawing open.
            app.quitRequest = true;
            // With no drawing open, Close is not among the commands that can run, so nothing
            // happens and the loop condition ends the program.
            command = {CommandId::Close};
        }
        // An open drawing enters the tool loop even when no command is pending, because that loop
        // falls back on the default tool for an id without a command row.
        if (HasDocWindow())
            RunToolLoop(command.id, command.optionsVariant);
        else if (command.id != CommandId::None)
            RunCommandWithoutDocument(command.id);
        else
            WaitForEvents();
    }
    return 0;
}

}  // namespace tavrix
