// The dialogs that set up cutting. Each answers true, and has changed its arguments, only after OK.
#pragma once

#include <filesystem>
#include <optional>

#include "tavcore/panels.h"
#include "tavcore/plot_setup.h"

namespace tavrix {

enum class DeviceSetupKind {
    /// Before the first cut, when there is no device yet.
    DeviceInit,
    PlotterSetup,
};

/// Edits the user's devices and media sizes, and selects one of the devices in `setup`.
bool RunDeviceSetupDialog(PanelSetupRecord& setup, DeviceSetupKind kind);

/// Passes, knife offset, overlap, spacing, border margin and pauses.
bool RunDeviceOptionsDialog(PanelSetupRecord& setup);

/// The numbers are stored in files.
enum class PanelScope { CurrentColor, EachColor, AllColors };

bool RunPanelChoiceDialog(PanelScope& scope, double& margin);

bool RunRegMarkDialog(RegMarkKind& kind, double& size);

std::optional<std::filesystem::path> RunOpenPlotFileDialog();
std::optional<std::filesystem::path> RunSavePlotFileDialog();

}  // namespace tavrix
