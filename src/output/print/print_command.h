// Printing on a system printer or to a PDF file: fitted to one page, or tiled over pages at a ratio, after
// the print options and their preview. Printer Setup chooses the printer for the rest of the run.
#pragma once

#include "tavcore/tool_event.h"

namespace tavrix {

int HF_Print(ToolEventRecord& event);
int HF_PrintSetup(ToolEventRecord& event);
/// Kept so that a menu or a macro that names it finds it; it prints nothing.
int HF_DrawPrintRegMark(ToolEventRecord& event);

}  // namespace tavrix
