// The commands that work on the selection as a whole. Each is one undo step, and leaves the drawing as it
// was when it fails.
#pragma once

#include "tavcore/tool_event.h"

namespace tavrix {

int HF_SelectAll(ToolEventRecord& event);
int HF_Clear(ToolEventRecord& event);
int HF_ConvertToPath(ToolEventRecord& event);

/// Within their own colours, in the order in which they were picked.
int HF_BringToFront(ToolEventRecord& event);
int HF_SendToBack(ToolEventRecord& event);

/// One compound for each colour of the selection.
int HF_Compound(ToolEventRecord& event);
int HF_UnCompound(ToolEventRecord& event);

bool OPT_ConnectPaths();
int HF_ConnectPaths(ToolEventRecord& event);

bool OPT_Move();
int HF_Move(ToolEventRecord& event);
bool OPT_Duplicate();
int HF_Duplicate(ToolEventRecord& event);

bool OPT_Rotate();
int HF_Rotate(ToolEventRecord& event);
int HF_Fit(ToolEventRecord& event);
bool OPT_MirrorHoriz();
int HF_MirrorHoriz(ToolEventRecord& event);
/// Does nothing: the mirror command has every axis.
int HF_MirrorVert(ToolEventRecord& event);

int HF_ChangeLayerStatus(ToolEventRecord& event);

}  // namespace tavrix
