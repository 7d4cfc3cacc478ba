/*
 * Carries out the commands that pan, zoom, switch display settings, place the rulers and measure.
 * Handlers pick points through the event they are given and return its outcome: done once they
 * have acted, abandoned when a pick yields no point. Zooming and panning end in ZoomAbout or
 * ZoomToBox, which copy the present view into savedView before changing it, so that
 * CM_ZOOM_PREVIOUS can swap the two.
 */
#include "shell/commands/view_commands.h"

#include "shell/windows/document.h"
#include "tavcore/changes.h"
#include "tavcore/colors.h"
#include "tavcore/maths.h"
#include "tavcore/messages.h"
#include "tavcore/params.h"
#include "tavcore/selection.h"
#include "tavcore/standard_dialogs.h"
#include "tavcore/trace.h"
#include "tavcore/tracking.h"
#include "tavcore/view.h"

namespace tavrix {
namespace {

constexpr double kZoomStep = 2;

// kCommand ties the record to its command, so it is loaded and stored without naming one.
// UnitsParams has no such member, and its caller passes the command.
struct RulerOriginParams {
    static constexpr CommandId kCommand = CommandId::RulerOrigin;
    Point origin;

    void describe(ParamFields& fields) {
        fields.f64(4, origin.x);
        fields.f64(12, origin.y);
    }
};

struct UnitsParams {
    Unit unit = Unit::Inches;

