// Plot data for lettering: its cost should follow the number of letters, and hardly the number of pages.
#include <benchmark/benchmark.h>

#include "editing/panels/panel_layout.h"
#include "editing/plot/cut_plot.h"
#include "support/lettering.h"
#include "tavcore/colors.h"
#include "tavcore/document.h"

namespace tavrix {
namespace {

/// The job is spooled and replayed into memory, on media that takes it in so many rows and columns.
void PlotLettering(benchmark::State& state, int rows, int columns, PlotDeviceType type) {
    StartDocument();
    test::AddLettering(test::MakeLettering({.count = static_cast<int>(state.range(0)), .perRow = 100}));
    const Box box = GetDrawingBox();
    PlotJob job{.layer = CurrentLayer()};
    job.device.type = type;
    job.setup.overlap = 0;
    job.setup.setMediaSize(box.width() / columns + 0.01, box.height() / rows + 0.01);
    const PanelPlotInfo panel = SetPanelDefaultInfo(Frame::of(box), job.setup);

    std::ostringstream plot;
    for (auto _ : state) {
        plot.seekp(0);
        if (!DoCutPlot(panel, job, PlotDestination::Stream, &plot))
            return state.SkipWithError("The job failed");
    }
    state.counters["pages"] = static_cast<double>(panel.rows.size() * PagesOfRow(panel, 0, job.setup).size());
    state.counters["bytes"] = static_cast<double>(plot.tellp());
}

BENCHMARK_CAPTURE(PlotLettering, OnePage, 1, 1, PlotDeviceType::Hpgl)
    ->Arg(1000)
    ->Arg(10'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlotLettering, TwentyPages, 5, 4, PlotDeviceType::Hpgl)
    ->Arg(1000)
    ->Arg(10'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlotLettering, Encoded, 1, 1, PlotDeviceType::Hpgl2)
    ->Arg(1000)
    ->Arg(10'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrix
