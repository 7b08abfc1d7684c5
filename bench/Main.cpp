// The benchmarks, or, when the environment names one, a run that a benchmark measures as a
// process of its own.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/ClassicRecordRun.h"

int main(int argc, char** argv) {
    if (const char* child = std::getenv("STACCATO_BENCH_CHILD")) {
        if (std::string(child) != "classic-record") return 2;
        classicRecordRunFrameSeconds();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
