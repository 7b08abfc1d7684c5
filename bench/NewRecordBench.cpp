// The frames of a Classic run that ends in a new record, drawn in software: the slowest one
// (the badge starts at twelve times its size), and the peak memory of the whole run in a
// process of its own.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/ClassicRecordRun.h"

extern char** environ;

namespace {

// The machine is shared: a frame stalled by another process is slow in one run only. Each
// frame's time is the median of its runs, and the slowest of those is the figure.
void BM_ClassicRecordRunFrames(benchmark::State& state) {
    std::vector<std::vector<double>> runs;
    for (auto _ : state) runs.push_back(classicRecordRunFrameSeconds());
    std::vector<double> medians;
    for (std::size_t frame = 0; frame < runs.front().size(); ++frame) {
        std::vector<double> times;
        for (const auto& run : runs)
            if (frame < run.size()) times.push_back(run[frame]);
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        medians.push_back(times[times.size() / 2]);
    }
    state.counters["slowestFrameMs"] = *std::max_element(medians.begin(), medians.end()) * 1000;
    state.counters["framesOver2ms"] =
        static_cast<double>(std::count_if(medians.begin(), medians.end(), [](double s) { return s > 0.002; }));
    state.counters["frames"] = static_cast<double>(medians.size());
    std::vector<double> sorted = medians;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    state.counters["medianFrameMs"] = sorted[sorted.size() / 2] * 1000;
}
BENCHMARK(BM_ClassicRecordRunFrames)->Iterations(5)->Unit(benchmark::kMillisecond);

// The run alone in a child process (this program again, told so by its environment), so
// that the peak counts nothing the other benchmarks left behind.
void BM_ClassicRecordRunPeakMemory(benchmark::State& state) {
    double peakMb = 0;
    for (auto _ : state) {
        const std::string self = "/proc/self/exe";
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        env.emplace_back("STACCATO_BENCH_CHILD=classic-record");
        const std::string report = "/tmp/staccato-bench-peak-" + std::to_string(getpid());
        env.emplace_back("STACCATO_BENCH_PEAK_FILE=" + report);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        char* argv[] = {const_cast<char*>(self.c_str()), nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
            state.SkipWithError("cannot start the child run");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        long peakKb = 0;
        std::ifstream(report) >> peakKb;
        std::remove(report.c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || peakKb <= 0) {
            state.SkipWithError("the child run failed");
            break;
        }
        peakMb = std::max(peakMb, static_cast<double>(peakKb) / 1024);
    }
    state.counters["peakMB"] = peakMb;
}
BENCHMARK(BM_ClassicRecordRunPeakMemory)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
