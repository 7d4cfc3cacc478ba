// The System Information dialog.
#pragma once

#include "tavcore/tool_event.h"

namespace tavrix {

int HF_SystemInfo(ToolEventRecord& event);

}  // namespace tavrix
