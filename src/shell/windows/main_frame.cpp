/*
 * Runs the program's main window, whose central widget is either a document window or a plain
 * backdrop, and turns menu choices into posted commands. `showDocument` and `closeDocument` swap
 * the central widget, which the frame owns. The caption is recomputed by `updateMenuState`, not
 * watched, so a new file name or modified mark shows only after that call. `savePlacement` writes
 * the profile keys that `restorePlacement` reads when the next frame is constructed.
 */
#include "shell/windows/main_frame.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QLayout>
#include <QScreen>

#include "platform/profile.h"
#include "shell/files/file_dialogs.h"
#include "shell/palettes/palette_places.h"
#include "shell/windows/doc_window.h"
#include "shell/windows/document.h"
#include "tavcore/config.h"
#include "tavcore/icons.h"
#include "tavcore/pending_command.h"

namespace tavrix {
namespace {

constexpr QSize kSmallestFrame(480, 360);
/// What the first frame leaves of the screen's height, for its caption and a row of icons.
constexpr int kScreenHeightLeftFree = 72;

enum class Reopen { Normal, Maximized, Minimized };

/// The menu ids that all stand for one command, which finds the id itself in the document state.
struct RoutedRange {
    int first;
    int last;
    CommandId command;
};

// No handler answers to these two, so they end in the default tool.
constexpr CommandId kFontChoice{1500};
constexpr CommandId kStyleChoice{1510};

constexpr std::array kRoutedRanges{
    RoutedRange{4096, 8191, kFontChoice},
    RoutedRange{8192, 8447, kStyleChoice},
    RoutedRange{8448, 8703, CommandId::PlotMacro},
};

}  // namespace

TQXMainFrame::TQXMainFrame()
    : menus_(*this, [](CommandId id) {
          routeCommand(static_cast<int>(id), QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier));
      }) {
    setObjectName("Tavrix");
    setWindowIcon(NamedIcon("tavrix"));
    setMinimumSize(kSmallestFrame);
    AppState().frameWindow = this;
    AppState().quitRequest = false;
    // Whether Paste is enabled depends on the clipboard, which other programs change too.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] { updateMenuState(); });
    showBackdrop();
    restorePlacement();
    updateMenuState();
}

TQXMainFrame::~TQXMainFrame() {
    // Deleted here, while `menus_` and `AppState().frameWindow` still exist. Left to the QWidget
    // base, it would go after both.
    delete takeCentralWidget();
    AppState().frameWindow = nullptr;
}

TQXMainFrame& TQXMainFrame::current() {
    // Valid only from the constructor to the destructor, which set and clear this pointer.
    return *static_cast<TQXMainFrame*>(AppState().frameWindow);
}

void TQXMainFrame::routeCommand(int menuId, bool optionsVariant) {
    for (const RoutedRange& range : kRoutedRanges) {
        if (range.first <= menuId && menuId <= range.last) {
            // Item 8200 falls in the second range, so 8200 is kept here and command 1510 is
            // posted. The id has to be stored, because the command alone does not tell which item
            // was chosen.
            DocState().menuCommandId = menuId;
            return PostCommand(range.command, optionsVariant);
        }
    }
    if (menuId > 0)
        PostCommand(static_cast<CommandId>(menuId), optionsVariant);
}

void TQXMainFrame::showDocument(std::unique_ptr<TQXDocWindow> document) {
    // `setCentralWidget` would put off the old widget's deletion to the event loop, so it is
    // destroyed here at once.
    delete takeCentralWidget();
    setCentralWidget(document.release());
    centralWidget()->show();
    centralWidget()->setFocus();
    // The view needs its size before the drawing is fitted into it.
    layout()->activate();
}

void TQXMainFrame::closeDocument() {
    delete takeCentralWidget();
    showBackdrop();
    updateMenuState();
}

void TQXMainFrame::showBackdrop() {
    auto* backdrop = new QWidget;
    backdrop->setBackgroundRole(QPalette::Dark);
    backdrop->setAutoFillBackground(true);
    setCentralWidget(backdrop);
}

void TQXMainFrame::updateMenuState() {
    menus_.refresh();
    const QString name = QFile::decodeName(DocState().fileName.filename().c_str());
    setWindowTitle(HasDocWindow() ? "Tavrix - [" + name + (DocState().modified ? "*]" : "]")
                                  : QString("Tavrix"));
}

