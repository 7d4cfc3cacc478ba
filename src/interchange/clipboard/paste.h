// The Edit menu's clipboard commands. Paste takes a text drawing script or a metafile picture that another
// program put on the clipboard; this program puts nothing there, so Cut and Copy only say so.
#pragma once

#include "tavcore/tool_event.h"

namespace tavrix {

/// One edit, placed by the pointer. A script is preferred to a metafile when both are offered.
int HF_PasteFromClipboard(ToolEventRecord& event);
int HF_CutToClipboard(ToolEventRecord& event);
int HF_CopyToClipboard(ToolEventRecord& event);

/// Whether Paste has something to take.
bool CanPasteFromClipboard();

}  // namespace tavrix
