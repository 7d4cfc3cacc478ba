// The running program with 10,000 letters in view. A scroll step and a rubber-band move should each cost
// under a tenth of a full render, and waiting for the user nothing at all.
#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QScrollBar>

#include "drive/driver.h"
#include "support/lettering.h"

namespace tavrix::test {
namespace {

struct Lettered : Driver {
    Lettered() {
        newDrawing(240, 160);
        perform([] { AddLettering(MakeLettering({.count = 10'000, .perRow = 140})); });
        options(CommandId::ZoomFit);
    }
};

void FullRender(benchmark::State& state) {
    Lettered program;
    for (auto _ : state)
        program.command(CommandId::Redraw);
}

/// Scrolls down some way and back, so the strips that are filled in on the way are counted too.
void ScrollStep(benchmark::State& state) {
    constexpr int kStepsEachWay = 8;
    Lettered program;
    QScrollBar* bar = program.find<QAbstractScrollArea>("drawWindow")->verticalScrollBar();
    int step = 0;
    for (auto _ : state) {
        const bool down = step++ / kStepsEachWay % 2 == 0;
        program.perform([&] {
            bar->triggerAction(down ? QScrollBar::SliderSingleStepAdd : QScrollBar::SliderSingleStepSub);
        });
    }
}

void RubberBandMove(benchmark::State& state) {
    Lettered program;
    program.command(CommandId::Oval);
    program.press({10, 10});
    int step = 0;
    for (auto _ : state)
        program.move({100.0 + ++step % 50, 100});
}

/// Compare its CPU time with its real time.
void WaitingForTheUser(benchmark::State& state) {
    Lettered program;
    for (auto _ : state)
        program.wait(std::chrono::milliseconds(250));
}

BENCHMARK(FullRender)->Unit(benchmark::kMillisecond);
BENCHMARK(ScrollStep)->Unit(benchmark::kMillisecond);
BENCHMARK(RubberBandMove)->Unit(benchmark::kMillisecond);
BENCHMARK(WaitingForTheUser)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace
}  // namespace tavrix::test
