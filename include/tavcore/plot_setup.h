// What cutting is set up with: the user's plot devices and media sizes, which the configuration file keeps,
// and the drawing's own set-up. Lengths are inches; x runs along the media feed and y across it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/port.h"
#include "tavcore/box.h"
#include "tavcore/params.h"

namespace tavrix {

inline constexpr int kMaxPlotCopies = 999;
inline constexpr int kMaxPlotPasses = 99;
/// No length of the set-up is greater, which keeps every device coordinate within 32 bits.
inline constexpr double kMaxMediaLength = 100'000;

/// The most bytes that the files have room for.
inline constexpr int kMaxDeviceNameLength = 63;
inline constexpr int kMaxPortNameLength = 147;

struct MediaSize {
    std::string name;
    double mediaHeight = 24;
    double mediaLength = 120;

    friend bool operator==(const MediaSize&, const MediaSize&) = default;
};

enum class PlotDeviceType {
    Hpgl = 1,
    /// HP-GL/2 with encoded polylines.
    Hpgl2 = 20,
    /// HP-GL on a device whose port is held from the very start of a job.
    HeldForJob = 27,
    /// HP-GL on a device whose data can go nowhere but to its port.
    PortOnly = 32,
};

struct PlotDeviceRecord {
    std::string name;
    double mediaHeight = 24;
    double mediaLength = 120;
    PlotDeviceType type = PlotDeviceType::Hpgl;
    /// The path of a device or, with `toFile`, of a file.
    std::string portName;
    bool toFile = false;
    bool throughDriver = false;
    SerialSettings serial;

    bool canPollSize() const { return static_cast<int>(type) < 9; }
    friend bool operator==(const PlotDeviceRecord&, const PlotDeviceRecord&) = default;
};

struct PanelSetupRecord {
    static constexpr CommandId kCommand = CommandId::PlotterOptions;

    std::string deviceName;
    Box media{0, 0, 120, 24};
    int copies = 1;
    int passes = 1;
    /// Cut twice where two rows meet.
    double overlap = 0.5;
    /// Left between pages on the media.
    double spacing = 0.25;
    /// The tiles of a row overlap too, and each is a piece of its own with spacing and a whole border.
    bool separateTiles = false;
    /// A drag knife's tip trails its axis by `compensationDistance`.
    bool compensationOn = false;
    double compensationDistance = 0.01;
    /// Left round the artwork by the Cut/Plot dialog's own panels, and by those of the panel tool.
    double borderMargin = 0.125;
    double panelMargin = 0.25;
    Point offset;
    bool mirror = false;
    bool rotate = false;
    bool advanceAfterPlot = true;
    bool weedingBorder = false;
    bool easyWeed = false;
    bool promptPerColor = false;
    bool pauseBetweenPieces = false;
    double penSize = 0.02;
    double fillAngle = 0;
    bool center = false;

    double knifeOffset() const { return compensationOn ? compensationDistance : 0; }
    /// The length and height of media that pages can cover, short of the knife's overshoot.
    Point cuttableSize() const {
        return {media.width() - 2 * knifeOffset(), media.height() - 2 * knifeOffset()};
    }
    void setMediaSize(double length, double height);

    void describe(ParamFields& fields);
    friend bool operator==(const PanelSetupRecord&, const PanelSetupRecord&) = default;
};

/// The open drawing's set-up, with whatever a damaged file brought put within its limits.
PanelSetupRecord LoadPanelSetup();

std::vector<PlotDeviceRecord> GetPlotDeviceList();
void SetPlotDeviceList(const std::vector<PlotDeviceRecord>& devices);
std::optional<PlotDeviceRecord> FindPlotDevice(std::string_view name);

/// The device that the drawing's set-up names or, if this user has none of that name, the first.
PlotDeviceRecord GetPlotDevice();
/// Gives the set-up the device's name and media.
void SelectPlotDevice(PanelSetupRecord& setup, const PlotDeviceRecord& device);

std::vector<MediaSize> GetCustomSizes();
void SetCustomSizes(const std::vector<MediaSize>& sizes);

}  // namespace tavrix
