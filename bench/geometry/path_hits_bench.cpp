// Ten times the elements should cost no more than fifteen times the time.

#include <benchmark/benchmark.h>

#include "geometry/hits/path_hits.h"
#include "tavcore/maths.h"

namespace tavrix {
namespace {

enum class Made { OfLines, OfCubics };

/// A circle that waves in and out once in every ten elements, each about 0.1 inch long.
PathRecord WavyOutline(int elements, double phase, Made made) {
    const auto at = [&](double step) {
        const double swell = 0.1 * std::sin(kTwoPi * step / 10 + phase);
        return Direction((kTwoPi * step + phase) / elements) * (0.1 * elements / kTwoPi + swell);
    };
    const auto arm = [&](double step) { return (at(step + 0.01) - at(step - 0.01)) / 0.06; };
    PathRecord path;
    for (int i = 0; i < elements; ++i) {
        if (made == Made::OfLines)
            path.append(Line{at(i), at(i + 1)});
        else
            path.append(Cubic{at(i), at(i) + arm(i), at(i + 1) - arm(i + 1), at(i + 1)});
    }
    return path;
}

void PathPathHits(benchmark::State& state, Made made) {
    const int elements = static_cast<int>(state.range(0));
    const PathRecord a = WavyOutline(elements, 0, made);
    const PathRecord b = WavyOutline(elements, 2, made);
    std::size_t hits = 0;
    for (auto _ : state)
        hits = BZ_PathPathHits(a, b)->size();
    state.counters["hits"] = static_cast<double>(hits);
}

BENCHMARK_CAPTURE(PathPathHits, lines, Made::OfLines)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PathPathHits, cubics, Made::OfCubics)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrix
