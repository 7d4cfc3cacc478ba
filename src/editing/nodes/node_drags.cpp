/*
 * Runs the interactive drags of nodes, segments and handles. The drags of a single path work from
 * a copy of its outline and compute the result afresh from the pointer, so that the preview and
 * the stored path come from the same calculation. DragNode and DragSegment do this through
 * DragPath, while ReshapeAtNode makes its own picks and stores through StorePath. DragMarkedNodes
 * can span several paths and leaves the edit to MoveSelectionBy.
 */
#include "editing/nodes/node_drags.h"

#include <algorithm>
#include <functional>

#include "editing/nodes/node_edits.h"
#include "editing/picking/hit_test.h"
#include "tavcore/maths.h"
#include "tavcore/messages.h"
#include "tavcore/selection.h"
#include "tavcore/store.h"
#include "tavcore/tracking.h"
#include "tavcore/transform.h"

namespace tavrix {
namespace {

using Side = NodeJoint::Side;
using Coupling = NodeJoint::Coupling;

/// What a path becomes with the pointer at a point.
using PathEdit = std::function<Outline(Point pointer)>;

// The node counts have to be compared before the new outline is stored, while the object still
// holds the old one. An edit that keeps the count keeps the marks.
bool StorePath(EntityHandle path, Outline outline) {
    // The marks go by the nodes' numbers, which change when an arc becomes cubics.
    if (outline.nodes().size() != ObjAs<Outline>(path)->nodes().size())
        SetAllNodesSelected(path, false);
    return SetObjData(path, std::move(outline));
}

bool DragPath(EntityHandle path, Point anchor, const PathEdit& edit, ToolEventRecord& event) {
    const auto draw = [&](Overlay& overlay, Point pointer) { overlay.outline(edit(pointer)); };
    const auto end =
        PickWorldPoint(event, {.drag = true, .draw = draw, .constraint = AnchorPointFilter(anchor)});
    // A release at the anchor succeeds without storing anything, so a plain click adds no undo
    // step.
    return end && (IsSamePoint(*end, anchor) || StorePath(path, edit(*end)));
}

std::vector<bool> NodeSet(const Outline& outline, auto isIn) {
    std::vector<bool> set(outline.nodes().size());
    for (std::size_t i = 0; i < set.size(); ++i)
        set[i] = isIn(i);
    return set;
}

void DrawHandles(Overlay& overlay, const NodeJoint& joint) {
    for (const Side side : {Side::Incoming, Side::Outgoing}) {
        if (const std::optional<Point> handle = joint.handle(side)) {
            overlay.line(joint.point(), *handle, Ink::Handle);
            overlay.grip(*handle, Grip::Round);
        }
    }
    overlay.grip(joint.point(), Grip::FilledSquare);
}

/// With Ctrl a handle can be pulled out of the node itself, where the segment is straight.
std::optional<Side> GrabbedHandle(const NodeJoint& joint, Point point, bool ctrl) {
    // The incoming side is tried first and wins where both marks coincide, as when Ctrl is held
    // over a node between two straight segments. The end of an open path has no segment on one
    // side, which rules that side out.
    for (const Side side : {Side::Incoming, Side::Outgoing})
        if (joint.hasSegment(side) && (ctrl || joint.handle(side)) &&
            PointOnMark(point, joint.handle(side).value_or(joint.point())))
            return side;
    return std::nullopt;
}

/// Ctrl makes a smooth node a corner, and any other smooth.
Coupling CouplingAt(const NodeJoint& joint, bool ctrl) {
    if (joint.smooth())
        return ctrl ? Coupling::Independent : Coupling::KeepSmooth;
    return ctrl ? Coupling::MakeSmooth : Coupling::Independent;
}

}  // namespace

bool DragNode(EntityHandle path, std::size_t node, ToolEventRecord& event) {
    ShowCommandPrompt(Prompt::DragNode);
    // A copy, because each pointer position is applied to the outline as it was at the start.
    // Offsets therefore do not add up during the drag.
    const Outline outline = *ObjAs<Outline>(path);
    // Measuring from the node itself, and not from the press, puts the node exactly on the
    // pointer.
    const Point from = outline.nodes()[node].end;
    const std::vector<bool> moved = NodeSet(outline, [node](std::size_t i) { return i == node; });
    return DragPath(
        path, from, [&](Point to) { return MoveNodes(outline, moved, to - from, Handles::MoveAlong); },
        event);
}

bool DragMarkedNodes(Point start, ToolEventRecord& event) {
    constexpr std::size_t kMostPathsShown = 200;
    std::vector<EntityHandle> paths = SelectionEntries();
    std::erase_if(paths, std::not_fn(PathHasNodeMarks));
    const auto moved = [&](EntityHandle path, Point pointer) {
        const Outline& outline = *ObjAs<Outline>(path);
        return MoveNodes(outline, NodeSet(outline, std::bind_front(IsNodeMarked, path)), pointer - start,
                         Handles::MoveAlong);
    };
    const auto draw = [&](Overlay& overlay, Point pointer) {
        // The limit is for the preview alone. With 500 marked paths the first 200 are drawn, while
        // the final move does not use this list.
        for (const EntityHandle path : std::span(paths).first(std::min(paths.size(), kMostPathsShown)))
            overlay.outline(moved(path, pointer));
    };
    const auto end =
        PickWorldPoint(event, {.drag = true, .draw = draw, .constraint = AnchorPointFilter(start)});
    if (!end || IsSamePoint(*end, start))
        return end.has_value();
    // The same move as the Move command's under node edit, so the marks follow an arc turned into cubics.
    return MoveSelectionBy(*end - start);
}

bool DragSegment(EntityHandle path, Point grab, ToolEventRecord& event) {
    Outline outline = *ObjAs<Outline>(path);
    std::optional<PathHit> hit = ClosestPointOnThePath(grab, outline);
    // An arc cannot be bent as a cubic, so the arcs are converted. The search is then repeated,
    // since the node number and `t` of the first hit belong to the old outline.
    if (hit && outline.nodes()[hit->node].arc()) {
        outline = outline.withoutArcs();
        hit = ClosestPointOnThePath(grab, outline);
    }
    // Node 0 only starts the outline and ends no segment, so there is nothing to drag. That is not
    // a failure, hence true.
    if (!hit || hit->node == 0)
        return true;

    const std::size_t node = hit->node;
    if (outline.nodes()[node].straight()) {
        const Point from = SnapWorldPoint(grab);
        // Marks the two ends of the segment: for node 3 these are nodes 2 and 3.
        const std::vector<bool> ends =
            NodeSet(outline, [node](std::size_t i) { return i == node || i + 1 == node; });
        return DragPath(
            path, from, [&](Point to) { return MoveNodes(outline, ends, to - from, Handles::Stay); }, event);
    }
    // Segments are numbered from 0 and named here by their end node, so the one that ends at node
    // 3 is segment 2. Arcs and straight segments are dealt with above, which leaves a cubic for
    // std::get.
    const Cubic curve = std::get<Cubic>(outline.segment(node - 1));
    // The offset runs from the point on the curve and not from the grab, so a press slightly off
    // the curve still brings the curve to the pointer.
    return DragPath(
        path, grab,
        [&](Point to) { return WithCurve(outline, node, BendCurve(curve, hit->t, to - hit->point)); }, event);
}

bool ReshapeAtNode(EntityHandle path, std::size_t node, ToolEventRecord& event) {
    ShowCommandPrompt(Prompt::ReshapeNode);
    const NodeJoint joint(*ObjAs<Outline>(path), node);
    const auto press = PickWorldPoint(
        event, {.draw = [&](Overlay& overlay, Point) { DrawHandles(overlay, joint); }, .snap = false});
    if (!press)
        return false;
    // Read once after the press and kept, so letting go of Ctrl during the drag does not change
    // how the handles are coupled.
    const bool ctrl = HeldKeys().ctrl;
    const std::optional<Side> side = GrabbedHandle(joint, *press, ctrl);
    // The press was not meant for a handle, so it is handed back for the tool to deal with.
    if (!side) {
        ReplayLastPress();
        return true;
    }

    // A click on a handle without a drag stores nothing and just brings the handles up again.
    if (event.phase == PickPhase::Drag) {
        const auto reshaped = [&](Point handle) {
            return joint.reshaped(*side, handle, CouplingAt(joint, ctrl));
        };
        const auto draw = [&](Overlay& overlay, Point pointer) {
            const Outline outline = reshaped(pointer);
            overlay.outline(outline);
            // The joint has turned arcs into cubics, which can renumber the nodes, so its own
            // number is used and not `node`.
            DrawHandles(overlay, NodeJoint(outline, joint.node()));
        };
        const auto end = PickWorldPoint(
            event, {.drag = true, .draw = draw, .constraint = AnchorPointFilter(joint.point())});
        if (!end || !StorePath(path, reshaped(*end)))
            return false;
    }
    // So that the same node's handles show again.
    PostClick(joint.point());
    return true;
}

}  // namespace tavrix
