// The pick loop as the windows see it: they queue what the user does, in page coordinates, and show the
// waiting pick's rubber band and read-out when it tells them to.
#pragma once

#include "tavcore/tracking.h"
#include "tavcore/view.h"

class QPainter;

namespace tavrix {

/// A press that has moved further than this many pixels is a drag.
inline constexpr double kDragThreshold = 3;

enum class PointerAction { Move, Press, DoublePress, Release };
enum class PickKey { Escape, Enter, Tab };

void QueuePointer(PointerAction action, Point at, ModifierKeys keys);
void QueuePickKey(PickKey key);
/// The user has entered `value` in the read-out's field number `field`.
void QueueReadoutEdit(std::size_t field, double value);

/// Forgets all that is queued, the pending command included.
void DiscardInput();

/// Sleeps until something happens, and lets the windows deal with it.
void WaitForEvents();

/// True inside `WaitForEvents` when the program has nothing left to do but wait for the user.
bool IsWaitingForUser();

struct PostedCommand {
    CommandId id = CommandId::None;
    bool optionsVariant = false;
};

/// The next command, skipping the pointer and key input before it; its id is `None` when there is none.
PostedCommand TakePendingCommand();

/// What the program lends to the pick loop.
struct CommandCallbacks {
    /// False abandons the command.
    std::function<bool(CommandId)> runOptions;
    std::function<bool(CommandId)> isImmediate;
    std::function<int(CommandId, ToolEventRecord&)> runImmediate;
    /// The pointer has moved, or another pick is waiting.
    std::function<void()> showFeedback;
};

void RegisterCommandCallbacks(CommandCallbacks callbacks);

/// Draws the waiting pick's rubber band, if it has one.
void DrawOverlay(QPainter& painter, const ViewRecord& view);

/// Where the pointer is, snapped and constrained as the waiting pick has it.
Point LivePointerPoint();

/// What the read-out should show now.
ReadoutFields CurrentReadout();

/// A new drawing knows nothing of where the pointer was in the last one, as at start-up.
void ForgetPointer();

}  // namespace tavrix
