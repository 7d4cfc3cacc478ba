// The knife: the user draws a straight line, and the objects on it are replaced by their pieces.
#pragma once

#include "tavcore/curves.h"
#include "tavcore/tool_event.h"

namespace tavrix {

/// The line is dragged, or given by two clicks.
int HF_GinsuCut(ToolEventRecord& event);

/// Cuts the selected objects and selects their pieces. With nothing selected it cuts all that shows.
int BO_KnifeCutSelection(ToolEventRecord& event, const Line& line);

}  // namespace tavrix
