// Trapping rows of letters of one colour against the same letters of another, laid a little to the side so
// that every letter overlaps its twin and its neighbour. Ten times the outlines should take at most twelve
// times as long, for every type and whether the whole drawing or the selection is trapped.
#include <benchmark/benchmark.h>

#include "offset/commands/trapping.h"
#include "support/drawing.h"
#include "support/lettering.h"
#include "tavcore/colors.h"
#include "tavcore/document.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/objects.h"
#include "tavcore/selection.h"

namespace tavrix::test {
namespace {

constexpr int kLower = 1;
constexpr int kUpper = 2;
constexpr double kWidth = 0.03;
/// Of the em square: enough to reach into the next letter of the row as well.
constexpr Point kUpperShift{0.45, 0.3};

/// Letters of both colours, about `outlines` outlines in all. Each letter of the lower colour is there
/// `copies` times, as objects pasted on top of one another.
std::vector<EntityHandle> TwoColourLetters(int outlines, int copies) {
    StartDocument();
    const Lettering lettering{.count = outlines};
    const std::vector<std::vector<Outline>> letters = MakeLettering(lettering);
    EditBracket edit;
    std::vector<EntityHandle> objects;
    int made = 0;
    for (const std::vector<Outline>& letter : letters) {
        if (made >= outlines)
            break;
        for (int copy = 0; copy < copies; ++copy)
            objects.push_back(CreatePathsObj(DrawLayerOf(GetColorHandle(kLower)), letter, Pattern::Filled));
        std::vector<Outline> twin;
        for (const Outline& outline : letter)
            twin.push_back(outline.transformed(Affine::translation(kUpperShift * lettering.size)));
        objects.push_back(
            CreatePathsObj(DrawLayerOf(GetColorHandle(kUpper)), std::move(twin), Pattern::Filled));
        made += (copies + 1) * static_cast<int>(letter.size());
    }
    edit.commit();
    return objects;
}

/// Traps letters of both colours, those of the lower one pasted `copies` times over.
void Trap(benchmark::State& state, TrapParams params, int copies = 1) {
    const std::vector<EntityHandle> objects = TwoColourLetters(static_cast<int>(state.range(0)), copies);
    for (auto _ : state) {
        SetSelection(objects);
        StoreParams(params);
        ToolEventRecord event;
        HF_Trapping(event);
        if (event.status != ToolStatus::Done) {
            state.SkipWithError("the trap failed");
            break;
        }
        state.PauseTiming();
        state.counters["area"] = AreaOf(AllObjects().front()) + AreaOf(AllObjects().back());
        Undo();
        state.ResumeTiming();
    }
}

TrapParams Whole(TrapType type) {
    return {.type = type, .allColours = true, .wholeDrawing = true, .width = kWidth};
}

TrapParams Selected(TrapType type) {
    return {.type = type,
            .allColours = false,
            .colourA = kLower,
            .colourB = kUpper,
            .wholeDrawing = false,
            .width = kWidth};
}

void SpreadWholeDrawing(benchmark::State& state) {
    Trap(state, Whole(TrapType::Spread));
}
void CutBackWholeDrawing(benchmark::State& state) {
    Trap(state, Whole(TrapType::CutBack));
}
void KnockoutWholeDrawing(benchmark::State& state) {
    Trap(state, Whole(TrapType::Knockout));
}
/// As a sign whose logo was pasted over and over: a spread between the two colours of the whole drawing.
void SpreadOverStackedCopies(benchmark::State& state) {
    Trap(state,
         {.type = TrapType::Spread,
          .allColours = false,
          .colourA = kLower,
          .colourB = kUpper,
          .wholeDrawing = true,
          .width = kWidth},
         static_cast<int>(state.range(1)));
}
void SpreadSelection(benchmark::State& state) {
    Trap(state, Selected(TrapType::Spread));
}
void CutBackSelection(benchmark::State& state) {
    Trap(state, Selected(TrapType::CutBack));
}
void KnockoutSelection(benchmark::State& state) {
    Trap(state, Selected(TrapType::Knockout));
}

BENCHMARK(SpreadWholeDrawing)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(CutBackWholeDrawing)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(KnockoutWholeDrawing)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(SpreadSelection)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(CutBackSelection)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(KnockoutSelection)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
/// Outlines in all, and copies of each of the lower colour's letters.
BENCHMARK(SpreadOverStackedCopies)->Args({1000, 20})->Args({10000, 20})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrix::test
