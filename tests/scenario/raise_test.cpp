// A window raised by a person looks exactly as if it had been opened last:
// what covered it is painted over, frame and client.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "scenario_harness.h"

namespace korvane::scenario {
namespace {

std::string Screenshot(const std::string& script) {
    Scenario scenario;
    RunResult result = scenario.Run(script + "screenshot screen.png\n");
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    std::ifstream file(scenario.Folder() / "screen.png", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(Raise, ARaisedWindowLooksAsIfItHadBeenOpenedLast) {
    const std::string openedLast = Screenshot("app \"Accounts\" 200 100 280 200\napp \"Notes\" 16 16 260 180\n");
    ASSERT_FALSE(openedLast.empty());
    const std::string opening = "app \"Notes\" 16 16 260 180\napp \"Accounts\" 200 100 280 200\n";
    // A click on the caption starts, and at once ends, the move loop: its
    // outline must leave the frame that the activation redrew as it was.
    for (const char* raise : {"click 100 150\n", "do \"Notes\" activate\n", "click 40 100\n", "click 100 28\n"})
        EXPECT_TRUE(Screenshot(opening + raise) == openedLast) << raise;
}

}  // namespace
}  // namespace korvane::scenario
