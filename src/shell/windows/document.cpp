/*
 * Opens, resets, sets up and closes the single document, keeping its state, its window and the
 * main frame in step. `OpenDocWindow` creates the window first and then loads into it, and a
 * failed load is undone by `CloseDocWindow`.
 */
#include "shell/windows/document.h"

#include "shell/commands/view_commands.h"
#include "shell/files/open_drawing.h"
#include "shell/windows/doc_window.h"
#include "shell/windows/main_frame.h"
#include "tavcore/standard_dialogs.h"
#include "tavcore/view.h"

namespace tavrix {
namespace {

bool SetupDrawing(OpenType type, FileType fileType) {
    ResetDrawing(ReadsNativeFile(type, fileType) ? StartColors::None : StartColors::Default);
    if (!OpenByType(type, fileType))
        return false;
    TQXDocWindow::current()->palettes().refitColorBar();
    return true;
}

}  // namespace

bool OpenDocWindow(const std::filesystem::path& fileName, OpenType type, FileType fileType) {
    DocState().fileName = fileName;
    // The windows are built over an empty drawing, never over what the last document left behind.
    StartDocument();
    // The window registers itself on construction, and `SetupDrawing` reaches it through
    // `current`, so it has to exist before the load.
    TQXMainFrame::current().showDocument(std::make_unique<TQXDocWindow>(nullptr));
    if (SetupDrawing(type, fileType))
        return true;
    CloseDocWindow();
    return false;
}

void ResetDrawing(StartColors colors) {
    // `switchPaletteMode` reads the mode from the document state, so it is set first. Coming from
    // panel mode, this also restores the fills.
    DocState().panelMode = DocumentMode::Draw;
    TQXDocWindow::current()->switchPaletteMode();
    StartDocument(colors);
    InitDrawingView();
    TQXDocWindow::current()->followDocumentState();
    TQXMainFrame::current().updateMenuState();
}

void CloseDocWindow() {
    TQXMainFrame::current().closeDocument();
    StartDocument();
    DocState().fileName.clear();
    DocState().menuCommandId = 0;
}

void InitDrawingView() {
    ZoomToWindow(GetViewRecord(), PageBox());
    SaveView();
}

bool SetupNewDrawing(DrawingSizeFor purpose) {
    PageSettings page{PageBox().width(), PageBox().height(), SubstrateColor()};
    const NewDrawingChoice choice = RunNewDrawingDialog(page, purpose == DrawingSizeFor::OpenDrawing);
    // The request is left in the application state for the caller, since false alone does not tell
    // a cancel from a wish to open a file. The page itself is untouched until Ok.
    AppState().openRequest = choice == NewDrawingChoice::Open              ? OpenRequest::Open
                             : choice == NewDrawingChoice::AutomaticLayout ? OpenRequest::AutomaticLayout
                                                                           : OpenRequest::None;
    if (choice != NewDrawingChoice::Ok)
        return false;
    SetPageBox({0, 0, page.width, page.height});
    SetSubstrateColor(page.substrate);
    InitDrawingView();
    RedrawDrawing();
    TQXDocWindow::current()->palettes().refitColorBar();
    return true;
}

void SetShowFills(bool show) {
    // `show` is only a wish: suppressed fills or panel mode turn it into false.
    DocState().showFills = show && !DocState().fillsSuppressed && DocState().panelMode != DocumentMode::Panel;
    if (TQXDocWindow* window = TQXDocWindow::current())
        window->followDocumentState();
    RedrawDrawing();
}

}  // namespace tavrix
