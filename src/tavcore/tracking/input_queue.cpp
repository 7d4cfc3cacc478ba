/*
 * Input waits in three places and is taken in this order: the document's pending command, what the
 * program posted, and what the user queued. TakeInput sleeps inside Qt's event processing until
 * one of them is filled, so the functions that add input run from within that wait. A command
 * becomes the pending one only if nothing else is waiting; otherwise it queues like the rest, so
 * that it cannot overtake earlier input.
 */
#include "tavcore/tracking/input_queue.h"

#include <deque>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QScopedValueRollback>
#include <QTimer>

#include "tavcore/document.h"
#include "tavcore/pending_command.h"

namespace tavrix {
namespace {

using tracking::Input;
using tracking::PointerEvent;

/// Desktops allow more for a double click, but a click that waits any longer feels broken.
constexpr int kLongestDoubleClickMs = 250;

std::deque<Input> posted;
std::deque<Input> queued;
bool waitingForUser = false;

bool HasInput() {
    return !posted.empty() || !queued.empty() || DocState().pendingCommand != CommandId::None;
}

// Adding to a deque is no event to Qt, so without this a sleeping processEvents could go on
// blocking with input at hand.
void Wake() {
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}

void Queue(const Input& input) {
    queued.push_back(input);
    Wake();
}

bool Is(const Input& input, PointerAction action) {
    const auto* event = std::get_if<PointerEvent>(&input);
    return event && event->action == action;
}

void Sleep(bool forUser) {
    // The old value comes back on return, so a wait nested in another leaves the outer one's flag
    // as it was.
    const QScopedValueRollback waiting(waitingForUser, forUser);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Qt leaves this to an event loop of its own, and the program runs none.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

void PostCommand(CommandId command, bool optionsVariant) {
    if (HasInput()) {
        Queue(PostedCommand{command, optionsVariant});
        return;
    }
    DocState().pendingCommand = command;
    DocState().paletteOptionsVariant = optionsVariant;
    Wake();
}

void QueuePointer(PointerAction action, Point at, ModifierKeys keys) {
    Queue(PointerEvent{action, at, keys});
}

void QueuePickKey(PickKey key) {
    Queue(key);
}

void QueueReadoutEdit(std::size_t field, double value) {
    Queue(tracking::ReadoutEdit{field, value});
}

void DiscardInput() {
    posted.clear();
    queued.clear();
    DocState().pendingCommand = CommandId::None;
    DocState().paletteOptionsVariant = false;
}

void WaitForEvents() {
    Sleep(true);
}

// False during the short wait for a double click, and as soon as any input is there.
bool IsWaitingForUser() {
    return waitingForUser && !HasInput();
}

// Throws away pointer and key input ahead of the first command. It never waits, and returns a
// default command if there is none.
PostedCommand TakePendingCommand() {
    while (HasInput()) {
        const Input input = tracking::TakeInput();
        if (const auto* command = std::get_if<PostedCommand>(&input))
            return *command;
    }
    return {};
}

Input tracking::TakeInput() {
    // Waking up does not mean that input came, so the check is repeated.
    while (!HasInput())
        WaitForEvents();
    if (DocumentStateRecord& document = DocState(); document.pendingCommand != CommandId::None)
        return PostedCommand{std::exchange(document.pendingCommand, CommandId::None),
                             std::exchange(document.paletteOptionsVariant, false)};
    std::deque<Input>& source = posted.empty() ? queued : posted;
    const Input input = source.front();
    source.pop_front();
    return input;
}

void tracking::PutBack(const Input& input) {
    queued.push_front(input);
    // Whatever was posted came after it.
    queued.insert(queued.begin() + 1, posted.begin(), posted.end());
    // With P posted and U queued, putting back A leaves A, P, U in the queue. Posted input left
    // where it was would be taken before A.
    posted.clear();
}

void tracking::PostPointer(const PointerEvent& event) {
    posted.push_back(event);
}

bool tracking::TakeDoublePress() {
    const auto secondPress = [] {
        return std::ranges::find_if(queued,
                                    [](const Input& input) { return Is(input, PointerAction::DoublePress); });
    };
    QTimer patience;
    patience.setSingleShot(true);
    patience.start(std::min(QApplication::doubleClickInterval(), kLongestDoubleClickMs));
    // The timer's own expiry ends the last sleep. The queue is searched anew after each one, since
    // new input invalidates iterators.
    while (patience.isActive() && secondPress() == queued.end())
        Sleep(false);
    if (secondPress() == queued.end())
        return false;
    // Only the second press goes; the other input around it keeps its order.
    queued.erase(secondPress());
    return true;
}

}  // namespace tavrix
