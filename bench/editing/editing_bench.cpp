/*
 * Times a chain of edits and a pick on rows of lettering, 150 letters to a row. The edits change
 * the drawing they work on, so each round starts from a new one, built with the clock stopped.
 * Picking repeats on one drawing, built and selected before its loop starts.
 */
#include <benchmark/benchmark.h>

#include "editing/arrange/arrange_commands.h"
#include "editing/picking/hit_test.h"
#include "support/lettering.h"
#include "tavcore/colors.h"
#include "tavcore/document.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/transform.h"

namespace tavrix {
namespace {

void StartLettering(const benchmark::State& state) {
    StartDocument();
    test::AddLettering(test::MakeLettering({.count = static_cast<int>(state.range(0)), .perRow = 150}));
}

void SelectMoveDuplicateDeleteUndo(benchmark::State& state) {
    ToolEventRecord event;
    for (auto _ : state) {
        state.PauseTiming();
        StartLettering(state);
        state.ResumeTiming();
        HF_SelectAll(event);
        benchmark::DoNotOptimize(MoveSelectionBy({1, 1}));
        HF_Duplicate(event);
        HF_Clear(event);
        // Three steps back, one for each call above that edits: the move, the duplicate and the
        // clear.
        for (int step = 0; step < 3; ++step)
            Undo();
    }
}

/// The worst case: all are selected and the point is in the last letter.
void Pick(benchmark::State& state) {
    StartLettering(state);
    ToolEventRecord event;
    HF_SelectAll(event);
    const Point point = GetObjBox(ObjPtr(CurrentLayer())->last).centre();
    for (auto _ : state)
        benchmark::DoNotOptimize(select_entity(point, {.groups = true, .inside = true}));
}

BENCHMARK(SelectMoveDuplicateDeleteUndo)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Pick)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrix
