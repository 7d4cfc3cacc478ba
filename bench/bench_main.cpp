#include <benchmark/benchmark.h>

#include "support/sandbox.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const tavrix::test::Sandbox sandbox;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
