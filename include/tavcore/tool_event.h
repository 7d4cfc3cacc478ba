// What the tool loop hands to a command handler, what a pick fills in, and what the handler answers in.
#pragma once

#include "tavcore/command_id.h"

namespace tavrix {

/// An outcome, or, when positive, the id of the command to run next.
enum class ToolStatus : int {
    None = 0,
    /// A pick took a point.
    Picked = -1,
    Done = -2,
    NothingDone = -3,
    /// A pick was ended with Enter: place it where it is.
    Accepted = -4,
    /// A pick was ended with Tab.
    Tab = -5,
    /// A pick was ended by a change made in the read-out.
    ReadoutEdited = -6,
    Leave = -10,
    DocumentClosed = -11,
    Quit = 3000,
};

enum class PickPhase {
    /// What `PickPoint` gives for a single click; its `Click` is a double click.
    None = 0,
    Click = 1,
    Drag = 2,
};

struct ToolEventRecord {
    enum Flag : unsigned {
        kAdd = 0x01,
        kReverse = 0x02,
        /// Before a handler runs: show the command's options first. After a pick: the tool's second modifier.
        kOptions = 0x04,
        kConstrain = 0x08,
    };

    ToolStatus status = ToolStatus::NothingDone;
    unsigned flags = 0;
    PickPhase phase = PickPhase::None;

    bool has(Flag flag) const { return (flags & flag) != 0; }

    /// The command that `status` names, or `CommandId::None`.
    CommandId nextCommand() const {
        const int id = static_cast<int>(status);
        return id > 0 && status != ToolStatus::Quit ? static_cast<CommandId>(id) : CommandId::None;
    }

    // The ways in which a handler returns.

    int done() { return finish(ToolStatus::Done); }
    int nothingDone() { return finish(ToolStatus::NothingDone); }
    int doneIf(bool succeeded) { return succeeded ? done() : nothingDone(); }
    int chain(CommandId next) { return finish(static_cast<ToolStatus>(next)); }
    /// After a pick that took no point: its status stands, since it may name the user's next command.
    int abandoned() const { return 0; }
    /// After work that picks, and that fails both when a pick is abandoned and when an edit is refused.
    int afterPicks(bool completed) {
        return completed || status == ToolStatus::Picked ? doneIf(completed) : abandoned();
    }

    int finish(ToolStatus outcome) {
        status = outcome;
        return 1;
    }
};

}  // namespace tavrix
