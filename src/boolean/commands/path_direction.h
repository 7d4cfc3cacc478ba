// The commands that decide which of the selected paths are solid, running counter-clockwise, and which
// are holes, running clockwise.
#pragma once

#include "tavcore/tool_event.h"

namespace tavrix {

/// Rebuilds the paths, colour by colour, as one filled object for each outer outline with all that lies in
/// it. The new objects are selected, and so are those that hold no path.
int HF_AutomaticPaths(ToolEventRecord& event);

int HF_SolidPaths(ToolEventRecord& event);
int HF_HolePaths(ToolEventRecord& event);

}  // namespace tavrix
