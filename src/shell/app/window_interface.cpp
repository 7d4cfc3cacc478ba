/*
 * Puts the program's messages, questions, prompts and progress on the screen through Qt. Messages
 * and questions share one function that runs a modal box, and the button pressed is turned back
 * into an answer. The progress window is made by the first progress call and kept until progress
 * ends, so a press of Stop is remembered from one call to the next.
 */
#include "shell/app/window_interface.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>

#include "shell/windows/doc_window.h"
#include "tavcore/dialog_widgets.h"

namespace tavrix {
namespace {

constexpr int kProgressWidth = 320;
constexpr std::string_view kProgramName = "Tavrix";

QMessageBox::StandardButton RunBox(QMessageBox::Icon icon, std::string_view text,
                                   QMessageBox::StandardButtons buttons,
                                   std::string_view title = kProgramName) {
    QMessageBox box(icon, QString::fromUtf8(title.empty() ? kProgramName : title), QString::fromUtf8(text),
                    buttons, DialogParent());
    // Texts quote file names and file contents, which must not be taken for markup.
    box.setTextFormat(Qt::PlainText);
    // Enter takes the affirmative button: Yes where it is offered, otherwise Ok.
    box.setDefaultButton(buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

Answer AskInBox(QMessageBox::Icon icon, std::string_view question, Buttons buttons) {
    // OkCancel offers Ok and Cancel, YesNo offers Yes and No, and the remaining choice offers Yes,
    // No and Cancel.
    QMessageBox::StandardButtons offered =
        buttons == Buttons::OkCancel ? QMessageBox::Ok : QMessageBox::Yes | QMessageBox::No;
    offered.setFlag(QMessageBox::Cancel, buttons != Buttons::YesNo);
    // Ok and Yes both count as Yes. Where Cancel is offered, Escape or closing the box gives
    // Cancel.
    switch (RunBox(icon, question, offered)) {
    case QMessageBox::Ok:
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

}  // namespace

// A QPointer does not own its object, so the dialog is deleted by hand. If its parent has already
// destroyed it, the pointer is null and the delete does nothing.
WindowInterface::~WindowInterface() {
    delete progress_;
}

void WindowInterface::showMessage(Severity severity, std::string_view text) {
    showTitledMessage(severity, kProgramName, text);
}

void WindowInterface::showTitledMessage(Severity severity, std::string_view title, std::string_view text) {
    const QMessageBox::Icon icon = severity == Severity::Error     ? QMessageBox::Critical
                                   : severity == Severity::Warning ? QMessageBox::Warning
                                                                   : QMessageBox::Information;
    RunBox(icon, text, QMessageBox::Ok, title);
}

Answer WindowInterface::ask(std::string_view question, Buttons buttons) {
    return AskInBox(QMessageBox::Question, question, buttons);
}

Answer WindowInterface::askWithStopSign(std::string_view question, Buttons buttons) {
    return AskInBox(QMessageBox::Critical, question, buttons);
}

void WindowInterface::showPrompt(std::string_view text) {
    // With no document window there is no prompt line, and the text is dropped.
    if (TQXDocWindow* document = TQXDocWindow::current())
        document->showPrompt(QString::fromUtf8(text));
}

bool WindowInterface::showProgress(std::string_view activity) {
    // The range from 0 to 0 makes Qt show a busy bar, as no amount of work is known.
    if (!progress_) {
        // It is modal, so the events let in below can reach nothing but its Stop button.
        progress_ = new QProgressDialog({}, "Stop", 0, 0, DialogParent());
        progress_->setWindowTitle("Tavrix");
        progress_->setWindowModality(Qt::ApplicationModal);
        progress_->setMinimumWidth(kProgressWidth);
    }
    // Read before the events are let in: a press of Stop during this call is returned at once, but
    // the label changes to "Stopping ..." only on the next call.
    const bool stopping = progress_->wasCanceled();
    progress_->setLabelText(stopping           ? "Stopping ..."
                            : activity.empty() ? "Working ..."
                                               : QString::fromUtf8(activity));
    // Stop hides it, but not every operation can stop at once.
    progress_->show();
    QApplication::processEvents(stopping ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
    // The events may have destroyed the dialog along with its parent, so the pointer is tested
    // again; the answer is then false.
    return progress_ && progress_->wasCanceled();
}

void WindowInterface::endProgress() {
    // The deletion also empties the QPointer, so the next operation gets a new dialog that has not
    // been stopped.
    delete progress_;
}

}  // namespace tavrix
