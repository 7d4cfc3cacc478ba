/*
 * Builds the window around the drawing, with rulers on two sides, and registers it in the document
 * state, where `current` finds it. Its methods bring rulers, palettes and fills into line with
 * that state. Changes and pick feedback do not refresh the read-out directly but start a
 * single-shot timer, so a burst of them costs one refresh.
 */
#include "shell/windows/doc_window.h"

#include <QGridLayout>

#include "shell/windows/document.h"
#include "shell/windows/draw_window.h"
#include "tavcore/command_info_window.h"
#include "tavcore/readout_window.h"
#include "tavcore/rulers.h"

namespace tavrix {

// Members are initialised in the order of their declaration, so `readout_` and `commandInfo_` have
// to stay declared ahead of `palettes_`, which is given both.
TQXDocWindow::TQXDocWindow(QWidget* parent)
    : QWidget(parent),
      drawWindow_(new TQXDrawWindow(this)),
      horizontalRuler_(new RulerWindow(Qt::Horizontal, this)),
      verticalRuler_(new RulerWindow(Qt::Vertical, this)),
      rulerCorner_(new RulerCorner(this)),
      readout_(new ReadoutWindow),
      commandInfo_(new CommandInfoWindow),
      palettes_(*this, readout_, commandInfo_),
      listener_([this](const Change&) {
          if (!readoutTimer_.isActive())
              readoutTimer_.start();
      }) {
    setAutoFillBackground(true);
    setFocusProxy(drawWindow_);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins({});
    grid->setSpacing(0);
    grid->addWidget(rulerCorner_, 0, 0);
    grid->addWidget(horizontalRuler_, 0, 1);
    grid->addWidget(verticalRuler_, 1, 0);
    grid->addWidget(drawWindow_, 1, 1);

    readoutTimer_.setSingleShot(true);
    readoutTimer_.callOnTimeout([this] { refreshReadout(); });
    DocState().documentWindow = this;
    followDocumentState();
}

TQXDocWindow::~TQXDocWindow() {
    DocState().documentWindow = nullptr;
}

TQXDocWindow* TQXDocWindow::current() {
    return static_cast<TQXDocWindow*>(DocState().documentWindow);
}

void TQXDocWindow::followDocumentState() {
    for (QWidget* part : std::initializer_list<QWidget*>{rulerCorner_, horizontalRuler_, verticalRuler_})
        part->setVisible(DocState().rulersShown);
    palettes_.followDocumentState();
    layout()->activate();
}

void TQXDocWindow::switchPaletteMode() {
    const DocumentMode mode = DocState().panelMode;
    // The new mode is recorded first. Without the early return a second call in panel mode would
    // save the fills as off and lose the user's setting.
    const DocumentMode before = std::exchange(paletteMode_, mode);
    if (mode == before)
        return;
    palettes_.showModePalette(mode);
    if (mode == DocumentMode::Panel) {
        fillsBeforePanelMode_ = DocState().showFills;
        SetShowFills(false);
    } else if (before == DocumentMode::Panel) {
        // `SetShowFills` refuses to show fills while the document is in panel mode, so this works
        // only because `panelMode` has already changed.
        SetShowFills(fillsBeforePanelMode_);
    }
}

QString TQXDocWindow::prompt() const {
    return commandInfo_->text();
}

void TQXDocWindow::showPrompt(const QString& prompt) {
    commandInfo_->setText(prompt);
}

void TQXDocWindow::showFeedback() {
    drawWindow_->showRubberBand();
    if (!readoutTimer_.isActive())
        readoutTimer_.start();
}

void TQXDocWindow::refreshReadout() {
    readout_->showFields(CurrentReadout());
    horizontalRuler_->showPointer(LivePointerPoint());
    verticalRuler_->showPointer(LivePointerPoint());
}

}  // namespace tavrix
