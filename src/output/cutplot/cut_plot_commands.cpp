/*
 * Makes sure a plot device is set up before the dialog or plot file opens. If the user cancels
 * that setup, neither opens, and the cut and fill commands still report that nothing was done.
 */
#include "output/cutplot/cut_plot_commands.h"

#include "editing/plot/spooler.h"
#include "output/cutplot/cut_plot_dialog.h"
#include "tavcore/plot_dialogs.h"

namespace tavrix {
namespace {

bool EnsurePlotDevice() {
    if (!GetPlotDeviceList().empty())
        return true;
    PanelSetupRecord setup = LoadPanelSetup();
    if (!RunDeviceSetupDialog(setup, DeviceSetupKind::DeviceInit))
        return false;
    StoreParams(setup);
    // The list is read again, since accepting the dialog need not have produced a device.
    return !GetPlotDeviceList().empty();
}

int RunCutPlot(ToolEventRecord& event, PlotMode mode) {
    if (EnsurePlotDevice())
        DoCutPlotDialog(mode);
    // Cutting leaves the drawing as it is.
    return event.nothingDone();
}

}  // namespace

void DoCutPlotDialog(PlotMode mode) {
    // Without a state for the drawing no dialog appears.
    if (std::optional<CutPlotState> state = CutPlotState::ofDrawing(mode))
        TQXCutPlotDialog(*state).exec();
}

int HF_CutPanel(ToolEventRecord& event) {
    return RunCutPlot(event, PlotMode::Cut);
}

int HF_FillPlot(ToolEventRecord& event) {
    return RunCutPlot(event, PlotMode::Fill);
}

int HF_SendPlotFile(ToolEventRecord& event) {
    // The order matters: no plot file is asked for until a device exists.
    return event.doneIf(EnsurePlotDevice() && OpenandPlotfile());
}

}  // namespace tavrix
