// Editing a panel by its grips: the frame's resize it, the boundaries' move them, its edge moves the whole,
// and a click in a tile switches that between cut and not cut.
#pragma once

#include "tavcore/handle.h"
#include "tavcore/tool_event.h"

namespace tavrix {

/// Picks until the user leaves the panel, and then stores it under the same handle as one undo step, so no
/// bracket should be open. The Clear command deletes it. `event.status` is that of the last pick.
/// False, with the panel as it was, when it could not be edited or stored.
bool EditPanel(EntityHandle panel, ToolEventRecord& event);

}  // namespace tavrix
