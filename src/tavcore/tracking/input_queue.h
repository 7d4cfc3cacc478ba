// What the user has done and no pick has dealt with yet, in the order in which it was done.
#pragma once

#include <variant>

#include "tavcore/pick_input.h"

namespace tavrix::tracking {

struct PointerEvent {
    PointerAction action = PointerAction::Move;
    Point at;
    ModifierKeys keys;

    bool isPress() const { return action == PointerAction::Press || action == PointerAction::DoublePress; }
};

struct ReadoutEdit {
    std::size_t field = 0;
    double value = 0;
};

using Input = std::variant<PointerEvent, PickKey, ReadoutEdit, PostedCommand>;

/// Waits for the next input and takes it. The document's pending command comes first.
Input TakeInput();

/// Makes `input` the next to be taken.
void PutBack(const Input& input);

/// Queues `event` behind those posted before it but ahead of all that comes from the user.
void PostPointer(const PointerEvent& event);

/// Waits a moment to see whether the click just made becomes a double click, and takes its press if so.
bool TakeDoublePress();

}  // namespace tavrix::tracking
