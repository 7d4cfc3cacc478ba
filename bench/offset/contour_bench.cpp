// A round contour of welded lettering, side by side with GEOS's buffer of the same outlines as polygons.
// The contour should take at most twice as long, and four times the letters at most six times as long.
// Three rings outward and three inward show what the rings after the first add.
#include <benchmark/benchmark.h>

#include "boolean/commands/merge.h"
#include "offset/commands/contour.h"
#include "support/drawing.h"
#include "support/lettering.h"
#include "support/oracle_geos.h"
#include "tavcore/colors.h"
#include "tavcore/document.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/objects.h"
#include "tavcore/selection.h"

namespace tavrix::test {
namespace {

constexpr double kDistance = 0.05;
constexpr double kFlatness = 0.001;

/// As many as keep a corner within `kFlatness` of its arc at this distance, so GEOS does no needless work.
constexpr int kQuadrantSegments = 4;

EntityHandle WeldedLettering(benchmark::State& state) {
    StartDocument();
    SetSelection(AddLettering(MakeLettering({.count = static_cast<int>(state.range(0)), .overlap = 0.3})));
    ToolEventRecord event;
    HF_MergeObjects(event, MergeKind::Weld);
    if (event.status != ToolStatus::Done)
        state.SkipWithError("the weld failed");
    return AllObjects().front();
}

void Contour(benchmark::State& state) {
    AddToSelection(WeldedLettering(state));
    for (auto _ : state) {
        MultiContourOptions options{.d1 = kDistance};
        if (!BO_MultiContour(CurrentLayer(), options)) {
            state.SkipWithError("the contour failed");
            break;
        }
        state.PauseTiming();
        state.counters["area"] = AreaOf(AllObjects().back()) + AreaOf(AllObjects().front());
        Undo();
        state.ResumeTiming();
    }
}

/// Three rings, outward or inward.
void ContourRings(benchmark::State& state) {
    AddToSelection(WeldedLettering(state));
    for (auto _ : state) {
        MultiContourOptions options{.d1 = kDistance, .ringCount = static_cast<int>(state.range(1))};
        options.ringMode = state.range(2) != 0 ? RingMode::Inward : RingMode::Outward;
        if (!BO_MultiContour(CurrentLayer(), options)) {
            state.SkipWithError("the contour failed");
            break;
        }
        state.PauseTiming();
        Undo();
        state.ResumeTiming();
    }
}

void GeosBuffer(benchmark::State& state) {
    std::vector<Polyline> rings;
    for (const Outline& outline : ObjOutlines(WeldedLettering(state)))
        rings.push_back(outline.flattened(kFlatness));
    const GeosShape lettering = GeosShape::evenOdd(rings);
    for (auto _ : state)
        state.counters["area"] = lettering.roundBuffer(kDistance, kQuadrantSegments).area();
}

BENCHMARK(Contour)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(ContourRings)->Args({1000, 3, 0})->Args({1000, 3, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(GeosBuffer)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrix::test
