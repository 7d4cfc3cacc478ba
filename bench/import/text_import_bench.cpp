// Plain text import over files of growing length: the time that a line takes, and the heap that the
// drawing keeps for it, which should stay the same per line however long the file.
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "interchange/text/text_reader.h"
#include "support/heap_in_use.h"
#include "tavcore/colors.h"
#include "tavcore/document.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/objects.h"

namespace tavrix {
namespace {

constexpr int kCharactersPerLine = 24;

/// Lines of 24 letters and blanks, as in a list of names.
std::string TextLines(int count) {
    constexpr std::string_view kWords = "Sign Vinyl Cutter Letter Outline Weld Panel Border ";
    std::string file;
    for (int line = 0; line < count; ++line) {
        for (int i = 0; i < kCharactersPerLine; ++i)
            file += kWords[static_cast<std::size_t>(line * 7 + i) % kWords.size()];
        file += '\n';
    }
    return file;
}

void TextImport(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const std::string content = TextLines(lines);
    const PlainTextLayout layout = DefaultPlainTextLayout();
    for (auto _ : state) {
        state.PauseTiming();
        StartDocument();
        const double before = BytesInUse();
        std::istringstream file(content);
        EditBracket edit;
        state.ResumeTiming();
        if (ReadText(file, layout, {0, 1000}) != ImportResult::Read)
            state.SkipWithError("not read");
        state.PauseTiming();
        edit.commit();
        state.counters["bytes_per_line"] = (BytesInUse() - before) / lines;
        // Once drawn or plotted, a text holds its outlines no longer than the visit.
        std::size_t nodes = 0;
        for (const EntityHandle text : MembersOf(CurrentLayer()))
            ForEachOutline(text, [&](const Outline& outline) { nodes += outline.nodes().size(); });
        benchmark::DoNotOptimize(nodes);
        state.counters["bytes_per_line_drawn"] = (BytesInUse() - before) / lines;
        // Undone, the texts wait for Redo; a new drawing lets them go.
        Undo();
        StartDocument();
        state.counters["bytes_per_line_closed"] = (BytesInUse() - before) / lines;
        state.ResumeTiming();
    }
    state.SetComplexityN(lines);
    state.counters["lines_per_second"] =
        benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsIterationInvariantRate);
}

/// What drawing, picking and plotting each text's outlines costs once they are made when asked for.
void TextOutlinesVisit(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    StartDocument();
    std::istringstream file(TextLines(lines));
    if (ReadText(file, DefaultPlainTextLayout(), {0, 1000}) != ImportResult::Read)
        state.SkipWithError("not read");
    for (auto _ : state) {
        std::size_t nodes = 0;
        for (const EntityHandle text : MembersOf(CurrentLayer()))
            ForEachOutline(text, [&](const Outline& outline) { nodes += outline.nodes().size(); });
        benchmark::DoNotOptimize(nodes);
    }
    state.SetComplexityN(lines);
}

BENCHMARK(TextImport)->Arg(1000)->Arg(10000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(TextOutlinesVisit)->RangeMultiplier(10)->Range(1000, 10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrix
