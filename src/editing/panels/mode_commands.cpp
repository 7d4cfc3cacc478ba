/*
 * Switches the document between draw and panel mode, runs the two set-up dialogs, and answers the
 * plot macro and raster plot commands without doing any work.
 */
#include "editing/panels/panel_commands.h"
#include "tavcore/changes.h"
#include "tavcore/document.h"
#include "tavcore/selection.h"

namespace tavrix {
namespace {

int SwitchMode(ToolEventRecord& event, DocumentMode mode) {
    // What is selected belongs to the layers of the mode that is left.
    ClearSelection();
    // Set before the redraw, so that the drawing is shown in the new mode.
    DocState().panelMode = mode;
    RedrawDrawing();
    return event.done();
}

}  // namespace

int HF_DrawMode(ToolEventRecord& event) {
    return SwitchMode(event, DocumentMode::Draw);
}

int HF_PanelMode(ToolEventRecord& event) {
    return SwitchMode(event, DocumentMode::Panel);
}

int HF_PanelSetup(ToolEventRecord& event) {
    // The dialogs work on this local record, so cancelling leaves the stored set-up as it was.
    PanelSetupRecord setup = LoadPanelSetup();
    const bool accepted = event.has(ToolEventRecord::kOptions)
                              ? RunDeviceSetupDialog(setup, DeviceSetupKind::PlotterSetup)
                              : RunDeviceOptionsDialog(setup);
    if (accepted)
        StoreParams(setup);
    return event.doneIf(accepted);
}

int HF_PlotMacro(ToolEventRecord& event) {
    return event.done();
}

bool OPT_RasterPlot() {
    return true;
}

int HF_RasterPlot(ToolEventRecord& event) {
    return event.done();
}

}  // namespace tavrix
