// How long painting takes, as fills of the whole screen: every figure is a
// ratio of median CPU times to one solid fill of the 1024 x 768 framebuffer
// in the same run, so that it holds on a busy machine. Each benchmark runs
// nine times unless the command line says otherwise.
#include <benchmark/benchmark.h>

#include <vector>

#include "median_reporter.h"

int main(int argc, char** argv) {
    // The defaults come first so that the command line can override them.
    std::vector<char*> arguments{argv[0]};
    char repetitions[] = "--benchmark_repetitions=9";
    char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    arguments.push_back(repetitions);
    arguments.push_back(aggregatesOnly);
    for (int i = 1; i < argc; ++i) arguments.push_back(argv[i]);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
    paint_bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios("FullScreenFill");
    benchmark::Shutdown();
    return 0;
}
