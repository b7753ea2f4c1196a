// One run of the soak in a child process, so that a crash of the desktop is
// seen and reported instead of ending the soak. A trial either generates its
// steps from a seed or replays given lines, and checks the rules after each.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvane::soak {

struct TrialPlan {
    std::uint64_t seed = 1;
    // Generated steps after the session's start; ignored when replaying.
    long steps = 0;
    // When not empty, exactly these lines run (a replay), with the checks.
    std::vector<std::string> replay;
    // Close every program at the end and compare what they held.
    bool closeAtEnd = true;
};

struct TrialResult {
    // Every line that ran, the session's start included, in order.
    std::vector<std::string> lines;
    // Empty when every check held.
    std::string failure;
    // The index in `lines` of the line after which the failure was seen.
    std::size_t failedAfter = 0;
    // Memory in use after 1000 and after 10 000 steps, in kB (0 when not reached).
    long memoryAt1000 = 0;
    long memoryAt10000 = 0;
};

TrialResult RunTrial(const TrialPlan& plan);

// The failure's rule: the text before the first colon.
std::string RuleOf(const std::string& failure);

}  // namespace korvane::soak
