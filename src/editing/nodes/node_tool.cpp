/*
 * Turns one press on the drawing into a node edit. HF_CurveSketch picks a point without snapping,
 * keeps the press in a Press, and looks for a path under it. AddByPress or SelectByPress first
 * brings the selection and the node marks up to date, because ActOnPath then reads those marks to
 * choose what a drag moves. A press that finds no path goes to ActOnEmptySpace.
 */
#include "editing/nodes/node_tool.h"

#include "editing/nodes/node_drags.h"
#include "editing/picking/hit_test.h"
#include "editing/picking/marquee.h"
#include "tavcore/messages.h"
#include "tavcore/objects.h"
#include "tavcore/selection.h"
#include "tavcore/tracking.h"

namespace tavrix {
namespace {

struct Press {
    Point point;
    bool dragging;
    bool adding;
    /// The second modifier takes a path with all its nodes.
    bool wholePath;
};

void DeselectNonPaths() {
    for (const EntityHandle object : SelectionEntries())
        if (!IsPathObj(object))
            RemoveFromSelection(object);
}

void ToggleNodeMarkAt(EntityHandle path, Point point) {
    const std::optional<std::size_t> node = HitTestObjMarks(path, point);
    if (!node)
        return;
    const bool marked = !IsNodeMarked(path, *node);
    SetNodeMarked(path, *node, marked);
    // A closed outline ends where it starts, so both ends get the same mark: with 4 segments,
    // toggling node 0 also sets node 4.
    if (const Outline& outline = *ObjAs<Outline>(path); *node == 0 && outline.closed())
        SetNodeMarked(path, outline.segmentCount(), marked);
}

bool IsSegmentUnmarked(EntityHandle path, Point point) {
    const std::optional<PathPick> pick = IsThisPointOnAPath(point, path);
    if (!pick)
        return false;
    const std::size_t node = pick->hit.node;
    // Both ends of the segment must be unmarked. Node 0 is tested alone, since an unsigned 0 - 1
    // would wrap.
    return !IsNodeMarked(path, node) && (node == 0 || !IsNodeMarked(path, node - 1));
}

void AddByPress(EntityHandle path, const Press& press) {
    // A selected path is dropped by a whole-path press, or when no node lies at the point and none
    // is marked. Otherwise the press only toggles the node it hits.
    if (IsObjSelected(path) &&
        (press.wholePath || !(HitTestObjMarks(path, press.point) || PathHasNodeMarks(path))))
        return RemoveFromSelection(path);
    AddToSelection(path);
    if (press.wholePath)
        SetAllNodesSelected(path, true);
    else
        ToggleNodeMarkAt(path, press.point);
}

void SelectByPress(EntityHandle path, const Press& press) {
    // Keeps all marks when a drag starts at a marked part of a selected path, so that several
    // nodes can move together.
    if (press.dragging && IsObjSelected(path) && (press.wholePath || !IsSegmentUnmarked(path, press.point)))
        return;
    SetSelection(std::array{path});
    SetAllNodesSelected(path, press.wholePath);
}

bool ActOnPath(EntityHandle path, const Press& press, ToolEventRecord& event) {
    const std::optional<std::size_t> node = HitTestObjMarks(path, press.point);
    if (!press.dragging)
        return !node || press.adding || press.wholePath || ReshapeAtNode(path, *node, event);
    if (node)
        return DragNode(path, *node, event);
    // The start is snapped only here; the hit tests above need the pointer's true place.
    return AnyNodesMarked() ? DragMarkedNodes(SnapWorldPoint(press.point), event)
                            : DragSegment(path, press.point, event);
}

bool ActOnEmptySpace(const Press& press, ToolEventRecord& event) {
    if (!press.dragging)
        return true;
    return HeldKeys().ctrl ? SlantBoxSelect(press.point, event, MarqueeTarget::Nodes)
                           : RubberBoxSelect(press.point, event, MarqueeTarget::Nodes, MarqueeRule::Enclosed);
}

}  // namespace

int HF_CurveSketch(ToolEventRecord& event) {
    DeselectNonPaths();
    ShowCommandPrompt(
        "Drag a node or a segment of a path, or click a node for its handles. Shift marks nodes.");
    const auto point = PickWorldPoint(event, {.snap = false});
    if (!point)
        return event.abandoned();
    const Press press{*point, event.phase == PickPhase::Drag, event.has(ToolEventRecord::kAdd),
                      event.has(ToolEventRecord::kOptions)};

    EntityHandle hit = select_entity(press.point, {.groups = true});
    if (press.dragging && !Valid(hit))
        hit = SelectedObjWithMarkAt(press.point);

    if (!Valid(hit) || !IsPathObj(hit)) {
        // Adding keeps the selection in empty space and for any drag, but an adding click on an
        // object that is no path clears it.
        if (!press.adding || (Valid(hit) && !press.dragging))
            ClearSelection();
        return event.afterPicks(ActOnEmptySpace(press, event));
    }
    if (press.adding)
        AddByPress(hit, press);
    else
        SelectByPress(hit, press);
    return event.afterPicks(ActOnPath(hit, press, event));
}

}  // namespace tavrix
