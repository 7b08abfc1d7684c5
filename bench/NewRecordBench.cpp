// The frames of a Classic run that ends in a new record, drawn in software: the slowest one
// (the badge starts at twelve times its size), and the peak memory of the whole run in a
// process of its own.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <string>

#include "bench/ClassicRecordRun.h"

extern char** environ;

namespace {

void BM_ClassicRecordRunFrames(benchmark::State& state) {
    double slowest = 0, over2ms = 0, frames = 0;
    for (auto _ : state) {
        const std::vector<double> seconds = classicRecordRunFrameSeconds();
        slowest = std::max(slowest, *std::max_element(seconds.begin(), seconds.end()));
        over2ms += static_cast<double>(std::count_if(seconds.begin(), seconds.end(), [](double s) { return s > 0.002; }));
        frames += static_cast<double>(seconds.size());
    }
    state.counters["slowestFrameMs"] = slowest * 1000;
    state.counters["framesOver2ms"] = over2ms / static_cast<double>(state.iterations());
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ClassicRecordRunFrames)->Iterations(3)->Unit(benchmark::kMillisecond);

// The run alone in a child process (this program again, told so by its environment), so
// that the peak counts nothing the other benchmarks left behind.
void BM_ClassicRecordRunPeakMemory(benchmark::State& state) {
    double peakMb = 0;
    for (auto _ : state) {
        const std::string self = "/proc/self/exe";
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        env.emplace_back("STACCATO_BENCH_CHILD=classic-record");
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
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the child run failed");
            break;
        }
        peakMb = std::max(peakMb, static_cast<double>(usage.ru_maxrss) / 1024);  // ru_maxrss is in KiB
    }
    state.counters["peakMB"] = peakMb;
}
BENCHMARK(BM_ClassicRecordRunPeakMemory)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
