/*
 * Runs the benchmarks picked by the command-line arguments, with one sandbox alive around all of
 * them.
 */
#include <benchmark/benchmark.h>

#include "platform/memory.h"
#include "support/sandbox.h"

int main(int argc, char** argv) {
    tavrix::KeepFreedMemory();
    benchmark::Initialize(&argc, argv);
    const tavrix::test::Sandbox sandbox;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
