/*
 * Runs the program on a fiber and takes turns with it on one thread. A step queues an action for
 * the program's event loop, then settle() resumes the fiber; a timer tick suspends it again after
 * enough quiet passes, and a dialog found open then is answered by another queued action. What
 * happens meanwhile is gathered in step_, which answer() and wait() start afresh, so carriedOut()
 * and outcome() speak of the latest step only. Anything that touches the program's windows as a
 * user would has to go through perform().
 */
#include "drive/driver.h"

#include <ranges>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QtTest/qtestkeyboard.h>

#include "shell/app/application.h"
#include "shell/commands/dispatch.h"
#include "shell/commands/tool_loop.h"
#include "shell/windows/document.h"
#include "shell/windows/main_frame.h"
#include "support/drawing.h"
#include "support/sandbox.h"
#include "tavcore/command_table.h"
#include "tavcore/config.h"
#include "tavcore/dialog_widgets.h"
#include "tavcore/groups.h"
#include "tavcore/pending_command.h"
#include "tavcore/pick_input.h"
#include "tavcore/selection.h"

namespace tavrix::test {
namespace {

/// Enough passes of the event loop for a layout, the repaint that it asks for and a zero timer to run.
constexpr int kQuietTicks = 3;
/// Longer than the drawing window takes to fill in after a scroll.
constexpr std::chrono::milliseconds kRepaintTime{60};

/// What a new process would start with.
void ResetSharedRecords() {
    // Has to happen before the fiber is first resumed, as the program would otherwise start on the
    // records that an earlier driver left.
    AppState() = {};
    DocState() = {};
    GetViewRecord() = {};
    GetConfigRecord() = {};
    DefaultParamArea() = {};
    SetCurrentUnit(Unit::Inches);
}

// A progress dialog counts as none, so nobody answers it. It is still modal, which keeps
// suspendIfQuiet() from stopping the program until it has gone.
QDialog* OpenDialog() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    return qobject_cast<QProgressDialog*>(dialog) ? nullptr : dialog;
}

void PressOk(QDialog& dialog) {
    // The search also reaches into child dialogs, so the window is compared to leave their buttons
    // alone.
    for (const QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
        for (QAbstractButton* button : box->buttons())
            if (box->window() == &dialog && box->buttonRole(button) == QDialogButtonBox::AcceptRole)
                return button->click();
    dialog.accept();
}

QAbstractButton* ButtonFor(const QMessageBox& box, Answer answer) {
    using Box = QMessageBox;
    // The second choice serves boxes without the first: No on an OK/Cancel box presses Cancel. A
    // box with OK alone has neither, so its only button is taken below.
    const auto liked = answer == Answer::Yes  ? std::array{Box::Yes, Box::Ok}
                       : answer == Answer::No ? std::array{Box::No, Box::Cancel}
                                              : std::array{Box::Cancel, Box::No};
    for (const Box::StandardButton button : liked)
        if (box.button(button))
            return box.button(button);
    return box.buttons().value(0);
}

void DeliverPointer(QEvent::Type type, Point at, Qt::MouseButtons buttons, Qt::KeyboardModifiers keys) {
    // Converted on delivery, not when the step is asked for, so the view is the one that the
    // program has by then.
    const Point pixel = WorldToWindow(GetViewRecord(), at);
    const QPointF place(pixel.x, pixel.y);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, place, DocState().drawWindow->mapToGlobal(place), button, buttons, keys);
    QApplication::sendEvent(DocState().drawWindow, &event);
}

}  // namespace

// The fiber only stores this function; the program starts at the first resume, in settle(). By
// then the members declared after program_, such as exitStatus_, exist.
Driver::Driver(Settings settings, const std::filesystem::path& drawing)
    : program_([this, drawing] { exitStatus_ = TQXApplication().messageLoop(drawing); }) {
    if (settings == Settings::Empty)
        Sandbox::forgetSettings();
    ResetSharedRecords();
    SetCommandObserver([this](CommandId id, ToolStatus status) { step_.commands.emplace_back(id, status); });
    // No interval is set, so the timer fires on each pass of the event loop. It must be started
    // before settle(), since nothing else suspends the program.
    tick_.callOnTimeout([this] { suspendIfQuiet(); });
    tick_.start();
    settle();
}

Driver::~Driver() {
    // The first may only end a pick that an import has left waiting.
    for (int attempt = 0; attempt < 2 && !program_.finished(); ++attempt)
        command(CommandId::Exit, {.answer = Answer::No});
    // Going on would unmap a stack on which the program's calls are still unfinished.
    if (!program_.finished())
        qFatal("The program does not exit.");
    // The observer holds a pointer to this driver and must not outlive it.
    SetCommandObserver({});
}

QWidget* Driver::frame() {
    return AppState().frameWindow;
}

// Taking turns with the program

void Driver::post(std::function<void()> action) {
    // Counted from the queueing, not from the start of the action, so the program cannot pass for
    // idle while the action is still in the queue. An action that opens a modal dialog stays
    // counted until that dialog closes.
    ++actionsRunning_;
    const auto run = [this, action = std::move(action)] {
        action();
        --actionsRunning_;
    };
    // Queued, so the action runs on the program's stack inside its event loop, where a dialog that
    // it opens can wait while the test goes on.
    QMetaObject::invokeMethod(&tick_, run, Qt::QueuedConnection);
}

void Driver::suspendIfQuiet() {
    const QWidget* dialog = OpenDialog();
    // An open menu is waiting for the user even though the action that opened it has not returned.
    // The count of actions matters only when there is neither a menu nor a dialog.
    const bool waiting = QApplication::activePopupWidget() ||
                         (actionsRunning_ == 0 && !QApplication::activeModalWidget() && IsWaitingForUser());
    const bool quiet = dialog ? std::ranges::count(busyDialogs_, dialog) == 0 : waiting;
    // The quiet passes must be consecutive: quiet, quiet, busy starts again from 0. A tick can
    // also fire while the test itself handles events, and then there is no running program to
    // suspend.
    quietTicks_ = quiet && program_.running() ? quietTicks_ + 1 : 0;
    if (quietTicks_ >= kQuietTicks) {
        quietTicks_ = 0;
        program_.suspend();
    }
}

void Driver::settle() {
    // Each turn of the loop handles one dialog. If OK in dialog A opens box B, the program is
    // suspended with B open, B gets its own answer, and the loop ends at the first suspension
    // without a dialog.
    for (program_.resume(); QDialog* dialog = OpenDialog(); program_.resume()) {
        if (step_.reply.leaveOpen)
            return;
        // Marked before the program is resumed, or the ticks would suspend it for the same dialog
        // before the answer has run.
        busyDialogs_.push_back(dialog);
        post([this, dialog] {
            if (auto* box = qobject_cast<QMessageBox*>(dialog))
                answerBox(*box);
            else
                answerDialog(*dialog);
            // The dialog may be deleted by now, so the pointer is only compared.
            std::erase(busyDialogs_, dialog);
        });
    }
}

bool Driver::perform(std::function<void()> action, const Reply& reply) {
    // A dialog left open by an earlier step would block the action. Cancelling it may also let the
    // program finish, hence the check that follows.
    if (OpenDialog())
        answer({.answer = Answer::Cancel});
    if (program_.finished())
        return false;
    // This only queues the action. It runs in settle(), after answer() has cleared step_, so its
    // commands are noted in the new step.
    post(std::move(action));
    return answer(reply);
}

bool Driver::answer(const Reply& reply) {
    step_ = {reply};
    settle();
    // fillIn() removes each field that it sets from the step's copy. If width is set but no dialog
    // has height, height is left over and the step fails. With leaveOpen the fields have not been
    // tried yet.
    step_.refused = step_.refused || (!step_.reply.fields.empty() && !reply.leaveOpen);
    return !step_.refused && !step_.errorShown;
}

void Driver::wait(std::chrono::milliseconds duration) {
    step_ = {{.leaveOpen = OpenDialog() != nullptr}};
    // Without ticks the program cannot be suspended, so it runs for the whole duration and then
    // until it is quiet. A dialog that is open already stays open.
    tick_.stop();
    QTimer::singleShot(duration, Qt::PreciseTimer, &tick_, [this] { tick_.start(); });
    settle();
}

// Dialogs

void Driver::answerBox(QMessageBox& box) {
    // More than one button makes it a question. Only messages get a title noted, which keeps the
    // two lists in step, and only a critical message fails the step.
    const bool question = box.buttons().size() > 1;
    (question ? questions_ : messages_).push_back(box.text().toStdString());
    if (!question)
        messageTitles_.push_back(box.windowTitle().toStdString());
    step_.errorShown = step_.errorShown || (!question && box.icon() == QMessageBox::Critical);
    ButtonFor(box, step_.reply.answer)->click();
}

void Driver::answerDialog(QDialog& dialog) {
    // A handler that returns false leaves the dialog to the usual treatment below. One that
    // returns true never marks the step as refused, even if the dialog has to be cancelled.
    if (step_.reply.dialog && step_.reply.dialog(dialog)) {
        if (dialog.isVisible())
            dialog.reject();
        return;
    }
    // A dialog that comes back has not accepted what it was given.
    const bool again = std::ranges::count(step_.answeredDialogs, dialog.windowTitle()) != 0;
    step_.answeredDialogs.push_back(dialog.windowTitle());
    // In all other cases the dialog is still visible below, where it is cancelled and the step
    // refused. The same happens when the dialog stays open after OK.
    if (!again && step_.reply.answer == Answer::Yes && fillIn(dialog))
        PressOk(dialog);
    if (dialog.isVisible()) {
        step_.refused = true;
        dialog.reject();
    }
}

bool Driver::fillIn(QDialog& dialog) {
    auto& fields = step_.reply.fields;
    // A field that this dialog lacks is kept for a later dialog of the same step. One that it has
    // but will not take stops the filling, and the dialog is cancelled.
    for (auto field = fields.begin(); field != fields.end();) {
        if (!dialog.findChild<QObject*>(field->first))
            ++field;
        else if (SetDialogField(dialog, field->first, field->second))
            field = fields.erase(field);
        else
            return false;
    }
    return true;
}

// Commands

bool Driver::carriedOut(CommandId id) const {
    // A status of None marks a start. A start with no later entry for the command means that it
    // still waits for the pointer, which counts as success; a start followed by NothingDone does
    // not.
    const auto start = std::ranges::find(step_.commands, std::pair(id, ToolStatus::None));
    if (step_.refused || start == step_.commands.end())
        return false;
    const auto end =
        std::find_if(start + 1, step_.commands.end(), [id](const auto& entry) { return entry.first == id; });
    return end == step_.commands.end() || end->second != ToolStatus::NothingDone;
}

std::optional<ToolStatus> Driver::outcome(CommandId id) const {
    const auto ended = [id](const auto& entry) {
        return entry.first == id && entry.second != ToolStatus::None;
    };
    const auto last = std::ranges::find_if(step_.commands | std::views::reverse, ended);
    return last == step_.commands.rend() ? std::nullopt : std::optional(last->second);
}

bool Driver::send(CommandId id, bool optionsVariant, const Reply& reply) {
    if (!perform([=] { TQXMainFrame::routeCommand(static_cast<int>(id), optionsVariant); }, reply))
        return false;
    // Success here is the end of the program, whatever was noted of the command.
    if (id == CommandId::Exit)
        return program_.finished();
    return OpenDialog() || carriedOut(id);
}

bool Driver::command(CommandId id, const Reply& reply) {
    const CommandBinding* binding = IsImmediateCommand(id) ? FindImmediateCommand(id) : FindToolCommand(id);
    const CommandRowRecord* row = FindCommandRow(id);
    // Some commands have an options variant that their menu row does not announce. Fields given
    // for one ask for that variant; without fields the plain command runs.
    const bool onlyWithShift = binding && binding->options && !(row && row->hasOptions);
    return send(id, onlyWithShift && !reply.fields.empty(), reply);
}

bool Driver::options(CommandId id, const Reply& reply) {
    return send(id, true, reply);
}

bool Driver::closeDrawing() {
    // The first may only end a pick that an import has left waiting.
    for (int attempt = 0; attempt < 2 && HasDocWindow(); ++attempt)
        command(CommandId::Close, {.answer = Answer::No});
    return !HasDocWindow();
}

bool Driver::newDrawing(double width, double height) {
    // Seventeen significant digits bring any double back unchanged: 0.1 is written as
    // 0.10000000000000001.
    constexpr int kAllDigits = 17;
    return closeDrawing() &&
           command(CommandId::New, {{{"width", QString::number(width, 'g', kAllDigits)},
                                     {"height", QString::number(height, 'g', kAllDigits)}}});
}

bool Driver::select(const std::vector<std::size_t>& objects) {
    if (!HasDocWindow() || !command(DocState().defaultTool))
        return false;
    const std::vector<EntityHandle> all = AllObjects();
    // Checked before the selection is touched, so a bad number leaves it as it was.
    if (std::ranges::any_of(objects, [&](std::size_t index) { return index >= all.size(); }))
        return false;
    return perform([&] {
        ClearSelection();
        for (const std::size_t index : objects) {
            const int group = ObjPtr(all[index])->groupId;
            AddToSelection(group != 0 ? FindGroupById(group) : all[index]);
        }
        // The default tool looks at the selection when it starts.
        PostCommand(DocState().defaultTool);
    });
}

// The pointer and the keyboard

