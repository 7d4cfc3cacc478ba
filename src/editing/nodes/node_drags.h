// The drags of the node-edit tool. Each shows the path as it would become, stores it as one undo step, and is
// false when the user abandoned it or the store refused.
#pragma once

#include <cstddef>

#include "tavcore/handle.h"
#include "tavcore/point.h"
#include "tavcore/tool_event.h"

namespace tavrix {

/// Moves a node with the handles on both sides of it.
bool DragNode(EntityHandle path, std::size_t node, ToolEventRecord& event);

/// Moves the marked nodes of all selected paths.
bool DragMarkedNodes(Point start, ToolEventRecord& event);

/// Moves the straight segment at `grab` with both its ends, or bends the curve there.
bool DragSegment(EntityHandle path, Point grab, ToolEventRecord& event);

/// Shows a node's handles and waits for one of them to be dragged. Any other press goes back to the tool.
bool ReshapeAtNode(EntityHandle path, std::size_t node, ToolEventRecord& event);

}  // namespace tavrix