void TQXMainFrame::wake() {
    // Clears the minimised bit alone, so a maximised frame comes back maximised.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

QSize TQXMainFrame::firstSize() const {
    return screen()->size().shrunkBy({0, 0, 0, kScreenHeightLeftFree});
}

void TQXMainFrame::fillScreen() {
    if (isMaximized() || isFullScreen())
        return;
    setWindowState(Qt::WindowNoState);
    resize(firstSize());
    move(screen()->geometry().topLeft());
    // The palettes take their places from the document window's new size.
    layout()->activate();
}

void TQXMainFrame::restorePlacement() {
    const Profile profile = Profile::ofUser();
    const QRect desktop = screen()->virtualGeometry();
    const QSize first = firstSize();
    // Any number but 1 and 2 acts as Normal.
    const auto reopen = static_cast<Reopen>(profile.integer(kPlacesSection, "Reopen", 0));
    const int width =
        reopen == Reopen::Minimized ? first.width() : profile.integer(kPlacesSection, "cx", first.width());
    // A frame saved on a larger screen, or at a smaller scale, keeps room for its caption on this one.
    const QSize room = desktop.size().shrunkBy({0, 0, 0, kScreenHeightLeftFree});
    // The minimum is applied last and so wins on a desktop smaller than it.
    resize(QSize(width, profile.integer(kPlacesSection, "cy", first.height()))
               .boundedTo(room)
               .expandedTo(kSmallestFrame));

    // A place on a screen that has since been unplugged is no use.
    const QPoint place(profile.integer(kPlacesSection, "x", 0), profile.integer(kPlacesSection, "y", 0));
    // This needs the size just set. With a desktop of 1920 by 1080 at the origin and a frame 800
    // wide, x may run from -400 to 1679 and y from 0 to 899, which keeps part of the frame in
    // sight.
    const QRect reachable =
        desktop.adjusted(-size().width() / 2, 0, -kSmallestFrame.width() / 2, -kSmallestFrame.height() / 2);
    if (reopen != Reopen::Minimized && reachable.contains(place))
        move(place);
    // Set after the size and place, which then remain as the normal geometry to return to.
    if (reopen == Reopen::Maximized)
        setWindowState(Qt::WindowMaximized);
}

FileWritten TQXMainFrame::savePlacement() const {
    const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    // `move` counts the window decoration and the normal geometry does not, so the difference is
    // taken off. With a border of 8 and a caption of 31, a normal corner of (108, 131) is saved as
    // (100, 100).
    const QPoint place = normal.topLeft() - (geometry().topLeft() - pos());
    const Reopen reopen = isMinimized()   ? Reopen::Minimized
                          : isMaximized() ? Reopen::Maximized
                                          : Reopen::Normal;
    Profile profile = Profile::ofUser();
    profile.set(kPlacesSection, "x", place.x());
    profile.set(kPlacesSection, "y", place.y());
    profile.set(kPlacesSection, "cx", normal.width());
    profile.set(kPlacesSection, "cy", normal.height());
    profile.set(kPlacesSection, "Reopen", static_cast<int>(reopen));
    return profile.save();
}

void TQXMainFrame::closeEvent(QCloseEvent* event) {
    // An accepted event would let Qt close the window before the Exit command has run.
    event->ignore();
    PostCommand(CommandId::Exit);
}

bool CM_FILE_NEW() {
    DocState().gLEPreviewFlag = false;
    return OpenDocWindow("Untitled.ZR", OpenType::New, FileType::Native);
}

bool CM_FILE_OPEN() {
    int& lastType = GetConfigRecord().lastOpenType;
    const std::optional<FileToRead> file = RunOpenDialog(static_cast<FileType>(lastType));
    if (!file)
        return false;
    // Remembered even if the opening then fails, as the type the next dialog starts with.
    // `SaveConfigFile` writes it to disk.
    lastType = static_cast<int>(file->type);
    const bool autoLayout = AppState().openRequestRunning == OpenRequest::AutomaticLayout;
    return OpenDocWindow(file->path, autoLayout ? OpenType::AutomaticLayout : OpenType::Open, file->type);
}

}  // namespace tavrix
