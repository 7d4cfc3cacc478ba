// A knife drawn through a long row of overlapping letters, as separate objects, as one compound whose
// outlines cross and as one that holds each letter three times over, and masking a block of letters with a
// copy of it half a letter aside. Ten times the outlines should take at most twelve times as long.
#include <benchmark/benchmark.h>

#include "boolean/commands/knife_command.h"
#include "boolean/commands/merge.h"
#include "support/drawing.h"
#include "support/lettering.h"
#include "tavcore/affine.h"
#include "tavcore/colors.h"
#include "tavcore/document.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/objects.h"
#include "tavcore/selection.h"

namespace tavrix::test {
namespace {

constexpr double kOverlap = 0.3;
constexpr double kLetterSize = 2;
/// Of the em square above the baseline, where the line runs through every letter.
constexpr double kCutHeight = 0.3 * kLetterSize;
constexpr int kGround = 1;
constexpr int kFigure = 2;

/// Letters, each with its outlines, until they have as many outlines as asked.
std::vector<std::vector<Outline>> LettersOfOutlines(int outlines, int perRow, double overlap) {
    const std::vector<std::vector<Outline>> lettering =
        MakeLettering({.count = outlines, .size = kLetterSize, .perRow = perRow, .overlap = overlap});
    std::vector<std::vector<Outline>> letters;
    int count = 0;
    for (const std::vector<Outline>& letter : lettering) {
        if (count >= outlines)
            break;
        letters.push_back(letter);
        count += static_cast<int>(letter.size());
    }
    return letters;
}

std::vector<Outline> AllOf(const std::vector<std::vector<Outline>>& letters) {
    std::vector<Outline> outlines;
    for (const std::vector<Outline>& letter : letters)
        outlines.insert(outlines.end(), letter.begin(), letter.end());
    return outlines;
}

/// A level line right through a row, from before its first letter to past its last.
Line AcrossTheRow(const std::vector<Outline>& outlines) {
    Box box = outlines.front().box();
    for (const Outline& outline : outlines)
        box.add(outline.box());
    return {{box.left - 1, kCutHeight}, {box.right + 1, kCutHeight}};
}

/// Runs a command on these objects each time round, and takes it back untimed.
template <class Command>
void EachTime(benchmark::State& state, const std::vector<EntityHandle>& objects, Command command) {
    for (auto _ : state) {
        SetSelection(objects);
        ToolEventRecord event;
        command(event);
        if (event.status != ToolStatus::Done) {
            state.SkipWithError("the command failed");
            break;
        }
        state.PauseTiming();
        state.counters["objects"] = static_cast<double>(AllObjects().size());
        Undo();
        state.ResumeTiming();
    }
}

void CutAcross(benchmark::State& state, const std::vector<EntityHandle>& objects, const Line& line) {
    EachTime(state, objects, [&](ToolEventRecord& event) { BO_KnifeCutSelection(event, line); });
}

/// Every letter an object of its own.
void KnifeLetters(benchmark::State& state) {
    const auto letters = LettersOfOutlines(static_cast<int>(state.range(0)), state.range(0), kOverlap);
    StartDocument();
    CutAcross(state, AddLettering(letters), AcrossTheRow(AllOf(letters)));
}

/// All of them one compound, which is painted by the even-odd rule where letters overlap.
void KnifeCompound(benchmark::State& state) {
    const auto letters = LettersOfOutlines(static_cast<int>(state.range(0)), state.range(0), kOverlap);
    StartDocument();
    EntityHandle compound;
    {
        EditBracket edit;
        compound = CreatePathsObj(CurrentLayer(), AllOf(letters), Pattern::Filled);
        edit.commit();
    }
    CutAcross(state, {compound}, AcrossTheRow(AllOf(letters)));
}

/// The same with every letter pasted over itself twice, as artwork that has passed through many hands holds
/// it: three copies, painted as one.
void KnifeStackedCopies(benchmark::State& state) {
    constexpr int kCopies = 3;
    const auto letters =
        LettersOfOutlines(static_cast<int>(state.range(0)) / kCopies, state.range(0), kOverlap);
    std::vector<Outline> outlines;
    for (const Outline& outline : AllOf(letters))
        outlines.insert(outlines.end(), kCopies, outline);
    StartDocument();
    EntityHandle compound;
    {
        EditBracket edit;
        compound = CreatePathsObj(CurrentLayer(), outlines, Pattern::Filled);
        edit.commit();
    }
    CutAcross(state, {compound}, AcrossTheRow(outlines));
}

/// Two compounds of half the outlines each, in two colours.
void Mask(benchmark::State& state) {
    const auto letters = LettersOfOutlines(static_cast<int>(state.range(0)) / 2, Lettering{}.perRow, 0);
    std::vector<Outline> ground = AllOf(letters);
    std::vector<Outline> figure;
    for (const Outline& outline : ground)
        figure.push_back(outline.transformed(Affine::translation({kLetterSize / 4, kLetterSize / 8})));
    StartDocument();
    std::vector<EntityHandle> pair;
    {
        EditBracket edit;
        pair.push_back(CreatePathsObj(DrawLayerOf(GetColorHandle(kGround)), ground, Pattern::Filled));
        pair.push_back(CreatePathsObj(DrawLayerOf(GetColorHandle(kFigure)), figure, Pattern::Filled));
        edit.commit();
    }
    EachTime(state, pair, [](ToolEventRecord& event) { HF_MergeObjects(event, MergeKind::Mask); });
}

BENCHMARK(KnifeLetters)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(KnifeCompound)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(KnifeStackedCopies)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Mask)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrix::test
