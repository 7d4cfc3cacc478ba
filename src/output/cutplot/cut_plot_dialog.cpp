/*
 * Runs the cutting dialog around `state_`: edits are read into it, the layout is measured again,
 * and `showState` writes the result back to the controls. Cutting, polling the size and moving the
 * head run inside `withCutter`, which blocks the event handler until the exchange ends. Events are
 * still processed at each progress report, so slots can be entered meanwhile; `busy_` tells them
 * to ask for a stop or do nothing. `waiting_` is separate and governs what the dialog shows. While
 * `interactive_` is set the port stays open and the head follows changes of offset or rotation.
 */
#include "output/cutplot/cut_plot_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>

#include "editing/panels/panel_layout.h"
#include "editing/plot/port_session.h"
#include "output/cutplot/cut_preview.h"
#include "shell/palettes/dialog_color_bar.h"
#include "tavcore/icons.h"
#include "tavcore/maths.h"
#include "tavcore/selection.h"

namespace tavrix {
namespace {

constexpr int kPlotIconFrames = 6;
constexpr int kPlotIconSide = 32;

QString LengthText(double inches) {
    return QString::fromStdString(FormatLengthWithUnit(inches));
}

bool ParkHead(Point onMedia) {
    return MovePlotHeadTo(onMedia) && FlushPlotOutput();
}

}  // namespace

/// Shows the progress of an exchange with the cutter in the dialog itself, whose Stop button must stay alive.
class TQXCutPlotDialog::Progress final : public UserInterface {
public:
    Progress(TQXCutPlotDialog& dialog, UserInterface& outer) : dialog_(dialog), outer_(outer) {}

    void showMessage(Severity severity, std::string_view text) override {
        outer_.showMessage(severity, text);
    }
    Answer ask(std::string_view question, Buttons buttons) override { return outer_.ask(question, buttons); }
    Answer askWithStopSign(std::string_view question, Buttons buttons) override {
        return outer_.askWithStopSign(question, buttons);
    }

