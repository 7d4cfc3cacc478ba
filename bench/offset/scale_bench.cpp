// The contour and the stroke of drawings of a thousand and of ten thousand outlines: ten times the outlines
// should take at most twelve times as long. Overlapping lettering is contoured outward with mitres, in three
// round rings, and inward, and stroked; a stack of exact copies of one letter is contoured outward, where
// every outline runs along all the others; and, as a drawing had it, 64 copies of a ring, each its own
// object.
#include <cstddef>
#include <vector>

#include <benchmark/benchmark.h>

#include "offset/commands/contour.h"
#include "offset/commands/stroke.h"
#include "support/drawing.h"
#include "support/lettering.h"
#include "tavcore/colors.h"
#include "tavcore/document.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/objects.h"
#include "tavcore/selection.h"
#include "tavcore/shapes.h"

namespace tavrix::test {
namespace {

constexpr double kOverlap = 0.3;
constexpr double kLetterSize = 1;

/// Letters of the lettering, in order, until they hold at least `outlines` outlines.
std::vector<std::vector<Outline>> LettersOf(std::vector<std::vector<Outline>> lettering,
                                            std::size_t outlines) {
    std::vector<std::vector<Outline>> letters;
    std::size_t count = 0;
    for (std::vector<Outline>& letter : lettering) {
        if (count >= outlines)
            break;
        count += letter.size();
        letters.push_back(std::move(letter));
    }
    return letters;
}

/// Overlapping letters of `state.range(0)` outlines, selected.
void SelectLettering(benchmark::State& state) {
    const auto outlines = static_cast<std::size_t>(state.range(0));
    // Each letter has at least one outline, so as many letters always hold enough.
    const auto lettering =
        MakeLettering({.count = static_cast<int>(outlines), .size = kLetterSize, .overlap = kOverlap});
    StartDocument();
    SetSelection(AddLettering(LettersOf(lettering, outlines)));
}

/// Copies of one letter with a hole, all in one place, each its own object, `state.range(0)` outlines.
void SelectStackedCopies(benchmark::State& state) {
    const std::vector<Outline> letter = MakeLettering({.count = 1, .size = kLetterSize}).front();
    const std::size_t copies = static_cast<std::size_t>(state.range(0)) / letter.size();
    StartDocument();
    SetSelection(AddLettering(std::vector(copies, letter)));
}

void RunContour(benchmark::State& state, const MultiContourOptions& chosen) {
    const std::vector<EntityHandle> selection = AllObjects();
    for (auto _ : state) {
        SetSelection(selection);
        MultiContourOptions options = chosen;
        if (!BO_MultiContour(CurrentLayer(), options)) {
            state.SkipWithError("the contour failed");
            break;
        }
        state.PauseTiming();
        state.counters["area"] = AreaOf(AllObjects().back());
        Undo();
        state.ResumeTiming();
    }
}

void ContourMitred(benchmark::State& state) {
    SelectLettering(state);
    RunContour(state, {.d1 = 0.1, .join = JoinStyle::Mitre, .keepOriginals = false});
}

void ContourRoundRings(benchmark::State& state) {
    SelectLettering(state);
    RunContour(state, {.d1 = 0.02, .ringCount = 3, .join = JoinStyle::Round, .keepOriginals = false});
}

void ContourInward(benchmark::State& state) {
    SelectLettering(state);
    RunContour(state,
               {.d1 = 0.01, .join = JoinStyle::Mitre, .keepOriginals = false, .ringMode = RingMode::Inward});
}

void ContourStackedCopies(benchmark::State& state) {
    SelectStackedCopies(state);
    RunContour(state, {.d1 = 0.1, .join = JoinStyle::Mitre, .keepOriginals = false});
}

/// A circle of radius 1 with a hole of radius 0.5, `state.range(0)` times over in one place.
void ContourStackedRings(benchmark::State& state) {
    const std::vector<Outline> ring{OutlineOf(EllipseRecord{{12, 6}, 1, 1}),
                                    OutlineOf(EllipseRecord{{12, 6}, 0.5, 0.5}).reversed()};
    StartDocument();
    SetSelection(AddLettering(std::vector(static_cast<std::size_t>(state.range(0)), ring)));
    RunContour(state, {.d1 = 0.1, .join = JoinStyle::Mitre, .keepOriginals = false});
}

void Stroke(benchmark::State& state) {
    SelectLettering(state);
    const std::vector<EntityHandle> selection = AllObjects();
    for (auto _ : state) {
        SetSelection(selection);
        EditBracket edit;
        if (Failed(BO_StrokeSelection({.width = 0.02}))) {
            state.SkipWithError("the stroke failed");
            break;
        }
        edit.commit();
        state.PauseTiming();
        state.counters["area"] = AreaOf(AllObjects().back());
        Undo();
        state.ResumeTiming();
    }
}

BENCHMARK(ContourMitred)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ContourRoundRings)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ContourInward)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ContourStackedCopies)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ContourStackedRings)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(Stroke)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrix::test
