// The benchmarks, or, when the environment names one, a run that a benchmark measures as a
// process of its own.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/ClassicRecordRun.h"

int main(int argc, char** argv) {
    if (const char* child = std::getenv("STACCATO_BENCH_CHILD")) {
        if (std::string(child) != "classic-record") return 2;
        classicRecordRunFrameSeconds();
        // The run's own peak, from the kernel's high-water mark of this program's memory. The
        // parent's count of its child would not do: a child spawned by vfork shares the
        // parent's memory until exec, and the kernel then counts the parent's peak as its own.
        if (const char* report = std::getenv("STACCATO_BENCH_PEAK_FILE")) {
            std::ifstream status("/proc/self/status");
            std::ofstream out(report);
            for (std::string line; std::getline(status, line);)
                if (line.rfind("VmHWM:", 0) == 0) out << std::stol(line.substr(6)) << "\n";  // in KiB
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