bool Driver::sendPointer(QEvent::Type type, Point at, Qt::KeyboardModifiers keys, const Reply& reply) {
    if (!HasDocWindow())
        return false;
    // Updated first, so a press reports the button as down and a release as up. Moves leave it
    // alone, which makes those between the two a drag.
    if (type != QEvent::MouseMove)
        buttons_.setFlag(Qt::LeftButton, type == QEvent::MouseButtonPress);
    // The default tool may find nothing to do with an event without failing the step; any other
    // command that ends so fails it.
    const auto gaveUp = [](const auto& entry) {
        return entry.second == ToolStatus::NothingDone && entry.first != DocState().defaultTool;
    };
    return perform([&] { DeliverPointer(type, at, buttons_, keys); }, reply) &&
           std::ranges::none_of(step_.commands, gaveUp);
}

bool Driver::press(Point at, Qt::KeyboardModifiers keys, const Reply& reply) {
    return sendPointer(QEvent::MouseButtonPress, at, keys, reply);
}

bool Driver::move(Point to, Qt::KeyboardModifiers keys, const Reply& reply) {
    return sendPointer(QEvent::MouseMove, to, keys, reply);
}

bool Driver::release(Point at, Qt::KeyboardModifiers keys, const Reply& reply) {
    return sendPointer(QEvent::MouseButtonRelease, at, keys, reply);
}

bool Driver::click(Point at, Qt::KeyboardModifiers keys, const Reply& reply) {
    // The reply goes with the release only. A dialog opened by the move or the press gets the
    // default reply.
    return move(at, keys) && press(at, keys) && release(at, keys, reply);
}

bool Driver::doubleClick(Point at) {
    // The program listens for the second click for a moment only, so all of it is sent at once.
    return HasDocWindow() && perform([at] {
               for (const QEvent::Type press : {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick}) {
                   DeliverPointer(press, at, Qt::LeftButton, {});
                   DeliverPointer(QEvent::MouseButtonRelease, at, {}, {});
               }
           });
}

bool Driver::drag(Point from, Point to, Qt::KeyboardModifiers keys, const Reply& reply) {
    const bool moved = move(from, keys) && press(from, keys) && move(to, keys);
    // Sent even if an earlier part failed, so that the button does not stay down for later steps.
    return release(to, keys, reply) && moved;
}

bool Driver::key(const QString& name, const Reply& reply) {
    const QKeySequence keys(name);
    // Exactly one key combination is accepted: "Ctrl+Z" passes, while "Ctrl+K, Ctrl+C" counts as
    // two and is turned down.
    if (keys.count() != 1 || keys[0].key() == Qt::Key_unknown)
        return false;
    // No window manager is here to give the frame the keyboard back after a dialog.
    return perform([] { frame()->activateWindow(); }) &&
           perform(
               [&] { QTest::keyClick(frame()->windowHandle(), keys[0].key(), keys[0].keyboardModifiers()); },
               reply);
}

bool Driver::typeInReadout(const QString& label, const QString& text) {
    const QWidget* readout = HasDocWindow() ? find("readout") : nullptr;
    auto* edit = readout ? readout->findChild<QLineEdit*>(label) : nullptr;
    return edit && !edit->isReadOnly() && perform([&] {
               edit->selectAll();
               // Replaces the selected text and goes through the field's validator as typing does,
               // which setText() would not.
               edit->insert(text);
               QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, {});
               QApplication::sendEvent(edit, &enter);
           });
}

// Looking

QImage Driver::screenshot() {
    if (program_.finished())
        return {};
    // This begins a new step, so outcome() must be asked before a screenshot is taken.
    wait(kRepaintTime);
    QImage picture = frame()->grab().toImage();
    std::vector<QWidget*> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != frame() && window->isVisible())
            windows.push_back(window);
    // Moves the open dialog to the end, so it is painted over the palettes, which keep their
    // order.
    std::ranges::stable_partition(windows, [](const QWidget* window) { return window != OpenDialog(); });

    QPainter painter(&picture);
    for (QWidget* window : windows) {
        const QRect place(frame()->mapFromGlobal(window->mapToGlobal(QPoint())), window->size());
        // Leaves a border one pixel wide: a 200 x 100 window at (10, 10) gets a 202 x 102
        // rectangle at (9, 9).
        painter.fillRect(place.adjusted(-1, -1, 1, 1), Qt::darkGray);
        painter.drawPixmap(place.topLeft(), window->grab());
    }
    // The picture is returned while the painter still exists, so the painter has to let go of it
    // first.
    painter.end();
    return picture;
}

}  // namespace tavrix::test
