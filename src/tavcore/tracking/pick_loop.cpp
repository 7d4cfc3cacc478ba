/*
 * A pick is a loop that shows feedback, takes one input and lets the matching `take` decide
 * whether it is over. A press alone does not end an ordinary pick; the move or release that makes
 * it a drag or a click does, and goes back to the queue for a drag pick to read. The state in
 * `live` lets drawing and readout see the running pick while it waits. Immediate commands run
 * inside that wait, after which the pick goes on.
 */
#include <QScopeGuard>

#include "tavcore/command_table.h"
#include "tavcore/document.h"
#include "tavcore/tracking/input_queue.h"
#include "tavcore/tracking/painter_overlay.h"

namespace tavrix {
namespace {

using tracking::PointerEvent;

CommandCallbacks callbacks;

/// The last that any pick has heard of the pointer.
PointerEvent pointer;

/// The press that a pick took last.
struct {
    PointerEvent event;
    Point picked;
} lastPress;

Point lastPointerPoint;

// Snapping comes first and the constrained point is not snapped again, so with shift held the
// result may lie off the grid.
Point Adjusted(const PointerEvent& event, const TrackState& track) {
    const Point point = track.snap ? SnapWorldPoint(event.at) : event.at;
    return track.constraint && event.keys.shift ? track.constraint(point) : point;
}

unsigned FlagsOf(ModifierKeys keys) {
    constexpr unsigned kShiftFlags =
        ToolEventRecord::kAdd | ToolEventRecord::kReverse | ToolEventRecord::kConstrain;
    return (keys.shift ? kShiftFlags : 0U) | (keys.ctrl ? ToolEventRecord::kOptions : 0U);
}

// Measured in window units, so the same movement of the hand counts alike at every zoom. Exactly
// the threshold is not yet a drag.
bool IsDragDistance(Point from, Point to) {
    return WorldLengthToWindow(GetViewRecord(), Distance(from, to)) > kDragThreshold;
}

void ShowFeedback() {
    if (callbacks.showFeedback)
        callbacks.showFeedback();
}

/// One wait for a point. Each `take` answers whether the input has ended it.
class Pick {
public:
    Pick(ToolEventRecord& event, const TrackState& track) : event_(event), track_(track) {}

    std::optional<Point> run() {
        GetTrackRecord().live = track_;
        // The callbacks point into the tool's stack frame, so they must not outlive the pick.
        const auto clear = qScopeGuard([] {
            GetTrackRecord().live = {};
            ShowFeedback();
        });
        // Feedback precedes each wait, so the window shows the effect of the input just handled.
        do
            ShowFeedback();
        while (!std::visit([this](const auto& input) { return take(input); }, tracking::TakeInput()));
        // Has to be read before the guard clears `live`, which holds the snap and constraint that
        // shape the point.
        lastPointerPoint = LivePointerPoint();
        return event_.status == ToolStatus::Picked ? std::optional(lastPointerPoint) : std::nullopt;
    }

private:
    // Always true, so that a `take` can end the pick and answer in one expression.
    bool end(ToolStatus status, unsigned flags) {
        event_.status = status;
        event_.flags = flags;
        return true;
    }

    bool endWithPoint(bool dragged) {
        event_.phase = dragged ? PickPhase::Drag : PickPhase::Click;
        return end(ToolStatus::Picked, FlagsOf(pointer.keys));
    }

    bool take(const PointerEvent& event) {
        // In a drag pick the button is already down: every pointer event moves the point, and only
        // a release ends it.
        if (track_.drag) {
            pointer = event;
            if (track_.moved)
                track_.moved(LivePointerPoint());
            // No threshold is needed here. The pick before put a click's release back at the exact
            // place of the press, so any difference means a drag.
            return event.action == PointerAction::Release && endWithPoint(event.at != lastPress.event.at);
        }
        // Until a press comes, events only move the pointer. A further press replaces the one
        // being judged.
        if (!press_ || event.isPress()) {
            pointer = event;
            if (event.isPress())
                press_ = event;
            return false;
        }
        // From here on `pointer` stays at the press, so the picked point is where the button went
        // down, not where the drag was noticed.
        const bool dragged = IsDragDistance(press_->at, event.at);
        if (!dragged && event.action == PointerAction::Move)
            return false;
        // The event that decided it belongs to the drag pick that may follow. A click's jitter does not.
        tracking::PutBack(dragged ? event : PointerEvent{event.action, press_->at, event.keys});
        // Keeps the adjusted point beside the raw event: the readout measures travel from the
        // first, and replaying needs the second.
        lastPress = {*press_, LivePointerPoint()};
        return endWithPoint(dragged);
    }

    bool take(PickKey key) {
        switch (key) {
        case PickKey::Escape: return end(ToolStatus::NothingDone, 0);
        // If the pick does not allow the key, the answer is false and the key is dropped.
        case PickKey::Enter: return track_.acceptAllowed && end(ToolStatus::Accepted, FlagsOf(pointer.keys));
        case PickKey::Tab: return track_.tabAllowed && end(ToolStatus::Tab, FlagsOf(pointer.keys));
        }
        return false;
    }

    bool take(const tracking::ReadoutEdit& edit) {
        // Fetched before `live` is cleared below, since the readout comes from it. An edit whose
        // field no longer exists or cannot be edited is ignored.
        const ReadoutFields fields = CurrentReadout();
        if (edit.field >= fields.size() || !fields[edit.field].edit)
            return false;
        // The edit may take away what the rubber band shows.
        GetTrackRecord().live = {};
        fields[edit.field].edit(edit.value);
        return end(ToolStatus::ReadoutEdited, 0);
    }

    bool take(const PostedCommand& command) {
        if (command.id == CommandId::Exit) {
            // It stays pending, so that every pick gives way until the message loop has it.
            DocState().pendingCommand = CommandId::Exit;
            return end(ToolStatus::Quit, 0);
        }
        const bool immediate = callbacks.isImmediate && callbacks.isImmediate(command.id);
        if (immediate && !replacesThisPick(command.id)) {
            runImmediate(command);
            return false;
        }
        // The command's id travels to the caller as the status, so the tool can give way to it.
        return end(static_cast<ToolStatus>(command.id),
                   command.optionsVariant ? ToolEventRecord::kOptions : 0U);
    }

    /// One view tool chosen while another waits takes its place rather than waiting on top of it.
    static bool replacesThisPick(CommandId id) {
        const bool picks = id == CommandId::Pan || id == CommandId::ZoomTool || id == CommandId::RulerOrigin;
        return picks && !GetTrackRecord().saved.empty();
    }

    void runImmediate(const PostedCommand& command) {
        const CommandRowRecord* row = FindCommandRow(command.id);
        // Options come first, and refusing them cancels the command while the pick goes on
        // waiting.
        if ((command.optionsVariant || (row && row->hasOptions)) && !callbacks.runOptions(command.id))
            return;
        // Picks of the immediate command overwrite `lastPress`, which the waiting tool still needs
        // for its travel and for ReplayLastPress.
        const auto ownPress = lastPress;
        ToolEventRecord own{.flags = command.optionsVariant ? ToolEventRecord::kOptions : 0U};
        callbacks.runImmediate(command.id, own);
        lastPress = ownPress;
        // A command that ended the immediate one's pick is meant for this one too.
        if (own.nextCommand() != CommandId::None)
            tracking::PutBack(PostedCommand{own.nextCommand(), own.has(ToolEventRecord::kOptions)});
    }

    ToolEventRecord& event_;
    const TrackState& track_;
    // The press still to be judged as click or drag; empty until one comes.
    std::optional<PointerEvent> press_;
};

}  // namespace

std::optional<Point> PickWorldPoint(ToolEventRecord& event, const TrackState& track) {
    return Pick(event, track).run();
}

std::optional<Point> PickPoint(ToolEventRecord& event, TrackState track) {
    track.snap = false;
    const std::optional<Point> point = PickWorldPoint(event, track);
    // Only a double click keeps the phase Click. A single click becomes None, and a drag pick does
    // so without waiting for a second press.
    if (point && event.phase == PickPhase::Click && (track.drag || !tracking::TakeDoublePress()))
        event.phase = PickPhase::None;
    return point;
}

Point SnapWorldPoint(Point point) {
    return DocState().snapOn ? NearestGridPoint(GetViewRecord(), point) : point;
}

Point LastPointerPoint() {
    return lastPointerPoint;
}

ModifierKeys HeldKeys() {
    return pointer.keys;
}

void ReplayLastPress() {
    // The release or the move that followed it is still queued.
    tracking::PostPointer(lastPress.event);
}

// Both events are posted, so they come before queued user input, and no keys count as held.
void PostClick(Point point) {
    tracking::PostPointer({PointerAction::Press, point});
    tracking::PostPointer({PointerAction::Release, point});
}

void RegisterCommandCallbacks(CommandCallbacks newCallbacks) {
    callbacks = std::move(newCallbacks);
}

void DrawOverlay(QPainter& painter, const ViewRecord& view) {
    if (const RubberBand& draw = GetTrackRecord().live.draw) {
        tracking::PainterOverlay overlay(painter, view);
        draw(overlay, LivePointerPoint());
    }
}

// Worked out anew at each call, so a change of snapping shows without the pointer moving.
Point LivePointerPoint() {
    return Adjusted(pointer, GetTrackRecord().live);
}

ReadoutFields CurrentReadout() {
    const TrackState& track = GetTrackRecord().live;
    const Point point = LivePointerPoint();
    if (track.readout)
        return track.readout(point);
    ReadoutFields fields{{"X", point.x, ReadoutField::Kind::X}, {"Y", point.y, ReadoutField::Kind::Y}};
    if (track.drag) {
        // From a picked point of (2, 1) to (5, 3) the travel is 3 and 2.
        const Point travel = point - lastPress.picked;
        fields.insert(fields.end(), {{"dX", travel.x}, {"dY", travel.y}});
    }
    return fields;
}

void ForgetPointer() {
    pointer = {};
}

TrackRecord& GetTrackRecord() {
    static TrackRecord record;
    return record;
}

// A pick overwrites `live` and clears it at its end, so one nested in another needs the outer
// state pushed before and popped after. At full depth nothing changes and the answer is false, so
// there is then nothing to pop.
bool PushToolState(TrackRecord& record) {
    if (record.saved.size() >= TrackRecord::kMaxDepth)
        return false;
    record.saved.push_back(std::exchange(record.live, {}));
    return true;
}

void PopToolState(TrackRecord& record) {
    if (record.saved.empty())
        return;
    // Whatever is live at this moment is replaced, not kept.
    record.live = std::move(record.saved.back());
    record.saved.pop_back();
}

}  // namespace tavrix
