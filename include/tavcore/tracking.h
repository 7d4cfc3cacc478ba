// The pick loop: how a tool waits for the pointer. A pick is the program's event loop while it lasts; it
// snaps, draws the rubber band, fills the read-out and runs immediate commands such as zooming.
//
//     const auto from = PickWorldPoint(event);
//     if (!from)
//         return event.abandoned();  // the tool loop goes on from `event.status`
//     const auto to = PickWorldPoint(event, {.drag = true, .draw = RubberLine(*from)});
//
// Shift adds to the selection, reverses (zooms out) and constrains; Ctrl is the tool's second modifier.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "tavcore/overlay.h"
#include "tavcore/readout.h"
#include "tavcore/shapes.h"
#include "tavcore/tool_event.h"

namespace tavrix {

/// Draws the feedback for the pointer's place, which is already snapped and constrained.
/// It may be called at any time during the pick and must change nothing.
using RubberBand = std::function<void(Overlay&, Point pointer)>;

using PointFilter = std::function<Point(Point pointer)>;

struct TrackState {
    /// Clear: the pick gives the point of the next press, as soon as it can tell a click from a drag.
    /// Set: it gives the point of the release. After a click that release is already there, so a first
    /// pick and a drag pick give two equal points.
    bool drag = false;
    /// Lets a drag that leaves the window scroll it.
    bool autoScroll = false;
    RubberBand draw = {};
    /// Hears of every move of a drag, whether or not the band is then drawn.
    std::function<void(Point pointer)> moved = {};
    /// Applied after snapping, for as long as Shift is held.
    PointFilter constraint = {};
    /// Without one the read-out shows the pointer's place and, in a drag, how far it has come.
    ReadoutSource readout = {};
    /// Whether Snap To Grid applies. A pick that looks for an object under the pointer clears it.
    bool snap = true;
    /// Tab ends the pick with `ToolStatus::Tab`.
    bool tabAllowed = false;
    /// Enter, or the right button, ends the pick with `ToolStatus::Accepted`.
    bool acceptAllowed = false;
    /// When something hangs on the pointer: the point that would leave it where it is.
    std::optional<Point> restingPoint = {};
};

/// Waits for a point. Without one, `event.status` holds the reason: the command that the user chose,
/// `NothingDone` for Escape, or one of the endings that `track` allows.
/// `event.flags` are the modifiers at that moment; `event.phase` tells a click from a drag.
std::optional<Point> PickWorldPoint(ToolEventRecord& event, const TrackState& track = {});

/// The same for the view tools, which never snap and tell a double click from a click.
std::optional<Point> PickPoint(ToolEventRecord& event, TrackState track = {});

/// The nearest grid point while Snap To Grid is on, else the point itself.
Point SnapWorldPoint(Point point);

/// Where the pointer was when the last pick ended, snapped and constrained as that pick would have it.
Point LastPointerPoint();

struct ModifierKeys {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

/// The keys as they were at the point just picked; inside a rubber band, as they are now.
ModifierKeys HeldKeys();

/// Hands the press just picked to the next pick, as the click or the start of a drag that it was.
void ReplayLastPress();

/// Makes the next pick see a plain click at `point`, ahead of anything that the user has done since.
void PostClick(Point point);

/// Keeps the point on the horizontal, the vertical or a diagonal through `anchor`.
PointFilter AnchorPointFilter(Point anchor);

/// Makes the box between `anchor` and the point a square.
PointFilter BoxPointFilter(Point anchor);

RubberBand RubberLine(Point from);

/// The dashed box of a marquee.
RubberBand RubberMarquee(Point corner);

struct BoxPlacement {
    /// How far the box has to move.
    Point offset;
    /// The user pressed Enter rather than clicking; `offset` then centres the box on the pointer.
    bool accepted = false;
};

/// Lets `box` hang on the pointer until the user clicks; Tab steps the anchor.
/// `draw` is given the offset in place of the pointer; without one the box itself is drawn.
std::optional<BoxPlacement> PlaceBox(ToolEventRecord& event, const Box& box, const RubberBand& draw = {},
                                     Anchor first = Anchor::TopLeft);

/// The state of the pick that is waiting, and those of the picks that immediate commands have set aside.
struct TrackRecord {
    static constexpr std::size_t kMaxDepth = 5;

    TrackState live;
    std::vector<TrackState> saved;
};

TrackRecord& GetTrackRecord();

/// Sets the live state aside. It is false, and `PopToolState` must not follow, when there is no room.
[[nodiscard]] bool PushToolState(TrackRecord& record);
void PopToolState(TrackRecord& record);

}  // namespace tavrix
