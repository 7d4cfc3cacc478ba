// The commands that change how the drawing is shown without changing it, and the measuring tool.
#pragma once

#include "tavcore/tool_event.h"
#include "tavcore/units.h"

namespace tavrix {

/// Keeps the present view for Zoom Previous.
void SaveView();

int CM_PAN(ToolEventRecord& event);
int CM_REDRAW(ToolEventRecord& event);
/// Fits the selection, or the page when there is none; its options variant fits all objects.
int CM_ZOOM_FIT(ToolEventRecord& event);
int CM_ZOOM_IN(ToolEventRecord& event);
int CM_ZOOM_OUT(ToolEventRecord& event);
int CM_ZOOM_TOOL(ToolEventRecord& event);
int CM_ZOOM_PREVIOUS(ToolEventRecord& event);
int HF_ZoomActual(ToolEventRecord& event);

int CM_SHOW_GRID(ToolEventRecord& event);
int CM_SNAP_TO_GRID(ToolEventRecord& event);
int CM_SHOW_COLORS(ToolEventRecord& event);
int CM_SHOW_FILLS(ToolEventRecord& event);
int CM_SUPPRESS_FILLS(ToolEventRecord& event);

bool OPT_SetRulerOrigin();
int CM_RULER_ORIGIN(ToolEventRecord& event);

CommandId UnitsCommand(Unit unit);
int CM_UNITS(ToolEventRecord& event, Unit unit);

int CM_MEASURE(ToolEventRecord& event);
int CM_DRAWING_SIZE(ToolEventRecord& event);

}  // namespace tavrix
