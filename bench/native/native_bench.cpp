// Saving and opening lettering, beside building the same objects straight in the store.
// Ten times the letters should cost at most 12 times the time, and opening at most 3 times building.
#include <fstream>

#include <benchmark/benchmark.h>

#include "interchange/native/reader.h"
#include "interchange/native/writer.h"
#include "platform/files.h"
#include "support/lettering.h"
#include "tavcore/document.h"

namespace tavrix {
namespace {

auto Letters(const benchmark::State& state) {
    return test::MakeLettering({.count = static_cast<int>(state.range(0))});
}

// Each pass needs a fresh drawing, or its objects would join those of the pass before. The clock
// stands still meanwhile, so the cost of starting one stays out of the result.
void StartUntimed(benchmark::State& state, StartColors colors) {
    state.PauseTiming();
    StartDocument(colors);
    state.ResumeTiming();
}

// Opening the stream for output empties the file, so repeated saves do not append. The stream
// closes on return, so the last buffered bytes are written within the caller's timing and are
// there before Open reads them back.
void SaveTo(benchmark::State& state, const TemporaryFile& target) {
    std::ofstream file(target.path(), std::ios::binary);
    if (!TWriteOrlendaDrawing(file, false))
        state.SkipWithError("not saved");
}

Outline NodeByNode(const Outline& source) {
    Outline built(source.start());
    // The constructor has taken the starting point, so the first node is skipped, and the source
    // must have at least one. Four nodes thus give three calls, each a curve, an arc or, when the
    // node is neither, a line.
    for (const PathNodeRecord& node : source.nodes().subspan(1)) {
        if (const CurveDataRecord* curve = node.curve())
            built.curveTo(curve->control1, curve->control2, node.end);
        else if (const Arc* arc = node.arc())
            built.arcTo(*arc);
        else
            built.lineTo(node.end);
    }
    return built;
}

/// Node by node, as any source of a drawing has to.
void BuildInStore(benchmark::State& state) {
    const auto letters = Letters(state);
    for (auto _ : state) {
        StartUntimed(state, StartColors::Default);
        std::vector<std::vector<Outline>> built;
        for (const auto& letter : letters) {
            built.emplace_back();
            for (const Outline& outline : letter)
                built.back().push_back(NodeByNode(outline));
        }
        test::AddLettering(built);
    }
}

void Save(benchmark::State& state) {
    StartDocument();
    test::AddLettering(Letters(state));
    const TemporaryFile target = TemporaryFile::unique();
    for (auto _ : state)
        SaveTo(state, target);
}

void Open(benchmark::State& state) {
    StartDocument();
    test::AddLettering(Letters(state));
    const TemporaryFile source = TemporaryFile::unique();
    // The clock starts with the loop, so this one save is not counted. If it fails, the error set
    // here keeps the loop from running at all.
    SaveTo(state, source);
    for (auto _ : state) {
        StartUntimed(state, StartColors::None);
        std::ifstream file(source.path(), std::ios::binary);
        if (!TReadOrlendaDrawing(file))
            state.SkipWithError("not opened");
    }
}

BENCHMARK(BuildInStore)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Save)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Open)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrix
