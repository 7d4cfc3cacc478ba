// Drawings that grow, as the real program meets them: a knife drag across four overlapping compounds of
// about 1,900 small outlines each, near copies and thin rings of one another, which have to be resolved as
// they are painted before they can be cut. The drawings are large and are not kept with the sources: the
// folder that holds them is named by TAVRIX_SCALE_CASES.
#include <cstdlib>
#include <filesystem>

#include <benchmark/benchmark.h>

#include "drive/driver.h"

namespace tavrix::test {
namespace {

std::filesystem::path CaseFile(const char* name) {
    const char* folder = std::getenv("TAVRIX_SCALE_CASES");
    return folder ? std::filesystem::path(folder) / name : std::filesystem::path();
}

void KnifeDragAcrossManyOutlines(benchmark::State& state) {
    const std::filesystem::path drawing = CaseFile("knife-many-outlines.zr");
    if (drawing.empty() || !std::filesystem::exists(drawing)) {
        state.SkipWithError("TAVRIX_SCALE_CASES does not name the folder of knife-many-outlines.zr");
        return;
    }
    Driver program;
    for (auto _ : state) {
        state.PauseTiming();
        if (!program.open(drawing)) {
            state.SkipWithError("the drawing did not open");
            break;
        }
        state.ResumeTiming();
        if (!program.command(CommandId::Knife) || !program.drag({-12.647, 7.389}, {46.945, -0.264})) {
            state.SkipWithError("the knife did not cut");
            break;
        }
    }
}

BENCHMARK(KnifeDragAcrossManyOutlines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrix::test
