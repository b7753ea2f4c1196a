// Icons as a person sees them: the class icon whatever way the window was
// minimised.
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

// The system menu closes over the client area just before the window becomes
// an icon; what it left to paint there must not reach the program's painting.
TEST(Icon, EveryWayOfMinimisingDrawsTheSameClassIcon) {
    const std::string opening = "app \"Notes\" 16 16 260 180\n";
    const std::string byBox = Screenshot(opening + "click 236 26\n");
    ASSERT_FALSE(byBox.empty());
    for (const char* minimise : {"key MENU down\nkey SPACE\nkey MENU up\nkey N\n", "click 26 26\nkey N\n",
                                 "do \"Notes\" minimize\n"})
        EXPECT_TRUE(Screenshot(opening + minimise) == byBox) << minimise;
}

// A program that invalidates its icon (here, as it takes a new title) gets
// the class icon drawn again, not a WM_PAINT that would draw over it.
TEST(Icon, AnInvalidatedIconIsDrawnFromItsClass) {
    const std::string titledFirst = Screenshot("app \"Mail\" 16 16 260 180\nclick 236 26\n");
    ASSERT_FALSE(titledFirst.empty());
    EXPECT_TRUE(Screenshot("app \"Notes\" 16 16 260 180\nclick 236 26\ndo \"Notes\" title \"Mail\"\n") == titledFirst);
}

}  // namespace
}  // namespace korvane::scenario
