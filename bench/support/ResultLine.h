#pragma once
// One closing `RESULT <program> key=value ...` line for Google Benchmark programs, so scripts can
// read every figure without parsing the table.
//
//     SINKHOLE_BENCHMARK_MAIN("stack_follow_bench")
//
// runs the registered benchmarks with the usual console output and then prints the line: one
// `<benchmark>_ns` per run (real time per iteration, in nanoseconds, the "BM_" prefix dropped and
// '/' turned into '_'), plus each run's user counters as `<benchmark>_<counter>`. A program that
// derives figures of its own (ratios, growth) passes a function that adds them to the line.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench_support {

struct Figures {
    std::map<std::string, double> values;  // key -> value, in key order on the line
    // Real time per iteration in ns of one run, by its key ("StackFollowPass_50"); 0 when absent.
    double Nanoseconds(const std::string& run) const {
        auto it = values.find(run + "_ns");
        return it == values.end() ? 0.0 : it->second;
    }
};

inline std::string KeyOf(std::string name) {
    if (name.rfind("BM_", 0) == 0) name = name.substr(3);
    for (char& c : name)
        if (c == '/' || c == ':' || c == ' ') c = '_';
    return name;
}

class ResultCollector : public benchmark::ConsoleReporter {
public:
    // Without colour codes, so the closing line starts with "RESULT" for line-based readers.
    ResultCollector() : ConsoleReporter(OO_None) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            const std::string key = KeyOf(run.benchmark_name());
            figures.values[key + "_ns"] = run.GetAdjustedRealTime() * ToNanoseconds(run.time_unit);
            for (const auto& [name, counter] : run.counters) figures.values[key + "_" + KeyOf(name)] = counter.value;
        }
    }
    Figures figures;

private:
    static double ToNanoseconds(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kNanosecond: return 1.0;
            case benchmark::kMicrosecond: return 1e3;
            case benchmark::kMillisecond: return 1e6;
            case benchmark::kSecond: return 1e9;
        }
        return 1.0;
    }
};

inline int RunWithResultLine(int argc, char** argv, const char* program,
                             const std::function<void(Figures&)>& derive = {}) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ResultCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    if (derive) derive(collector.figures);
    std::printf("RESULT %s", program);
    for (const auto& [key, value] : collector.figures.values) std::printf(" %s=%.6g", key.c_str(), value);
    std::printf("\n");
    return 0;
}

}  // namespace bench_support

#define SINKHOLE_BENCHMARK_MAIN(program) \
    int main(int argc, char** argv) { return bench_support::RunWithResultLine(argc, argv, program); }
