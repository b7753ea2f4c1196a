// A line the host cannot read stops the script before anything runs: exit
// status 2 and "FILE:LINE: column C: message" on standard error. A line it
// cannot carry out stops it there, with every line before it run.
#include <gtest/gtest.h>

#include "scenario_harness.h"

namespace korvane::scenario {
namespace {

struct ErrorCase {
    const char* badLine;
    const char* message;
};

// GoogleTest finds this by name and argument type, and so names a failing case by its bad line.
void PrintTo(const ErrorCase& example, std::ostream* stream) { *stream << example.badLine; }

const std::string kLinesBefore = "# the lines before the bad one\n"
                                 "app \"Before\" 10 10 200 100\n"
                                 "dump before.json\n";

class UnreadableLineTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(UnreadableLineTest, StopsTheScriptBeforeAnythingRuns) {
    const ErrorCase& example = GetParam();
    Scenario scenario;
    RunResult result = scenario.Run(kLinesBefore + example.badLine + "\ndump after.json\n");
    EXPECT_EQ(result.exitStatus, 2) << result.errors;
    // rfind from position 0 can match only at the very start, so standard error must open with
    // this.
    EXPECT_EQ(result.errors.rfind("script.txt:4: column ", 0), 0u) << result.errors;
    EXPECT_NE(result.errors.find(example.message), std::string::npos) << result.errors;
    // The third line is sound and would have written this file, so its absence shows that the
    // whole script is read before it runs.
    EXPECT_FALSE(scenario.Exists("before.json"));
    EXPECT_FALSE(scenario.Exists("after.json"));
}

// Columns count from 1: in the click line, the command and its space fill 1 to 6, the number 10
// and its space 7 to 9, so twenty starts at 10. For ALT+F44 the column is that of F44, not of the
// combination, which starts at 5.
INSTANTIATE_TEST_SUITE_P(
    BadLines, UnreadableLineTest,
    testing::Values(ErrorCase{"fly 1 2", "column 1: unknown command \"fly\""},
                    ErrorCase{"click 10 twenty", "column 10: bad number \"twenty\" for Y, expected a whole number"},
                    ErrorCase{"wait", "wait takes 1 argument, got 0"},
                    ErrorCase{"key ALT+F44", "column 9: unknown key name \"F44\""}));

class FailingLineTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(FailingLineTest, StopsAtTheLineAfterRunningTheOnesBefore) {
    const ErrorCase& example = GetParam();
    Scenario scenario;
    RunResult result = scenario.Run(kLinesBefore + example.badLine + "\ndump after.json\n");
    EXPECT_EQ(result.exitStatus, 2) << result.errors;
    EXPECT_EQ(result.errors.rfind("script.txt:4: ", 0), 0u) << result.errors;
    EXPECT_NE(result.errors.find(example.message), std::string::npos) << result.errors;
    ASSERT_TRUE(scenario.Exists("before.json"));
    EXPECT_NE(FindWindow(scenario.ReadJson("before.json"), "Before"), nullptr);
    EXPECT_FALSE(scenario.Exists("after.json"));
}

// The far edge counts, not just the number given: Before starts at x 10, so a width of 32767 would
// end at 32777, and its width of 200 moved to 32700 would end at 32900. The screen line fails
// because kLinesBefore has already opened an app.
INSTANTIATE_TEST_SUITE_P(
    BadLines, FailingLineTest,
    testing::Values(ErrorCase{"do \"Nobody\" close", "no window titled \"Nobody\""},
                    ErrorCase{"click \"Nobody\"", "no visible window or control titled \"Nobody\""},
                    ErrorCase{"start nosuchmodule", "cannot start NOSUCHMODULE: "},
                    ErrorCase{"screen 800 600", "screen must come before the first app or start"},
                    ErrorCase{"do \"Before\" size 32767 100", "past the desktop's largest coordinate 32767"},
                    ErrorCase{"do \"Before\" move 32700 0", "past the desktop's largest coordinate 32767"},
                    ErrorCase{"menu \"Before\" \"File\"", "no item \"File\" in the menu bar of \"Before\" (it has \"App\")"}));

TEST(ScriptRun, ExitsZeroAtTheEndAndSaysNothingOnError) {
    Scenario scenario;
    RunResult result = scenario.Run("app \"Fine\" 0 0 100 100\ndump\n");
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    EXPECT_EQ(result.errors, "");
    nlohmann::json dump = nlohmann::json::parse(result.output, nullptr, false);
    ASSERT_FALSE(dump.is_discarded()) << result.output;
    EXPECT_NE(FindWindow(dump, "Fine"), nullptr);
    // The dump is pretty-printed with two spaces.
    EXPECT_NE(result.output.find("\n  \"screen\": {"), std::string::npos) << result.output.substr(0, 300);
}

TEST(ScriptRun, BadOptionsAndMissingScriptsExitTwo) {
    Scenario scenario;
    // Run would write script.txt and name it itself, so a missing script needs RunArguments.
    RunResult missing = scenario.RunArguments({"--script", "no-such.script"});
    EXPECT_EQ(missing.exitStatus, 2);
    EXPECT_NE(missing.errors.find("no-such.script"), std::string::npos) << missing.errors;
    // The script is sound here, so the status 2 comes from the option that follows it.
    RunResult badScreen = scenario.Run("dump\n", {"--screen", "700x500"});
    EXPECT_EQ(badScreen.exitStatus, 2);
    EXPECT_NE(badScreen.errors.find("640x480, 800x600 or 1024x768"), std::string::npos) << badScreen.errors;
    RunResult unknown = scenario.Run("dump\n", {"--frobnicate"});
    EXPECT_EQ(unknown.exitStatus, 2);
}

}  // namespace
}  // namespace korvane::scenario
