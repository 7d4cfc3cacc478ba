// The File menu's commands on the open drawing.
#pragma once

namespace tavrix {

struct ToolEventRecord;

int HF_SaveDoc(ToolEventRecord& event);
int HF_SaveAsDoc(ToolEventRecord& event);
int HF_RevertDoc(ToolEventRecord& event);
int HF_CloseDoc(ToolEventRecord& event);
int HF_MergeDoc(ToolEventRecord& event);

}  // namespace tavrix
