/*
 * Runs the interactive editing of one stored panel. EditPanel converts the panel to its working
 * form, lets a PanelEditor change a copy through repeated picks, and then writes the copy back,
 * deletes the panel or leaves it alone. The editor keeps DocState().panelUnderEdit set for its own
 * lifetime. Drags and typed sizes both change panel_, from which the next pick takes its outline,
 * grips and readout.
 */
#include "editing/panels/panel_editing.h"

#include "editing/panels/panel_grips.h"
#include "editing/panels/panel_layout.h"
#include "editing/picking/hit_test.h"
#include "tavcore/changes.h"
#include "tavcore/document.h"
#include "tavcore/messages.h"
#include "tavcore/tracking.h"
#include "tavcore/view.h"

namespace tavrix {
namespace {

double PixelLength() {
    return WindowLengthToWorld(GetViewRecord(), 1);
}

/// The stored panel stays as it is, out of sight, while a copy is edited on the overlay.
class PanelEditor {
public:
    PanelEditor(EntityHandle stored, PanelPlotInfo panel, ToolEventRecord& event)
        : stored_(stored), panel_(std::move(panel)), event_(event) {
        DocState().panelUnderEdit = stored;
        RedrawDrawing();
    }

    ~PanelEditor() {
        DocState().panelUnderEdit = EntityHandle::None;
        RedrawDrawing();
    }

    // A copy's destructor would clear panelUnderEdit while the other editor was still at work.
    PanelEditor(const PanelEditor&) = delete;
    PanelEditor& operator=(const PanelEditor&) = delete;

    PanelPlotInfo run() {
        while (takeAction()) {
        }
        return panel_;
    }

private:
    /// False when the user leaves the panel.
    bool takeAction() {
        ShowCommandPrompt("Drag a grip or the panel's edge, or click a tile to leave it out. Esc ends.");
        const auto draw = [this](Overlay& overlay, Point) {
            DrawPanelOutline(overlay, panel_);
            DrawPanelGrips(overlay, panel_, PixelLength());
        };
        const std::optional<Point> point = PickWorldPoint(
            event_, {.draw = draw, .readout = [this](Point) { return readoutFields(); }, .snap = false});
        // A typed readout value also ends the pick without a point. Editing then goes on, and the
        // next pick builds its fields from the changed panel; any other status ends it.
        if (!point)
            return event_.status == ToolStatus::ReadoutEdited;

        const std::optional<PanelPart> part = HitTestPanelPart(panel_, *point, PixelLength());
        // The grips come first: the panels of several colours often lie exactly on one another.
        if (!part || part->kind == PanelPart::Kind::Tile) {
            // A click on another object is posted again instead of being used here, so that it can
            // act on that object once this editor has gone.
            if (const EntityHandle other = select_entity(*point); Valid(other) && other != stored_) {
                PostClick(*point);
                return false;
            }
        }
        if (!part)
            return true;
        if (part->kind == PanelPart::Kind::Tile) {
            bool& plotted = panel_.rows[part->row].tiles[part->tile].plotted;
            plotted = !plotted;
            return true;
        }
        // A plain click on the edge leaves the panel, while a drag from there moves it.
        if (part->kind == PanelPart::Kind::FrameEdge && event_.phase != PickPhase::Drag)
            return false;
        return drag(*part, *point);
    }

    bool drag(const PanelPart& part, Point from) {
        const PanelSetupRecord setup = LoadPanelSetup();
        // Works from the unchanged panel_ and the whole travel since the press, so the preview
        // gathers no rounding or snapping from earlier pointer positions, and the final result
        // equals the last outline drawn there.
        const auto draggedTo = [&](Point pointer) {
            return DragPanelPart(panel_, part, pointer - from, setup);
        };
        const auto draw = [&](Overlay& overlay, Point pointer) {
            DrawPanelOutline(overlay, draggedTo(pointer));
        };
        const std::optional<Point> to = PickWorldPoint(
            event_, {.drag = true, .draw = draw, .constraint = AnchorPointFilter(from), .snap = false});
        if (to)
            panel_ = draggedTo(*to);
        // An abandoned drag ends the editing too, but panel_ keeps what earlier actions changed.
        return to.has_value();
    }

