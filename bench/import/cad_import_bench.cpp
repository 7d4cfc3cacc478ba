// The CAD and plotter imports over files of growing size: each should take time in proportion to the
// file, a DXF chain of 100,000 lines included. The HP-GL import is set beside hp2xx reading the same plot.
#include <bit>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "interchange/dc2/dc2_reader.h"
#include "interchange/dwg/dwg_reader.h"
#include "interchange/dxf/dxf_reader.h"
#include "interchange/hpgl/hpgl_reader.h"
#include "platform/files.h"
#include "support/hand_packed.h"
#include "tavcore/document.h"

namespace tavrix {
namespace {

/// A zigzag of `count` lines, each starting where the last one ended.
std::string DxfChain(int count) {
    std::string file = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < count; ++i) {
        const int y = i % 2;
        file += "0\nLINE\n8\nCut\n10\n" + std::to_string(i * 0.001) + "\n20\n" + std::to_string(y) +
                "\n11\n" + std::to_string((i + 1) * 0.001) + "\n21\n" + std::to_string(1 - y) + "\n";
    }
    return file + "0\nENDSEC\n0\nEOF\n";
}

/// Circles, arcs and closed polylines that join nothing.
std::string DxfShapes(int count) {
    std::string file = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < count; ++i) {
        // A hundred to a row, 0.2 apart: shape 250 stands at (10, 0.4). A radius of 0.05, or a
        // polyline 0.1 tall, leaves space around each, so no ends meet.
        const std::string x = std::to_string(i % 100 * 0.2), y = std::to_string(i / 100 * 0.2);
        switch (i % 3) {
        case 0: file += "0\nCIRCLE\n10\n" + x + "\n20\n" + y + "\n40\n0.05\n"; break;
        case 1: file += "0\nARC\n10\n" + x + "\n20\n" + y + "\n40\n0.05\n50\n10\n51\n200\n"; break;
        default:
            file += "0\nPOLYLINE\n70\n1\n0\nVERTEX\n10\n" + x + "\n20\n" + y + "\n42\n0.5\n0\nVERTEX\n10\n" +
                    x + "\n20\n" + std::to_string(i / 100 * 0.2 + 0.1) + "\n0\nSEQEND\n";
        }
    }
    return file + "0\nENDSEC\n0\nEOF\n";
}

/// Strokes of ten pen-down moves, as plotting software writes them.
std::string Plot(int count) {
    std::string file = "IN;SP1;";
    for (int i = 0; i < count; ++i) {
        // A thousand strokes to a row, 20 units apart: stroke 1500 starts at (10000, 20). Its ten
        // moves share one PD, each a unit further right and by turns 10 units up and back down, so
        // it ends 10 units short of the next start.
        const int x = i % 1000 * 20, y = i / 1000 * 20;
        file += "PU" + std::to_string(x) + "," + std::to_string(y) + ";PD";
        for (int k = 1; k <= 10; ++k)
            file += std::to_string(x + k) + "," + std::to_string(y + k % 2 * 10) + (k < 10 ? "," : ";");
    }
    return file + "PU;SP0;";
}

std::string Dc2(int count) {
    std::string file = "0 0 6400 6400 0\n";
    for (int i = 0; i < count; ++i) {
        const int x = i % 100 * 64, y = i / 100 * 64;
        file += "1 3 0 0 0\n" + std::to_string(x) + " " + std::to_string(y) + "\n" + std::to_string(x + 32) +
                " " + std::to_string(y) + "\n" + std::to_string(x + 32) + " " + std::to_string(y + 32) + "\n";
        // Every tenth shape brings a second record along, so a count of 1,000 writes 1,100
        // records.
        if (i % 10 == 0)
            file += "16 3 0 0 0\n" + std::to_string(x) + " " + std::to_string(y) + "\n" +
                    std::to_string(x + 16) + " " + std::to_string(y) + "\n" + std::to_string(x) + " " +
                    std::to_string(y + 16) + "\n";
    }
    return file;
}

/// Lines that come in pairs of one chain, and circles, on a few layers.
std::string Dwg(int count) {
    test::HandPacked packed;
    // Each coordinate is packed as the bits of a 32-bit float, not as a rounded integer: 0.5 goes
    // in as 0x3F000000.
    const auto point = [&](float a, float b) {
        packed.i16(1).i32(std::bit_cast<std::uint32_t>(a)).i32(std::bit_cast<std::uint32_t>(b));
    };
    for (int i = 0; i < count; ++i) {
        const float x = static_cast<float>(i % 100), y = static_cast<float>(i / 100);
        const int layer = i % 7;
        // The type byte repeats every three records and the layer byte every seven, so all 21
        // pairings come up in any 21 records in a row: record 8 has type 10 and layer 1.
        packed.i16(0).byte(i % 3 == 2 ? 10 : 2).byte(layer).byte(0).byte(layer + 1).i32(0);
        point(x, y);
        point(x + 0.5F, y + (i % 3 == 1 ? 0.5F : 0.0F));
    }
    return packed.bytes();
}

using Reader = bool (*)(std::istream&);

bool Dc2InPlace(std::istream& file) {
    return ReadDesignCADdc2(file, [](const Box&) { return std::optional(Point{}); });
}

void Import(benchmark::State& state, std::string (*make)(int), Reader read) {
    const std::string content = make(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        StartDocument();
        // One read uses a stream up, so each round gets its own, and the copy of the content is
        // made off the clock.
        std::istringstream file(content);
        state.ResumeTiming();
        if (!read(file))
            state.SkipWithError("not read");
    }
    state.SetComplexityN(state.range(0));
    // The library wants the bytes of all rounds together, hence the product.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * content.size()));
}

void DxfChainImport(benchmark::State& state) {
    Import(state, DxfChain, ReadDXF);
}
void DxfShapesImport(benchmark::State& state) {
    Import(state, DxfShapes, ReadDXF);
}
void HpglImport(benchmark::State& state) {
    Import(state, Plot, LF_ImportHPGL);
}
void Dc2Import(benchmark::State& state) {
    Import(state, Dc2, Dc2InPlace);
}
void DwgImport(benchmark::State& state) {
    Import(state, Dwg, ReadDWG);
}

// A multiplier of 10 gives the sizes 1,000, 10,000 and 100,000, and the time is fitted to a
// constant times that count.
BENCHMARK(DxfChainImport)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DxfShapesImport)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(HpglImport)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Dc2Import)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DwgImport)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

/// hp2xx reading the plot of `HpglImport` and writing nothing worth keeping, started as its own program.
void Hp2xxReading(benchmark::State& state) {
    const TemporaryFile plot = TemporaryFile::named("plot%%%.plt");
    // The stream is a temporary that closes at the end of this statement, so the whole plot is on
    // disk before hp2xx is started.
    std::ofstream(plot.path(), std::ios::binary) << Plot(static_cast<int>(state.range(0)));
    const std::string command = "hp2xx -q -m hpgl -f /dev/null " + plot.path().string() + " >/dev/null 2>&1";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("hp2xx failed");
    state.SetComplexityN(state.range(0));
}

// The work is done in a child process, whose processor time is not counted as this one's.
// Wall-clock time must therefore decide how many rounds to run; it takes in starting the shell and
// hp2xx as well.
BENCHMARK(Hp2xxReading)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrix
