// korvane-soak: drives a whole session (KORVANE, PANLIB and the demo
// programs) with random input and checks after every step what must always
// hold. On a failure it prints the seed, the step and a script that replays
// the shortest failing prefix it could find.
//
//   korvane-soak [--seed N] [--steps N] [--replay FILE] [--script-out FILE]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "soak_trial.h"

namespace {

using namespace korvane::soak;

// Drops steps while the same rule still breaks: halves first, then smaller
// pieces down to single lines. The session's start is dropped like any step.
std::vector<std::string> Shrink(const TrialPlan& plan, std::vector<std::string> lines, const std::string& rule) {
    // Counts whole runs, each a new child process with its own session, and so bounds the time
    // spent here.
    int trials = 0;
    // Eight lines start with pieces of 4, then 2, then 1. A single line gives a piece of 0 and is
    // returned as it is.
    for (std::size_t piece = lines.size() / 2; piece >= 1 && trials < 400; piece /= 2) {
        for (std::size_t start = 0; start < lines.size() && trials < 400;) {
            // The candidate is everything except the lines from start up to end; the last piece
            // may be shorter than the others.
            std::vector<std::string> candidate(lines.begin(), lines.begin() + std::ptrdiff_t(start));
            const std::size_t end = std::min(lines.size(), start + piece);
            candidate.insert(candidate.end(), lines.begin() + std::ptrdiff_t(end), lines.end());
            // An empty replay would make RunTrial generate random steps instead, so the pass ends
            // here and the next smaller piece is tried.
            if (candidate.empty()) break;
            TrialPlan replay = plan;
            replay.replay = candidate;
            TrialResult result = RunTrial(replay);
            ++trials;
            // Only the rule is compared, because handles and coordinates in the message may change
            // once steps are gone.
            if (!result.failure.empty() && RuleOf(result.failure) == rule) {
                // Taking the lines that ran, up to the failing one, also cuts off whatever
                // followed it. The start stays put, since the next piece has moved into its place.
                lines.assign(result.lines.begin(), result.lines.begin() + std::ptrdiff_t(result.failedAfter + 1));
            } else {
                // This piece is needed for the failure, so it is kept and the next one is tried.
                start += piece;
            }
        }
        if (piece == 1) break;
    }
    return lines;
}

std::vector<std::string> ReadLines(const std::string& file) {
    std::ifstream stream(file);
    if (!stream) {
        std::cerr << "korvane-soak: cannot read " << file << "\n";
        // Status 2 means the soak could not run, as opposed to 1 for a broken rule and 0 for
        // success.
        std::exit(2);
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

}  // namespace

// Runs one trial, judges memory growth, and on a failure saves the failing prefix, shrinks it and
// writes the script. The plan is passed on to Shrink, so its replays keep the same settings.
int main(int argc, char** argv) {
    TrialPlan plan;
    plan.steps = 3000;
    std::string replayFile;
    std::string scriptOut = "soak-failure.script";
    CLI::App app{"korvane-soak: random input for a whole session, with checks after every step"};
    app.add_option("--seed", plan.seed, "The seed of the random steps (default 1)");
    app.add_option("--steps", plan.steps, "How many random steps (default 3000)")->check(CLI::NonNegativeNumber);
    app.add_option("--replay", replayFile, "Run the lines of FILE with the checks instead of random steps")
        ->type_name("FILE");
    app.add_option("--script-out", scriptOut, "Where a failure's replay script goes (default soak-failure.script)")
        ->type_name("FILE");
    CLI11_PARSE(app, argc, argv);
    if (!replayFile.empty()) plan.replay = ReadLines(replayFile);

    TrialResult result = RunTrial(plan);
    // Stays zero in runs shorter than 10000 steps, the default of 3000 among them, so memory is
    // not judged there.
    if (result.memoryAt10000 > 0) {
        // Growth is relative: from 40000 to 42400 kB is 0.06, above the limit of 0.05, and is
        // reported as 6%.
        const double growth = double(result.memoryAt10000 - result.memoryAt1000) / double(result.memoryAt1000);
        std::printf("memory: %ld kB after 1000 steps, %ld kB after 10000\n", result.memoryAt1000, result.memoryAt10000);
        if (growth > 0.05 && result.failure.empty()) {
            result.failure = "memory: grew by " + std::to_string(int(growth * 100)) + "% from step 1000 to 10000";
        }
    }
    if (result.failure.empty()) {
        std::printf("korvane-soak: seed %llu, %zu lines, every check held\n",
                    static_cast<unsigned long long>(plan.seed), result.lines.size());
        return 0;
    }
    std::printf("korvane-soak: seed %llu: after line %zu (%s): %s\n", static_cast<unsigned long long>(plan.seed),
                result.failedAfter + 1,
                result.failedAfter < result.lines.size() ? result.lines[result.failedAfter].c_str() : "?",
                result.failure.c_str());
    // The bound covers a child that died before it reported any line: failedAfter is then 0 and
    // the list is empty.
    std::vector<std::string> failing(result.lines.begin(),
                                     result.lines.begin() + std::ptrdiff_t(std::min(result.lines.size(), result.failedAfter + 1)));
    {
        // The unshortened script is written and closed before the long shrinking starts, so it is
        // there even if that is interrupted.
        std::ofstream whole(scriptOut + ".whole");
        for (const std::string& line : failing) whole << line << "\n";
    }
    // The memory rule is set in this function and never by RunTrial, so no shortened replay could
    // be seen to break it.
    if (RuleOf(result.failure) != "memory") failing = Shrink(plan, failing, RuleOf(result.failure));
    std::ofstream out(scriptOut);
    out << "# korvane-soak seed " << plan.seed << ": " << result.failure << "\n";
    for (const std::string& line : failing) out << line << "\n";
    out << "dump\n";
    std::printf("korvane-soak: %zu lines replay it; written to %s:\n", failing.size(), scriptOut.c_str());
    for (const std::string& line : failing) std::printf("  %s\n", line.c_str());
    return 1;
}
