/*
 * Shows the manual's Markdown pages in a single window, made on first use and reused until it is
 * closed. ShowHelp() finds it through a QPointer, which turns null when the closed window deletes
 * itself. Each change of page runs Loosen() again, because the spacing belongs to the loaded
 * document and is lost with it.
 */
#include "platform/help_viewer.h"

#include <algorithm>

#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextTable>
#include <QToolBar>
#include <QVBoxLayout>

namespace tavrix {
namespace {

constexpr QSize kWindowSize(720, 640);
constexpr int kPageMargin = 18;
/// Space round headings and tables, in pixels.
constexpr int kSpaceAboveHeading = 16;
constexpr int kSpaceBelowHeading = 6;
constexpr int kCellPadding = 4;
constexpr int kSpaceBelowTable = 8;
/// Room left on the screen round the window for its title bar and frame, in pixels.
constexpr int kFrameRoom = 48;

QUrl PageUrl(std::string_view page) {
    // The page "index" becomes qrc:/manual/index.md; QTextBrowser tells by the suffix that the
    // text is Markdown.
    return QUrl("qrc:/manual/" + QString::fromUtf8(page) + ".md");
}

/// Markdown comes with headings and tables set too tight to read.
void Loosen(QTextDocument& page) {
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
        // Ordinary paragraphs have heading level 0 and keep their format. A heading that opens the
        // page gets no space above, as the document margin already sets it off.
        if (QTextBlockFormat format = block.blockFormat(); format.headingLevel() > 0) {
            format.setTopMargin(block == page.begin() ? 0 : kSpaceAboveHeading);
            format.setBottomMargin(kSpaceBelowHeading);
            QTextCursor(block).setBlockFormat(format);
        }
    }
    for (QTextFrame* frame : page.rootFrame()->childFrames()) {
        // The root frame's children can be frames of other kinds, for which the cast gives null.
        if (auto* table = qobject_cast<QTextTable*>(frame)) {
            QTextTableFormat format = table->format();
            format.setBorder(1);
            format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            format.setBorderBrush(Qt::lightGray);
            format.setCellSpacing(-1);  // Neighbours share one line.
            format.setCellPadding(kCellPadding);
            format.setBottomMargin(kSpaceBelowTable);
            table->setFormat(format);
        }
    }
}

/// Over the middle of its owner and wholly on the owner's screen: a window manager left to itself may put
/// the window where its lower part cannot be seen.
void PlaceOver(QWidget& window, const QWidget* owner) {
    const QScreen* screen = owner ? owner->screen() : window.screen();
    // Only the right and bottom edges move in, because move() places the frame's corner while
    // resize() leaves the frame out of the size. An available area of 1920 by 1080 leaves 1872 by
    // 1032 for the window.
    const QRect room = screen->availableGeometry().adjusted(0, 0, -kFrameRoom, -kFrameRoom);
    window.resize(window.size().boundedTo(room.size()));
    QRect placed({}, window.size());
    placed.moveCenter(owner && owner->isVisible() ? owner->frameGeometry().center() : room.center());
    placed.moveLeft(std::clamp(placed.left(), room.left(), room.right() - placed.width()));
    placed.moveTop(std::clamp(placed.top(), room.top(), room.bottom() - placed.height()));
    window.move(placed.topLeft());
}

class HelpWindow : public QWidget {
public:
    explicit HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
        setAttribute(Qt::WA_DeleteOnClose);
        // Without this, an open help window would keep the program running after its last main
        // window is closed.
        setAttribute(Qt::WA_QuitOnClose, false);
        setWindowTitle("Tavrix Help");
        resize(kWindowSize);

        browser_->document()->setDocumentMargin(kPageMargin);
        browser_->setFrameShape(QFrame::NoFrame);
        connect(browser_, &QTextBrowser::sourceChanged, this, [this] { Loosen(*browser_->document()); });

        auto* bar = new QToolBar;
        bar->addAction("Contents", this, [this] { showPage(kHelpContentsPage); });
        QAction* back = bar->addAction("Back", QKeySequence::Back, browser_, &QTextBrowser::backward);
        QAction* forward = bar->addAction("Forward", QKeySequence::Forward, browser_, &QTextBrowser::forward);
        // There is no history yet; the two signals connected below switch the actions as it grows
        // and shrinks.
        back->setEnabled(false);
        forward->setEnabled(false);
        connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
        connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
        new QShortcut(QKeySequence::Cancel, this, this, &QWidget::close);

        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins({});
        layout->setSpacing(0);
        layout->addWidget(bar);
        layout->addWidget(browser_);
    }

    void showPage(std::string_view page) { browser_->setSource(PageUrl(page)); }

private:
    // Made without a parent: the layout in the constructor hands it to the window, which then
    // deletes it.
    QTextBrowser* browser_ = new QTextBrowser;
};

}  // namespace

void ShowHelp(QWidget* owner, std::string_view page) {
    static QPointer<HelpWindow> window;
    if (!window) {
        window = new HelpWindow(owner);
        // Done only for a new window, so one that the user has moved stays where it is. A later
        // call with another owner does not change the owner either.
        PlaceOver(*window, owner);
    }
    window->showPage(page);
    // Clears the minimized bit alone, so that a maximized window comes back maximized; show() by
    // itself would leave a minimized one minimized.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace tavrix
