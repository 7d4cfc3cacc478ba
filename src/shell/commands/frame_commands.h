// The commands about the program rather than the drawing: preferences, palettes and help.
#pragma once

#include "tavcore/tool_event.h"

namespace tavrix {

bool OPT_ProgramSetup();
int HF_ProgramSetup(ToolEventRecord& event);
int HF_Preference(ToolEventRecord& event);

int CM_SHOW_RULERS(ToolEventRecord& event);
int CM_OBJECT_INFO(ToolEventRecord& event);
int CM_TOOL_INFO(ToolEventRecord& event);
int CM_COLOR_BAR(ToolEventRecord& event);
int CM_VIEW_TOOLS(ToolEventRecord& event);
int CM_DOCK_PALETTES(ToolEventRecord& event);
int CM_AUTO_LAYOUT(ToolEventRecord& event);

int HF_HelpHelp(ToolEventRecord& event);
int HF_OmbrixHelp(ToolEventRecord& event);
int HF_CmdHelp(ToolEventRecord& event);
int CM_ABOUT(ToolEventRecord& event);

}  // namespace tavrix
