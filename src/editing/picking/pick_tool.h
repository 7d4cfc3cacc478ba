// The pick tool, to which every command returns: it selects, moves and scales with the pointer.
#pragma once

#include "tavcore/tool_event.h"

namespace tavrix {

/// Handles one click or drag.
int HF_Sketch(ToolEventRecord& event);

}  // namespace tavrix
