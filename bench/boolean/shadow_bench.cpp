// Every type of drop shadow of two overlapping compounds of lettering, as a detailed logo drawn twice a
// little apart gives them, and a tucked one of a plate with letters cut out of it, drawn twice a hair apart,
// its outlines in no order, as a traced logo has them. Ten times the outlines should take at most twelve
// times as long, and a plate of 3,400 outlines less than two seconds.
#include <algorithm>
#include <random>

#include <benchmark/benchmark.h>

#include "boolean/shadow/drop_shadow.h"
#include "support/drawing.h"
#include "support/lettering.h"
#include "tavcore/affine.h"
#include "tavcore/colors.h"
#include "tavcore/document.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/objects.h"
#include "tavcore/params.h"
#include "tavcore/selection.h"

namespace tavrix::test {
namespace {

/// How far the second compound stands from the first, in inches: about a tenth of a letter.
constexpr Point kSecondCopy{0.13, 0.07};
/// How far the second plate stands from the first, in inches.
constexpr Point kSecondPlate{0.0075, -0.0075};

/// Whole letters, in rows, until they hold `outlines` outlines between them.
std::vector<Outline> LettersOf(int outlines) {
    const std::vector<std::vector<Outline>> letters = MakeLettering({.count = outlines});
    std::vector<Outline> chosen;
    for (const std::vector<Outline>& letter : letters) {
        if (chosen.size() >= static_cast<std::size_t>(outlines))
            break;
        chosen.insert(chosen.end(), letter.begin(), letter.end());
    }
    return chosen;
}

/// Letters cut out of a plate that reaches an inch beyond them, in a shuffled order.
std::vector<Outline> PlateOf(int outlines) {
    std::vector<Outline> plate = LettersOf(outlines - 1);
    plate.push_back(Outline::of(BoxOf(plate).grown(1)));
    std::mt19937 random(7);
    std::ranges::shuffle(plate, random);
    return plate;
}

/// The outlines as one compound, and a moved copy of them as another.
std::vector<EntityHandle> TwoCompounds(const std::vector<Outline>& first, Point apart) {
    std::vector<Outline> second;
    for (const Outline& outline : first)
        second.push_back(outline.transformed(Affine::translation(apart)));
    EditBracket edit;
    const EntityHandle layer = CurrentLayer();
    std::vector<EntityHandle> objects{CreatePathsObj(layer, first, Pattern::Filled),
                                      CreatePathsObj(layer, second, Pattern::Filled)};
    edit.commit();
    return objects;
}

void CastShadow(benchmark::State& state, const std::vector<EntityHandle>& compounds,
                const DropShadowParams& params) {
    for (auto _ : state) {
        StoreParams(params);
        SetSelection(compounds);
        ToolEventRecord event;
        HF_DropShadow(event);
        if (event.status != ToolStatus::Done) {
            state.SkipWithError("the shadow failed");
            break;
        }
        state.PauseTiming();
        state.counters["area"] = AreaOf(AllObjects().back());
        Undo();
        state.ResumeTiming();
    }
}

/// Arguments: the outlines of both compounds together, and the type.
void Shadow(benchmark::State& state) {
    StartDocument();
    const int outlines = static_cast<int>(state.range(0));
    CastShadow(state, TwoCompounds(LettersOf(outlines / 2), kSecondCopy),
               {.dx = 0.1,
                .dy = -0.15,
                .type = static_cast<ShadowType>(state.range(1)),
                .depth = 0.02,
                .width = 0.02,
                .colour = 0});
}

/// Argument: the outlines of both plates together.
void TuckedShadowOfPlates(benchmark::State& state) {
    StartDocument();
    const int outlines = static_cast<int>(state.range(0));
    CastShadow(state, TwoCompounds(PlateOf(outlines / 2), kSecondPlate),
               {.dx = 0, .dy = 0.25, .type = ShadowType::Tucked, .depth = 0.001, .colour = 0});
}

void ShadowArguments(benchmark::internal::Benchmark* benchmark) {
    for (int type = static_cast<int>(ShadowType::Behind);
         type <= static_cast<int>(ShadowType::BandWithObjects); ++type)
        for (const int outlines : {1000, 10000})
            benchmark->Args({outlines, type});
}

BENCHMARK(Shadow)->Apply(ShadowArguments)->Unit(benchmark::kMillisecond);
BENCHMARK(TuckedShadowOfPlates)->Arg(1000)->Arg(3400)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrix::test
