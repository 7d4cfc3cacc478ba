// The rounded-rectangle tool: it drags a rectangle out, or places one of a fixed size.
#pragma once

#include "tavcore/tool_event.h"

namespace tavrix {

bool OPT_DrawRoundRect();
int HF_DrawRoundRect(ToolEventRecord& event);

}  // namespace tavrix
