// The box, oval and circle tools. Each one's options choose how the shape is given, and remember the size
// that was last used. New shapes go into the current layer with the document's pattern.
#pragma once

#include "tavcore/tool_event.h"

namespace tavrix {

bool DoBoxOptions();
int DoDrawBox(ToolEventRecord& event);

bool OPT_DrawOval();
int HF_DrawOval(ToolEventRecord& event);

bool DoCircleOptions();
int DoDrawCircle(ToolEventRecord& event);

}  // namespace tavrix
