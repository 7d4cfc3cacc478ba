// Welding rows of overlapping letters, side by side with GEOS's union of the same outlines as polygons.
// The weld should take no longer than GEOS, four times the letters at most six times as long, and ten times
// the letters in rows of a hundred at most eleven times as long.
#include <benchmark/benchmark.h>

#include "boolean/commands/merge.h"
#include "support/drawing.h"
#include "support/lettering.h"
#include "support/oracle_geos.h"
#include "tavcore/document.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/objects.h"
#include "tavcore/selection.h"

namespace tavrix::test {
namespace {

constexpr double kFlatness = 0.001;
constexpr double kOverlap = 0.3;

constexpr int kLongRow = 100;

std::vector<std::vector<Outline>> Letters(benchmark::State& state, int perRow = Lettering{}.perRow) {
    return MakeLettering({.count = static_cast<int>(state.range(0)), .perRow = perRow, .overlap = kOverlap});
}

void WeldLetters(benchmark::State& state, const std::vector<std::vector<Outline>>& lettering) {
    StartDocument();
    const std::vector<EntityHandle> letters = AddLettering(lettering);
    for (auto _ : state) {
        SetSelection(letters);
        ToolEventRecord event;
        HF_MergeObjects(event, MergeKind::Weld);
        if (event.status != ToolStatus::Done) {
            state.SkipWithError("the weld failed");
            break;
        }
        state.PauseTiming();
        state.counters["area"] = AreaOf(AllObjects().front());
        Undo();
        state.ResumeTiming();
    }
}

void Weld(benchmark::State& state) {
    WeldLetters(state, Letters(state));
}

void WeldLongRows(benchmark::State& state) {
    WeldLetters(state, Letters(state, kLongRow));
}

void GeosUnaryUnion(benchmark::State& state) {
    std::vector<GeosShape> shapes;
    for (const std::vector<Outline>& letter : Letters(state)) {
        std::vector<Polyline> rings;
        for (const Outline& outline : letter)
            rings.push_back(outline.flattened(kFlatness));
        shapes.push_back(GeosShape::evenOdd(rings));
    }
    const GeosShape all = GeosShape::collection(shapes);
    for (auto _ : state)
        state.counters["area"] = all.unaryUnion().area();
}

BENCHMARK(Weld)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(WeldLongRows)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(GeosUnaryUnion)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrix::test
