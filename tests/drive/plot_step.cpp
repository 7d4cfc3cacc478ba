/*
 * Plots the open drawing into a file by running the real plot command. A device that writes to a
 * temporary file and a setup with zero overlap, spacing and margin stand in for the user's own
 * while the command's dialog is answered. The user's devices and setup are put back before the
 * output is read and copied to the caller's path.
 */
#include <QAction>
#include <QPushButton>

#include "drive/driver.h"
#include "platform/files.h"
#include "shell/windows/document.h"
#include "tavcore/colors.h"
#include "tavcore/plot_setup.h"

namespace tavrix::test {

bool Driver::plot(const std::filesystem::path& file, CommandId plotCommand) {
    if (!HasDocWindow())
        return false;
    const std::vector<PlotDeviceRecord> usersDevices = GetPlotDeviceList();
    const PanelSetupRecord usersSetup = LoadPanelSetup();

    // A device has no room for a path of any length.
    const TemporaryFile output = TemporaryFile::unique();
    // Artwork, panels and marks that lie off the page still count towards the media size.
    const Box all = GetDrawingBox(EntityHandle::DrawLayers)
                        .add(GetDrawingBox(EntityHandle::PanelLayers))
                        .add(GetObjBox(EntityHandle::RegMarks))
                        .add(PageBox())
                        .grown(1);
    const PlotDeviceRecord device{.name = "Plot file",
                                  .mediaHeight = std::min(all.height(), kMaxMediaLength),
                                  .mediaLength = std::min(all.width(), kMaxMediaLength),
                                  .portName = output.path(),
                                  .toFile = true};
    PanelSetupRecord plain{.overlap = 0, .spacing = 0, .borderMargin = 0, .advanceAfterPlot = false};
    SelectPlotDevice(plain, device);
    SetPlotDeviceList({device});
    StoreParams(plain);

    // Both children are found by object name and used at once, so renaming either in the dialog
    // breaks this step.
    const auto cutAllColors = [](QDialog& dialog) {
        dialog.findChild<QAction*>("allColors")->trigger();
        dialog.findChild<QPushButton*>("cut")->click();
        return true;
    };
    // The command ends as having changed nothing, so it is the file that tells.
    command(plotCommand, {.dialog = cutAllColors});
    SetPlotDeviceList(usersDevices);
    StoreParams(usersSetup);
    // If the plot left nothing to read, the caller's file stays untouched and the step fails.
    const std::optional<Bytes> plotted = ReadWholeFile(output.path());
    return plotted && ReplaceFile(file, *plotted);
}

}  // namespace tavrix::test
