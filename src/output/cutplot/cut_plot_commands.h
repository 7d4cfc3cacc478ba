// The commands that send the drawing to a cutter or a pen plotter. Each first has a device set up if there is
// none.
#pragma once

#include "editing/plot/page_content.h"
#include "tavcore/tool_event.h"

namespace tavrix {

/// Cuts nothing by itself: the user does, any number of times, while the dialog is open.
void DoCutPlotDialog(PlotMode mode);

int HF_CutPanel(ToolEventRecord& event);
int HF_FillPlot(ToolEventRecord& event);
int HF_SendPlotFile(ToolEventRecord& event);

}  // namespace tavrix