    bool showProgress(std::string_view activity) override {
        // Switched on at the first report only, because `showWaiting` also sets the icon back to
        // frame 0 and would restart the animation each time.
        if (!dialog_.waiting_)
            dialog_.showWaiting(true);
        if (activity != LoadMessageText(Text::Plotting))
            dialog_.topText_->setText(QString::fromUtf8(activity));
        else
            dialog_.topText_->setText(QString::fromStdString(LoadMessageText(Text::CutPlotRunning)));
        // The exchange occupies the event loop's thread, so without this call a click on Stop
        // would not arrive until it was over.
        QApplication::processEvents();
        return false;  // Stop makes its request to the plotter.
    }

private:
    TQXCutPlotDialog& dialog_;
    UserInterface& outer_;
};

// Cut and Stop are the same button. During an exchange a click lands here again, from within
// `showProgress`, and asks for an abort instead of starting a second job. The edits are read
// before `withCutter` sets `busy_`, as `readEdits` does nothing after that.
void TQXCutPlotDialog::accept() {
    if (busy_)
        return SetPlotAbortRequest(true);
    readEdits();
    withCutter([this] {
        showWaiting(true);
        // The live port is closed before plotting, so the mode ends here whether or not the job
        // succeeds.
        interactive_ = false;
        if (ClosePlotterPort(PortClosing::Drain))
            state_.plotPanels();
        else
            ReportPlotFailure(false);
    });
}

// During an exchange this asks for a stop and leaves the dialog open, since the exchange further
// up the stack still uses it. Otherwise the head is parked and the port closed before the settings
// are stored.
void TQXCutPlotDialog::reject() {
    if (busy_)
        return SetPlotAbortRequest(true);
    readEdits();
    leaveInteractive();
    state_.storeSettings();
    QDialog::reject();
}

void TQXCutPlotDialog::showState() {
    const PlotJob& job = state_.job;
    const PlacedStrip* current = state_.currentTile();
    const ShownStrip strip = current ? state_.layout().strips[current->strip] : ShownStrip();
    pageHeight_->setText(LengthText(strip.pageHeight));
    pageLength_->setText(LengthText(strip.pageLength));
    mediaHeight_->setText(LengthText(state_.usableMedia().y));
    mediaLength_->setText(LengthText(state_.usableMedia().x));
    stripCount_->setText(QString::number(state_.stripsShown()));
    colorName_->setText(state_.allColors() ? "All" : QString::fromStdString(state_.currentColor().name));

    const auto device = std::ranges::find(devices_, job.device.name, &PlotDeviceRecord::name);
    deviceList_->setCurrentIndex(static_cast<int>(device - devices_.begin()));
    // The first entry stands for the device's own size and follows the current device. It is
    // refreshed before the search, so it wins over a later entry of equal size.
    sizes_.front().mediaHeight = job.device.mediaHeight;
    sizes_.front().mediaLength = job.device.mediaLength;
    const auto size = std::ranges::find_if(sizes_, [&](const MediaSize& size) {
        return IsSamePoint({size.mediaLength, size.mediaHeight},
                           {job.setup.media.width(), job.setup.media.height()});
    });
    sizeList_->setCurrentIndex(static_cast<int>(size - sizes_.begin()));

    offsetX_->setValue(state_.offset.x);
    offsetY_->setValue(state_.offset.y);
    offsetY_->setEnabled(!job.centred());
    copies_->setValue(state_.copies);
    copies_->setEnabled(state_.autoPanels() || SelectionCount() == 1);
    if (job.mode == PlotMode::Fill) {
        fillAngle_->setValue(job.setup.fillAngle);
        penSize_->setValue(job.setup.penSize);
    }
    mirrorButton_->setChecked(state_.mirror);
    rotateButton_->setChecked(state_.rotate);
    interactiveBox_->setChecked(interactive_);
    colorBar_->setEnabled(!state_.allColors());
    colorBar_->update();

    pollSizeButton_->setEnabled(!waiting_ && job.device.canPollSize());
    showMeButton_->setEnabled(!waiting_ && interactive_);
    doneButton_->setEnabled(!waiting_);
    // Stays enabled while waiting, when it serves as the Stop button.
    cutButton_->setEnabled(waiting_ || state_.anySelectedTile());
    preview_->refresh();
}

void TQXCutPlotDialog::tick() {
    if (waiting_) {
        plotIconFrame_ = (plotIconFrame_ + 1) % kPlotIconFrames;
        plotIcon_->setPixmap(NamedIcon("plot-" + std::to_string(plotIconFrame_)).pixmap(kPlotIconSide));
    } else {
        // Scrolls the hint by one character: "abcd" at position 1 shows as "bcda".
        marqueePos_ = (marqueePos_ + 1) % hint_.size();
        topText_->setText(hint_.mid(marqueePos_) + hint_.left(marqueePos_));
    }
}

void TQXCutPlotDialog::readEdits() {
    // An edit also finishes when it is disabled for a job that has begun.
    if (busy_)
        return;
    const Point before = std::exchange(state_.offset, {offsetX_->value(), offsetY_->value()});
    state_.copies = static_cast<int>(copies_->value());
    if (state_.job.mode == PlotMode::Fill) {
        state_.job.setup.fillAngle = fillAngle_->value();
        state_.job.setup.penSize = penSize_->value();
    }
    state_.measureLayout();
    showState();
    // The head moves only for a changed offset, so an edit of the copies alone leaves it where it
    // is.
    if (state_.offset != before)
        parkAtJob();
}

// The live session is ended while `state_` still names the old device. The choice is tried on a
// copy of the setup, and if it is turned down `showState` sets the list back to the device in use.
void TQXCutPlotDialog::deviceChosen(int index) {
    leaveInteractive();
    PanelSetupRecord setup = state_.job.setup;
    SelectPlotDevice(setup, devices_[index]);
    if (changeMedia(setup, false))
        state_.job.device = devices_[index];
    showState();
}

void TQXCutPlotDialog::customSizeChosen(int index) {
    leaveInteractive();
    PanelSetupRecord setup = state_.job.setup;
    setup.setMediaSize(sizes_[index].mediaLength, sizes_[index].mediaHeight);
    changeMedia(setup, false);
    showState();
}

// Returns false with `state_` unchanged if the media is unusable or the user declines. A job that
// does not fit brings a question, except with automatic panels. A polled size is what the cutter
// reports, so it is accepted with just a warning.
bool TQXCutPlotDialog::changeMedia(const PanelSetupRecord& setup, bool polled) {
    const auto userAgrees = [&](bool fits) {
        if (!fits && polled)
            ShowMessage(Severity::Warning, LoadMessageText(Text::DoesNotFitMedia));
        return fits || polled || state_.autoPanels() || AskOkCancelById(Text::DoesNotFitDevice);
    };
    if (!CheckUsableMedia(setup) || !userAgrees(state_.fitsMedia(setup)))
        return false;
    state_.changeMedia(setup);
    return true;
}

void TQXCutPlotDialog::pollSize() {
    leaveInteractive();
    std::optional<Box> media;
    withCutter([&] {
        media = PollMediaSize(state_.job.device);
        if (!media)
            ReportPlotFailure(false);
    });
    // The controls need no refresh here, as `withCutter` has already done it through
    // `showWaiting`.
    if (!media)
        return;
    PanelSetupRecord setup = state_.job.setup;
    setup.media = *media;
    if (changeMedia(setup, true)) {
        // Kept with the device too, so that the first entry of the size list shows the polled
        // size.
        state_.job.device.mediaHeight = media->height();
        state_.job.device.mediaLength = media->width();
    }
    showState();
}

void TQXCutPlotDialog::toggleRotation() {
    // Rotation can be turned off at any time, but turned on only where the state allows it.
    if (state_.rotate || state_.canRotate()) {
        state_.rotate = !state_.rotate;
        state_.measureLayout();
        parkAtJob();
    } else {
        ShowMessage(Severity::Warning, LoadMessageText(Text::CannotRotate));
    }
    showState();
}

void TQXCutPlotDialog::enterInteractive() {
    interactive_ = OpenPlotterPortLive(state_.job.device);
    if (!interactive_)
        ShowErrorById(Error::CannotOpenPort, PlotFailure());
    parkAtJob();
    interactiveBox_->setEnabled(interactive_);
}

// Does nothing outside interactive mode. If the head cannot be parked, the draining close is
// skipped and `moveHead` discards the port instead.
void TQXCutPlotDialog::leaveInteractive() {
    moveHead([this] {
        return ParkHead(state_.job.setup.media.bottomLeft()) && ClosePlotterPort(PortClosing::Drain);
    });
    interactive_ = false;
}

void TQXCutPlotDialog::parkAtJob() {
    // The offset counts from the media's lower left corner: with that corner at (0, 0), an offset
    // of (1, 2) puts the head at (1, 2).
    moveHead([this] { return ParkHead(state_.job.setup.media.bottomLeft() + state_.offset); });
}

void TQXCutPlotDialog::showMe() {
    if (state_.layout().strips.empty())
        return;
    const Box tile = state_.layout().strips.front().tiles.front().boxInStrip();
    moveHead([&] { return ShowJobOnPlotter({tile.width(), tile.height()}); });
}

// Runs `move` in interactive mode only. A failed move ends the mode and discards pending output,
// so later calls do nothing until the port is opened again.
void TQXCutPlotDialog::moveHead(const std::function<bool()>& move) {
    if (!interactive_)
        return;
    withCutter([&] {
        if (move())
            return;
        interactive_ = false;
        ClosePlotterPort(PortClosing::Discard);
        ReportPlotFailure(false);
    });
}

// Must not be nested: the inner call would clear `busy_` while the outer exchange was still
// running.
void TQXCutPlotDialog::withCutter(const std::function<void()>& exchange) {
    busy_ = true;
    {
        const Progress progress(*this, UserInterface::current());
        exchange();
    }
    // Clears a Stop that was pressed during this exchange, so that it does not cancel the next
    // one.
    SetPlotAbortRequest(false);
    // `busy_` is still set here, because refreshing the controls can set off edit handlers, which
    // must not read half-updated values.
    showWaiting(false);
    busy_ = false;
}

void TQXCutPlotDialog::showWaiting(bool waiting) {
    waiting_ = waiting;
    controls_->setEnabled(!waiting);
    settings_->setEnabled(!waiting);
    cutButton_->setText(
        QString::fromStdString(LoadMessageText(waiting ? Text::StopButton : Text::CutButton)));
    topText_->setText(waiting ? QString::fromStdString(LoadMessageText(Text::CutPlotRunning)) : hint_);
    marqueePos_ = plotIconFrame_ = 0;
    plotIcon_->setPixmap(NamedIcon("plot-0").pixmap(kPlotIconSide));
    showState();
}

}  // namespace tavrix
