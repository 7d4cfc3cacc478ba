// Guides are ordinary objects in a list of their own, which is drawn in grey and never cut.
#pragma once

#include "tavcore/tool_event.h"

namespace tavrix {

/// Makes guides of the selected objects, except for texts, compounds and groups.
int HF_MakeGuide(ToolEventRecord& event);
/// Goes on from a drag that has begun in a ruler.
int HF_CreateGuide(ToolEventRecord& event);
/// Gives the selected guides the current colour.
int HF_ReleaseAllGuide(ToolEventRecord& event);
int HF_LockGuides(ToolEventRecord& event);
int HF_HideGuides(ToolEventRecord& event);

}  // namespace tavrix