    ReadoutFields readoutFields() {
        using Kind = ReadoutField::Kind;
        const PanelSetupRecord setup = LoadPanelSetup();
        const Point size = Point{panel_.frame.halfWidth, panel_.frame.halfHeight} * 2;
        // The setter holds a reference into panel_, so the field must not outlive the editor.
        // Assigning a new value to panel_ leaves the reference valid.
        const auto length = [](const char* label, double& value) {
            return ReadoutField{label, value, Kind::Length,
                                [&value](double typed) { value = std::clamp(typed, 0.0, kMaxMediaLength); }};
        };
        // Flags belong to the set-up and are stored at once, whatever becomes of the panel. The
        // setter loads the record again, because `setup` is gone by the time it runs and other
        // values may have changed.
        const auto flag = [&](const char* label, bool PanelSetupRecord::*field) {
            return ReadoutField{label, setup.*field ? 1.0 : 0.0, Kind::Flag, [field](double typed) {
                                    PanelSetupRecord changed = LoadPanelSetup();
                                    changed.*field = typed != 0;
                                    StoreParams(changed);
                                }};
        };
        return {
            {"Width", size.x, Kind::Length,
             [=, this](double width) {
                 resize({1, 0}, width, size.x);
             }},
            {"Height", size.y, Kind::Length,
             [=, this](double height) {
                 resize({0, 1}, height, size.y);
             }},
            length("Overlap", panel_.overlap),
            length("Spacing", panel_.spacing),
            flag("Advance", &PanelSetupRecord::advanceAfterPlot),
            flag("Border", &PanelSetupRecord::weedingBorder),
            {"Strips", static_cast<double>(panel_.rows.size()), Kind::Count,
             [this](double count) {
                 // Clamped while still a double, since converting one beyond the range of int is
                 // undefined.
                 SetPanelRowCount(panel_, static_cast<int>(std::clamp<double>(count, 1, kMaxPanelRows)));
             }},
            length("H offset", panel_.offset.x),
            length("V offset", panel_.offset.y),
            {"Media length", setup.media.width()},
            {"Media height", setup.media.height()},
        };
    }

    /// The left and the bottom edge stay.
    void resize(Point side, double size, double oldSize) {
        // Acts as a drag of the right or top grip. Going from width 10 to 12 gives a travel of 2
        // along the frame's own axis, turned to the page because DragPanelPart turns it back.
        // Sizes of zero or less are ignored.
        if (size > 0)
            panel_ = DragPanelPart(panel_, {PanelPart::Kind::FrameGrip, side},
                                   panel_.frame.toPage().linear(side * (size - oldSize)), LoadPanelSetup());
    }

    EntityHandle stored_;
    PanelPlotInfo panel_;
    ToolEventRecord& event_;
};

}  // namespace

bool EditPanel(EntityHandle panel, ToolEventRecord& event) {
    const std::optional<PanelPlotInfo> opened = ConvertToPanelInfoFormat(panel, LoadPanelSetup());
    if (!opened)
        return false;
    // The temporary editor is destroyed at the end of this statement, so the stored panel is no
    // longer marked as under edit when it is written or deleted below.
    const PanelPlotInfo edited = PanelEditor(panel, *opened, event).run();

    // Comes before anything that touches the panel, as the document or the object may have gone
    // during the picks.
    if (event.status == ToolStatus::DocumentClosed || !ObjExists(panel))
        return false;
    if (event.nextCommand() == CommandId::Clear)
        return DeleteObj(panel);
    // An unchanged panel counts as success without being written. One that was divided afresh on
    // opening differs from its record and is stored even if the user changed nothing.
    return edited == PlotInfoOf(*ObjAs<PanelInfoRecord>(panel)) || SetObjData(panel, RecordOf(edited));
}

}  // namespace tavrix
