// Scaling an object by one of the eight handles of its frame.
#pragma once

#include <cstddef>

#include "tavcore/handle.h"
#include "tavcore/tool_event.h"

namespace tavrix {

/// Goes on from a drag that has begun on handle number `handle`. The opposite handle stays where it is;
/// Shift keeps the proportions. With the second modifier a text is fitted to the frame by its spacing.
/// False when the drag was abandoned or refused.
bool DragFrameHandle(EntityHandle object, std::size_t handle, ToolEventRecord& event);

}  // namespace tavrix