    void describe(ParamFields& fields) { fields.i16(4, unit); }
};

// One step of history, not a stack: a new SaveView overwrites the last. Until the first one it is
// a default ViewRecord.
ViewRecord savedView;

Point ViewCentre() {
    return GetViewRecord().worldRect().centre();
}

// A factor above 1 enlarges: with kZoomStep a scale of 3 becomes 6, and 1 / kZoomStep brings it
// back to 3. Saving comes first, because the next call changes the very record that SaveView
// copies.
int ZoomAbout(ToolEventRecord& event, Point centre, double factor) {
    SaveView();
    SetViewCentreScale(GetViewRecord(), centre, GetViewRecord().scale * factor);
    return event.done();
}

/// A box that is flat either way leaves the view as it is.
int ZoomToBox(ToolEventRecord& event, const Box& box) {
    SaveView();
    // A single horizontal line has a box of height 0, which no finite scale can fill.
    if (box.width() > kNearlyZero && box.height() > kNearlyZero)
        ZoomToWindow(GetViewRecord(), box);
    return event.done();
}

int Redrawn(ToolEventRecord& event) {
    RedrawDrawing();
    return event.done();
}

}  // namespace

void SaveView() {
    savedView = GetViewRecord();
}

int CM_PAN(ToolEventRecord& event) {
    ShowCommandPrompt("Drag the drawing to where you want it.");
    const std::optional<Point> from = PickWorldPoint(event, {.snap = false});
    if (!from)
        return event.abandoned();
    const std::optional<Point> to = PickPoint(event, {.drag = true, .draw = RubberLine(*from)});
    // The centre moves against the drag: with the centre at (10, 10), a drag from (2, 3) to (5, 3)
    // puts it at (7, 10), and the drawing follows the pointer by 3 to the right. The factor 1
    // keeps the scale.
    return to ? ZoomAbout(event, ViewCentre() + *from - *to, 1) : event.abandoned();
}

int CM_REDRAW(ToolEventRecord& event) {
    return Redrawn(event);
}

int CM_ZOOM_FIT(ToolEventRecord& event) {
    if (event.has(ToolEventRecord::kOptions))
        return ZoomToBox(event, GetDrawingBox());
    if (SelectionCount() > 0)
        return ZoomToBox(event, GetSelectionBox());
    // The outcome is dropped because Redrawn gives it again after the redraw.
    ZoomToBox(event, PageBox());
    return Redrawn(event);
}

int CM_ZOOM_IN(ToolEventRecord& event) {
    return ZoomAbout(event, ViewCentre(), kZoomStep);
}

int CM_ZOOM_OUT(ToolEventRecord& event) {
    return ZoomAbout(event, ViewCentre(), 1 / kZoomStep);
}

int CM_ZOOM_TOOL(ToolEventRecord& event) {
    ShowCommandPrompt("Click to zoom in, Shift-click to zoom out, or drag a box round what you want to see.");
    const std::optional<Point> first = PickPoint(event);
    if (!first)
        return event.abandoned();
    // The phase after the first pick tells the gestures apart. None zooms about the point, Click
    // shows the page, and Drag goes on to pick the opposite corner of a box.
    switch (event.phase) {
    case PickPhase::None:
        return ZoomAbout(event, *first, event.has(ToolEventRecord::kReverse) ? 1 / kZoomStep : kZoomStep);
    case PickPhase::Click: return ZoomToBox(event, PageBox());
    case PickPhase::Drag: break;
    }
    const std::optional<Point> second =
        PickPoint(event, {.drag = true, .autoScroll = true, .draw = RubberMarquee(*first)});
    return second ? ZoomToBox(event, Box::spanning(*first, *second)) : event.abandoned();
}

int CM_ZOOM_PREVIOUS(ToolEventRecord& event) {
    // Only the place and the scale go back: the window's size, the grid and the origin may have changed
    // since.
    ViewRecord previous = std::exchange(savedView, GetViewRecord());
    // After the exchange savedView holds the view just left, so its clientRect is the window's
    // present size. Running the command twice therefore comes back to the same place and scale.
    ResizeView(previous, savedView.clientRect);
    GetViewRecord().scale = previous.scale;
    GetViewRecord().topLeft = previous.topLeft;
    ReportChange({Change::Kind::View});
    return event.done();
}

int HF_ZoomActual(ToolEventRecord& event) {
    DebugPrintf("HF_ZoomActual");
    return event.nothingDone();
}

int CM_SHOW_GRID(ToolEventRecord& event) {
    DocState().gridShown = !DocState().gridShown;
    return Redrawn(event);
}

int CM_SNAP_TO_GRID(ToolEventRecord& event) {
    DocState().snapOn = !DocState().snapOn;
    return event.done();
}

int CM_SHOW_COLORS(ToolEventRecord& event) {
    DocState().showColors = !DocState().showColors;
    return Redrawn(event);
}

int CM_SHOW_FILLS(ToolEventRecord& event) {
    SetShowFills(!DocState().showFills);
    return event.done();
}

int CM_SUPPRESS_FILLS(ToolEventRecord& event) {
    if (DocState().panelMode != DocumentMode::Panel) {
        DocState().fillsSuppressed = !DocState().fillsSuppressed;
        // The value passed is the present one; the call is there to run SetShowFills again once
        // the suppression has flipped.
        SetShowFills(DocState().showFills);
    }
    return event.done();
}

// Stores the origin that CM_RULER_ORIGIN loads in its options variant. The dialog starts from the
// present origin, and cancelling it stores nothing.
bool OPT_SetRulerOrigin() {
    RulerOriginParams params{GetViewRecord().rulerOrigin};
    if (!RunRulerOriginDialog(params.origin))
        return false;
    StoreParams(params);
    return true;
}

int CM_RULER_ORIGIN(ToolEventRecord& event) {
    // The stored origin counts only in the options variant. Otherwise the pick replaces it, and a
    // pick without a point empties it, which ends the command before the view is touched.
    std::optional<Point> origin = LoadParams<RulerOriginParams>().origin;
    if (!event.has(ToolEventRecord::kOptions)) {
        ShowCommandPrompt("Click where the rulers are to count from.");
        origin = PickPoint(event, {.drag = true, .draw = [](Overlay& overlay, Point pointer) {
                                       overlay.endlessLine(pointer, {1, 0});
                                       overlay.endlessLine(pointer, {0, 1});
                                   }});
    }
    if (!origin)
        return event.abandoned();
    GetViewRecord().rulerOrigin = *origin;
    ReportChange({Change::Kind::View});
    return event.done();
}

CommandId UnitsCommand(Unit unit) {
    // Relies on the unit commands being numbered in the order of Unit without gaps: unit 1 gives
    // Units1, and unit 3 gives Units1 + 2.
    return static_cast<CommandId>(static_cast<int>(CommandId::Units1) + static_cast<int>(unit) - 1);
}

int CM_UNITS(ToolEventRecord& event, Unit unit) {
    StoreParams(UnitsParams{unit}, UnitsCommand(unit));
    SetCurrentUnit(unit);
    ReportChange({Change::Kind::View});
    return event.done();
}

int CM_MEASURE(ToolEventRecord& event) {
    ShowCommandPrompt(Prompt::MeasureFrom);
    const std::optional<Point> from = PickWorldPoint(event);
    if (!from)
        return event.abandoned();
    const auto readout = [&](Point pointer) -> ReadoutFields {
        return {{"Length", Distance(*from, pointer)},
                {"Angle", AngleOf(pointer - *from), ReadoutField::Kind::Angle}};
    };
    ShowCommandPrompt(Prompt::MeasureTo);
    const std::optional<Point> to = PickWorldPoint(event, {.drag = true,
                                                           .draw = RubberLine(*from),
                                                           .constraint = AnchorPointFilter(*from),
                                                           .readout = readout});
    if (!to)
        return event.abandoned();

    // Points are picked in world coordinates but shown as the rulers count: with the origin at (1,
    // 1), the point (3, 4) reads (2, 3).
    const Point origin = GetViewRecord().rulerOrigin;
    if (Distance(*from, *to) <= kNearlyZero)
        ShowPointInfo(Midpoint(*from, *to) - origin);
    else
        ShowDistanceInfo(*from - origin, *to - origin);
    return event.done();
}

int CM_DRAWING_SIZE(ToolEventRecord& event) {
    const auto page = [] { return std::pair(PageBox(), SubstrateColor()); };
    const auto before = page();
    SetupNewDrawing(DrawingSizeFor::OpenDrawing);
    // Comparing page and colour before and after keeps an unchanged setup from marking the
    // drawing, and the `||` keeps a mark that was there already.
    DocState().modified = DocState().modified || page() != before;
    return event.done();
}

}  // namespace tavrix
