// The File menu's commands on the open drawing.
#pragma once

namespace tavrix {

struct ToolEventRecord;

int HF_SaveDoc(ToolEventRecord& event);
int HF_SaveAsDoc(ToolEventRecord& event);
int HF_RevertDoc(ToolEventRecord& event);
int HF_CloseDoc(ToolEventRecord& event);
int HF_MergeDoc(ToolEventRecord& event);

/// Asks about unsaved changes, and saves them if the user wishes. True when the drawing may go.
bool CanClose();

}  // namespace tavrix
