/*
 * Collects medians while the benchmarks run, then divides them by one chosen benchmark's median,
 * so ReportRuns must have seen that benchmark before PrintRatios is called.
 */
#include "median_reporter.h"

#include <cstdio>

namespace paint_bench {

void MedianReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
        const std::string name = run.run_name.str();
        // The map sorts by name, so order_ takes each name once, on first sight, to keep the run
        // order.
        if (!medians_.count(name)) order_.push_back(name);
        medians_[name] = run.GetAdjustedCPUTime();
    }
}

void MedianReporter::PrintRatios(const std::string& unit) const {
    const auto found = medians_.find(unit);
    // A zero median is refused too, since it is the divisor below.
    if (found == medians_.end() || found->second <= 0) {
        std::printf("no median of %s to compare with (run with --benchmark_repetitions of 2 or more)\n",
                    unit.c_str());
        return;
    }
    std::printf("\nmedian CPU time as fills of the whole screen (%s = %.1f us):\n", unit.c_str(),
                found->second / 1000.0);
    for (const std::string& name : order_) std::printf("  %-22s %8.2f\n", name.c_str(), medians_.at(name) / found->second);
}

}  // namespace paint_bench
