// Benchmark support: a console reporter that keeps each benchmark's real time and counters so
// that a benchmark program can print ratios of figures measured in the same run once the table
// is out, and the main of such a program. Header only; used from one thread (the benchmark
// runner's reporting calls).
#ifndef KELO_UTIL_TESTSUPPORT_RATIOREPORTER_H
#define KELO_UTIL_TESTSUPPORT_RATIOREPORTER_H

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace kelo {
namespace testsupport {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const std::string name = run.benchmark_name();
            seconds_[name] = run.GetAdjustedRealTime() / unitsPerSecond(run.time_unit);
            for (const auto& counter : run.counters) counters_[name + ":" + counter.first] = counter.second;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nRatios (same run)\n");
        printRatios();
    }

protected:
    virtual void printRatios() = 0;

    // Real time per iteration in seconds; 0 when the benchmark did not run.
    double seconds(const std::string& name) const {
        const auto it = seconds_.find(name);
        return it == seconds_.end() ? 0 : it->second;
    }
    // A counter of a benchmark, as "name:counter"; 0 when absent.
    double counter(const std::string& key) const {
        const auto it = counters_.find(key);
        return it == counters_.end() ? 0 : it->second;
    }
    bool hasCounter(const std::string& key) const { return counters_.count(key) != 0; }
    void ratio(const char* what, const std::string& a, const std::string& b) const {
        if (seconds(a) > 0 && seconds(b) > 0) std::printf("  %s: %.3f\n", what, seconds(a) / seconds(b));
    }

private:
    static double unitsPerSecond(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kNanosecond: return 1e9;
            case benchmark::kMicrosecond: return 1e6;
            case benchmark::kMillisecond: return 1e3;
            default: return 1;
        }
    }

    std::map<std::string, double> seconds_;
    std::map<std::string, double> counters_;
};

// The main of a benchmark program with ratios: runs the benchmarks that the command line
// selects and reports them through reporter; answers the program's exit code.
inline int runBenchmarks(int argc, char** argv, RatioReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace testsupport
}  // namespace kelo

#endif
