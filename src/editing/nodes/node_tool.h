// The node-edit tool: it marks and drags the nodes, segments and handles of paths.
#pragma once

#include "tavcore/tool_event.h"

namespace tavrix {

/// Handles one click or drag.
int HF_CurveSketch(ToolEventRecord& event);

}  // namespace tavrix
