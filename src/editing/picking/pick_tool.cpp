#include "editing/picking/pick_tool.h"

#include "editing/panels/panel_editing.h"
#include "editing/picking/handle_drag.h"
#include "editing/picking/hit_test.h"
#include "editing/picking/marquee.h"
#include "editing/picking/object_readout.h"
#include "editing/picking/preview.h"
#include "tavcore/document.h"
#include "tavcore/maths.h"
#include "tavcore/messages.h"
#include "tavcore/objects.h"
#include "tavcore/selection.h"
#include "tavcore/tracking.h"
#include "tavcore/transform.h"

namespace tavrix {
namespace {

void Select(EntityHandle object) {
    AddToSelection(object);
    SetAllNodesSelected(object, true);
}

void ToggleSelected(EntityHandle object) {
    if (IsObjSelected(object))
        RemoveFromSelection(object);
    else
        Select(object);
}

bool DragSelection(Point start, ToolEventRecord& event) {
    const bool copy = event.has(ToolEventRecord::kOptions);
    const DragPreview preview = DragPreview::ofSelection();
    const auto draw = [&](Overlay& overlay, Point pointer) {
        preview.draw(overlay, Affine::translation(pointer - start));
    };
    const auto end =
        PickWorldPoint(event, {.drag = true, .draw = draw, .constraint = AnchorPointFilter(start)});
    if (!end)
        return false;
    return IsSamePoint(*end, start) || (copy ? CopySelectionBy(*end - start) : MoveSelectionBy(*end - start));
}

/// A line's end marks show where it is but do not reshape it: a drag there holds the line still, rather
/// than moving it when the user meant to reach its end.
bool IgnoreDrag(ToolEventRecord& event) {
    return PickWorldPoint(event, {.drag = true}).has_value();
}

int PickInDrawMode(Point point, EntityHandle hit, ToolEventRecord& event) {
    const bool dragging = event.phase == PickPhase::Drag;
    const bool adding = event.has(ToolEventRecord::kAdd);
    if (dragging && !Valid(hit))
        hit = SelectedObjWithMarkAt(point);

    // Shift also constrains, so a drag on a selected object never takes it out of the selection.
    const bool dragsSelected = dragging && IsObjSelected(hit);
    if (!adding && !dragsSelected)
        ClearSelection();
    if (Valid(hit) && !dragsSelected)
        ToggleSelected(hit);
    if (!dragging)
        return event.done();

    if (!Valid(hit)) {
        const ModifierKeys keys = HeldKeys();
        const MarqueeRule rule = keys.alt ? MarqueeRule::Enclosed : MarqueeRule::Touching;
        return event.afterPicks(keys.ctrl ? SlantBoxSelect(point, event, MarqueeTarget::Objects)
                                          : RubberBoxSelect(point, event, MarqueeTarget::Objects, rule));
    }
    // A path's node marks move it, as the rest of it does.
    const auto handle = IsPathObj(hit) ? std::nullopt : HitTestObjMarks(hit, point);
    if (!handle)
        return event.afterPicks(DragSelection(SnapWorldPoint(point), event));
    SetSelection(std::array{hit});
    if (KindOf(hit) == EntityKind::Line)
        return event.afterPicks(IgnoreDrag(event));
    return event.afterPicks(DragFrameHandle(hit, *handle, event));
}

int OpenPanel(EntityHandle panel, ToolEventRecord& event) {
    const bool adding = event.has(ToolEventRecord::kAdd);
    if (!EditPanel(panel, event))
        return event.nothingDone();
    const CommandId next = event.nextCommand();
    if (adding || next != CommandId::None)
        AddToSelection(panel);
    const bool goesOn = event.status > ToolStatus::None || event.status <= ToolStatus::Leave;
    return goesOn ? event.finish(event.status) : event.done();
}

int PickInPanelMode(Point point, EntityHandle hit, ToolEventRecord& event) {
    const bool dragging = event.phase == PickPhase::Drag;
    if (dragging && !Valid(hit))
        return event.afterPicks(RubberBoxSelect(point, event, MarqueeTarget::Objects, MarqueeRule::Touching));
    if (dragging && IsObjSelected(hit))
        return event.afterPicks(DragSelection(point, event));

    // A click works on compounds and panels; on anything else, a registration mark made as a compound
    // included, it changes nothing. The marquee still takes marks.
    const EntityKind kind = Valid(hit) ? KindOf(hit) : EntityKind::ListHead;
    if (Valid(hit) && ((kind != EntityKind::Compound && kind != EntityKind::Panel) ||
                       ObjPtr(hit)->owner == EntityHandle::RegMarks))
        return event.done();
    if (!event.has(ToolEventRecord::kAdd))
        ClearSelection();
    if (!Valid(hit))
        return event.done();
    if (kind == EntityKind::Compound)
        Select(hit);
    else if (SelectionCount() > 0)
        ToggleSelected(hit);
    else
        return OpenPanel(hit, event);
    return event.done();
}

}  // namespace

int HF_Sketch(ToolEventRecord& event) {
    ShowCommandPrompt(Prompt::Pick);
    const auto point = PickWorldPoint(event, {.readout = SelectedObjReadout(), .snap = false});
    if (!point)
        return event.abandoned();
    if (event.phase == PickPhase::Click && SelectionCount() > 0 && IsTextObj(SelectionEntries().front()))
        return event.chain(CommandId::LeaveText);

    const EntityHandle hit = select_entity(*point, {.groups = true, .inside = true});
    return DocState().panelMode == DocumentMode::Panel ? PickInPanelMode(*point, hit, event)
                                                       : PickInDrawMode(*point, hit, event);
}

}  // namespace tavrix
