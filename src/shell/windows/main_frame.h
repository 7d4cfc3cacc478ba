// The program's frame: the menu bar, and the place of the one document. It keeps its own placement in the
// profile. Whatever is chosen in it, closing included, only becomes the pending command.
#pragma once

#include <memory>

#include <QMainWindow>

#include "platform/files.h"
#include "shell/windows/menus.h"

namespace tavrix {

class TQXDocWindow;

class TQXMainFrame final : public QMainWindow {
public:
    TQXMainFrame();
    ~TQXMainFrame() override;

    /// There is one for as long as the application runs.
    static TQXMainFrame& current();

    /// What choosing a menu item does.
    static void routeCommand(int menuId, bool optionsVariant);

    void showDocument(std::unique_ptr<TQXDocWindow> document);
    void closeDocument();

    /// Brings the menus and the caption up to date.
    void updateMenuState();

    /// For when the program has been started again.
    void wake();

    [[nodiscard]] FileWritten savePlacement() const;

    /// Puts the frame where a first start puts it, with the whole width of the screen. A maximised frame
    /// already has it.
    void fillScreen();

private:
    QSize firstSize() const;
    void restorePlacement();
    void showBackdrop();
    void closeEvent(QCloseEvent* event) override;

    Menus menus_;
};

/// The frame's New and Open. False when no document has come of it.
bool CM_FILE_NEW();
bool CM_FILE_OPEN();

}  // namespace tavrix
