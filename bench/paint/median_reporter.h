// Reports as the console does, and keeps the median CPU time per iteration
// of each benchmark over its repetitions, so that every figure can be given
// as a ratio to the full-screen fill measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace paint_bench {

class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    // Each benchmark's median against the one named `unit`, in the order
    // the benchmarks ran.
    void PrintRatios(const std::string& unit) const;

private:
    std::vector<std::string> order_;
    std::map<std::string, double> medians_;
};

}  // namespace paint_bench
