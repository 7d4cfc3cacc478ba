// Reading PostScript artwork and plain text of growing size: each reader's time should grow in step with
// its file, so the fitted complexity is linear and the time per byte stays level.
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "interchange/corel/corel_reader.h"
#include "interchange/freehand/freehand_reader.h"
#include "interchange/illustrator/illustrator_reader.h"
#include "interchange/text/text_reader.h"
#include "tavcore/document.h"
#include "tavcore/edit_bracket.h"

namespace tavrix {
namespace {

/// Shapes in rows, with a new colour every so often, so that colour lookups are part of the cost.
constexpr int kShapesPerColor = 50;

std::string Illustrator(int shapes) {
    std::string file =
        "%!PS-Adobe-3.0\n%%Creator: Adobe Illustrator 88\n%%BoundingBox: 0 0 7200 7200\n"
        "%%EndProlog\n%%EndSetup\n";
    for (int i = 0; i < shapes; ++i) {
        const std::string x = std::to_string(i % 100 * 70);
        const std::string y = std::to_string(i / 100 * 70);
        // The division is by whole numbers until the last step: shape 150 gives 150 / 50 = 3, then
        // 3 % 100 / 100.0 = 0.03. The shades start again after 5,000 shapes, so a file of 8,000
        // sets a colour 160 times but has only 100 different ones.
        if (i % kShapesPerColor == 0)
            file += "0 " + std::to_string(i / kShapesPerColor % 100 / 100.0) + " 1 0 k\n";
        file += "*u\n" + x + " " + y + " m\n60 0 60 60 0 60 c\n60 0 L\nf\n" + x + " " + y +
                " m\n30 30 L\n40 30 L\nf\n*U\n";
    }
    return file + "%%Trailer\n";
}

std::string Corel(int shapes) {
    std::string file =
        "%!PS-Adobe-2.0 EPSF-2.0\n%%Creator: CorelDRAW\n%%BoundingBox: 0 0 7200 7200\n%%EndSetup\n";
    for (int i = 0; i < shapes; ++i) {
        const std::string x = std::to_string(i % 100 * 70);
        const std::string y = std::to_string(i / 100 * 70);
        if (i % kShapesPerColor == 0)
            file += "0 " + std::to_string(i / kShapesPerColor % 100 / 100.0) + " 1 0 k\n";
        // The curved path ends in @c and the open one in f, so one f follows two subpaths, a small
        // case of what CorelCompound does with all of its own.
        file += x + " " + y + " m\n" + x + " 60 l\n60 60 60 60 60 0 c\n@c\n" + x + " " + y +
                " m\n30 30 l\n40 30 l\nf\n";
    }
    return file + "%%Trailer\n";
}

/// One compound of many subpaths, as a traced halftone or a line of lettering makes.
std::string CorelCompound(int subpaths) {
    std::string file =
        "%!PS-Adobe-2.0 EPSF-2.0\n%%Creator: CorelDRAW\n%%BoundingBox: 0 0 7200 7200\n%%EndSetup\n";
    for (int i = 0; i < subpaths; ++i) {
        const std::string x = std::to_string(i % 100 * 70);
        const std::string y = std::to_string(i / 100 * 70);
        // Squares of 60 on a grid of 70 stay 10 apart: subpath 205 reaches from (350, 140) to
        // (410, 200).
        const std::string right = std::to_string(i % 100 * 70 + 60);
        const std::string top = std::to_string(i / 100 * 70 + 60);
        file += x + " " + y + " m\n" + right + " " + y + " l\n" + right + " " + top + " l\n" + x + " " + top +
                " l\n@c\n";
    }
    // The only f in the file comes after the loop. Written inside it, each square would be painted
    // by itself and there would be no large compound to read.
    return file + "f\n%%Trailer\n";
}

std::string Freehand(int shapes) {
    std::string file =
        "%!PS-Adobe-2.0 EPSF-1.2\n%%Creator: FreeHand 3.0\n%%BoundingBox: 0 0 7200 7200\n%%EndSetup\n";
    for (int i = 0; i < shapes; ++i) {
        const std::string x = std::to_string(i % 100 * 70);
        const std::string y = std::to_string(i / 100 * 70);
        // The same steps of colour as in the other files, but written as an array before ka.
        if (i % kShapesPerColor == 0)
            file += "[0 " + std::to_string(i / kShapesPerColor % 100 / 100.0) + " 1 0]ka\n";
        file += x + " " + y + " m\n" + x + " 60 L\n60 60 60 60 60 0 C\nh\n" + x + " " + y +
                " m\n30 30 L\n40 30 L\nF\n";
    }
    return file + "%%Trailer\n";
}

std::string PlainText(int lines) {
    std::string file;
    for (int i = 0; i < lines; ++i)
        file += "Item " + std::to_string(i) + "\t12.50\tin stock\n";
    return file;
}

// A template argument of Read has to be a function that takes the stream alone, so this wrapper
// and the three after it fill in the reader's other arguments.
ImportResult ReadIllustratorHere(std::istream& file) {
    return ReadIllustrator(file, AtOwnPlace);
}

ImportResult ReadCorelDrawHere(std::istream& file) {
    return ReadCorelDraw(file, AtOwnPlace);
}

ImportResult ReadFreehandHere(std::istream& file) {
    return ReadFreehand(file, AtOwnPlace);
}

ImportResult ReadPlainText(std::istream& file) {
    return ReadText(file, DefaultPlainTextLayout(), {0, 1000});
}

template <std::string (*make)(int), ImportResult (*read)(std::istream&)>
void Read(benchmark::State& state) {
    // Made once, before the loop, so that writing the file is never part of the time.
    const std::string bytes = make(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        StartDocument();
        std::istringstream file(bytes);
        state.ResumeTiming();
        // As Open and Merge do: one undo step.
        EditBracket edit;
        if (read(file) != ImportResult::Read)
            state.SkipWithError("not read");
        // The clock is still running here, so the cost of the commit counts towards the import.
        edit.commit();
    }
    state.SetComplexityN(static_cast<std::int64_t>(bytes.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// With a multiplier of 4 the sizes between these two are powers of 4, so each reader runs at 500,
// 1,024, 4,096 and 8,000.
constexpr int kFewest = 500;
constexpr int kMost = 8000;

// Each pair of writer and reader is an instance of its own, and the name given here replaces the
// template arguments in the report and in filters.
BENCHMARK(Read<Illustrator, ReadIllustratorHere>)
    ->Name("Illustrator")
    ->RangeMultiplier(4)
    ->Range(kFewest, kMost)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(Read<Corel, ReadCorelDrawHere>)
    ->Name("CorelDraw")
    ->RangeMultiplier(4)
    ->Range(kFewest, kMost)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(Read<CorelCompound, ReadCorelDrawHere>)
    ->Name("CorelDrawCompound")
    ->RangeMultiplier(4)
    ->Range(kFewest, kMost)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(Read<Freehand, ReadFreehandHere>)
    ->Name("FreeHand")
    ->RangeMultiplier(4)
    ->Range(kFewest, kMost)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(Read<PlainText, ReadPlainText>)
    ->Name("PlainText")
    ->RangeMultiplier(4)
    ->Range(kFewest, kMost)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace tavrix
