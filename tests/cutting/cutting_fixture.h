// An empty drawing, and a cutter on a port with 48 by 24 inches of media and plain settings.
#pragma once

#include <gmock/gmock.h>

#include "editing/panels/panel_layout.h"
#include "editing/plot/cut_plot.h"
#include "support/cutter.h"
#include "support/drawing.h"
#include "tavcore/colors.h"
#include "tavcore/document.h"
#include "tavcore/objects.h"

namespace tavrix {

// GoogleTest finds this by argument-dependent lookup, which is why it stands beside Point's own
// namespace and not in the test namespace below. Failed comparisons then show coordinates instead
// of raw bytes.
inline void PrintTo(Point point, std::ostream* out) {
    *out << '(' << point.x << ", " << point.y << ')';
}

namespace test {

// A tolerance of 0 asks for the same box, since each must then contain the other.
MATCHER_P2(IsBoxWithin, expected, tolerance, "") {
    *result_listener << arg.left << ' ' << arg.bottom << ' ' << arg.right << ' ' << arg.top;
    return expected.grown(tolerance).contains(arg) && arg.grown(tolerance).contains(expected);
}

/// Of the panel's rows, in their order.
inline std::vector<double> RowHeights(const PanelPlotInfo& panel) {
    std::vector<double> heights;
    for (const PanelRowRecord& row : panel.rows)
        heights.push_back(row.height);
    return heights;
}

/// Of the tiles of one of the panel's rows, in their order.
inline std::vector<double> TileWidths(const PanelPlotInfo& panel, std::size_t row = 0) {
    std::vector<double> widths;
    for (const PanelTileEntry& tile : panel.rows[row].tiles)
        widths.push_back(tile.width);
    return widths;
}

class CuttingFixture : public testing::Test {
protected:
    // The zeros are set after the device is selected, so they hold whatever the selection put into
    // the setup. Storing comes last, when both device and setup are complete.
    CuttingFixture() {
        StartDocument();
        job.device = {.name = "Test cutter", .mediaHeight = 24, .mediaLength = 48, .portName = cutter.port()};
        job.device.serial.flowControl = SerialSettings::FlowControl::XonXoff;
        SelectPlotDevice(setup, job.device);
        setup.overlap = setup.spacing = setup.borderMargin = 0;
        setup.advanceAfterPlot = false;
        job.layer = CurrentLayer();
        storeSetup();
    }

    // The device list, custom sizes and default parameters outlive a test, so they are put back
    // for the next one.
    ~CuttingFixture() override {
        SetPlotDeviceList({});
        SetCustomSizes({});
        DefaultParamArea() = defaults_;
    }

    // Changes to the job or setup after construction reach the stored settings only when this is
    // called again.
    void storeSetup() {
        SetPlotDeviceList({job.device});
        StoreParams(setup);
    }

    // The default layer is looked up at each call, so it is the one current at that moment.
    static EntityHandle add(const Outline& outline, EntityHandle layer = CurrentLayer()) {
        return CreateObj(layer, outline, Pattern::Filled);
    }

    static EntityHandle addBox(const Box& box, EntityHandle layer = CurrentLayer()) {
        return CreateBoxObj(layer, Frame::of(box), Pattern::Filled);
    }

    static EntityHandle layerOfColor(int number) { return DrawLayerOf(GetColorHandle(number)); }

    // The division follows the setup as it stands now, so change the media, overlap or
    // compensation before calling.
    PanelPlotInfo panelOver(const Box& box) const { return SetPanelDefaultInfo(Frame::of(box), setup); }

    /// What the cutter is sent for the panel.
    std::string send(const PanelPlotInfo& panel) {
        // Any message left from an earlier step fails the check below, so tests that provoke
        // messages clear them first. Taking the output empties the cutter for the next call.
        EXPECT_TRUE(DoCutPlot(panel, job));
        EXPECT_THAT(user.messages, testing::IsEmpty());
        return cutter.take();
    }

    std::vector<Stroke> cut(const PanelPlotInfo& panel) { return StrokesOf(send(panel)); }

    RecordingUser user;
    PseudoCutter cutter;
    PlotJob job;
    // This refers to the setup inside the job, so a change through either name changes what is
    // cut. It has to be declared after the job.
    PanelSetupRecord& setup = job.setup;

private:
    // Initialized before the constructor's body runs, and so before the test's own setup is
    // stored.
    CommandParamArea defaults_ = DefaultParamArea();
};

}  // namespace test
}  // namespace tavrix
