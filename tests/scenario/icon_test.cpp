// Icons as a person sees them: the class icon whatever way the window was
// minimised, and the title of the active one highlighted.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "scenario_harness.h"
#include "screen_picture.h"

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

// How many pixels of the band under an icon, where its title is, have the
// active caption's colour.
int HighlightUnder(const ScreenPicture& picture, const nlohmann::json& icon) {
    const std::vector<int> rect = Rect(icon);
    constexpr std::uint32_t kActiveCaption = 0x000080;
    int count = 0;
    for (int y = rect[3]; y < rect[3] + 18; ++y)
        for (int x = rect[0] - 24; x < rect[2] + 24; ++x) count += picture.At(x, y) == kActiveCaption ? 1 : 0;
    return count;
}

// Whatever activates a window, only the active icon's title is highlighted.
TEST(Icon, OnlyTheActiveIconsTitleIsHighlighted) {
    struct Step {
        const char* action;
        const char* highlighted;  // the icon whose title is highlighted, or ""
    };
    const Step steps[] = {
        {"", "Calc"},                       // started last, minimised and active
        {"click 36 440\nkey ESCAPE\n", "Mail"},  // a click on an icon activates it
        {"click 100 100\n", ""},            // a window's activation leaves every icon plain
        {"do \"Calc\" activate\n", "Calc"},
        {"do \"Calc\" restore\n", ""},
        {"do \"Calc\" minimize\n", ""},
        {"do \"Notes\" minimize\n", "Calc"},    // the activation goes on to the next window
    };
    std::string script = "app \"Mail\" 100 250 250 170 minimized\napp \"Notes\" 16 16 260 180\n"
                         "app \"Calc\" 300 16 200 180 minimized\n";
    for (std::size_t i = 0; i < std::size(steps); ++i)
        script += std::string(steps[i].action) + "screenshot s" + std::to_string(i) + ".png\ndump s" + std::to_string(i) + ".json\n";
    Scenario scenario;
    RunResult result = scenario.Run(script);
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const nlohmann::json dump = scenario.ReadJson("s" + std::to_string(i) + ".json");
        const ScreenPicture picture(scenario.Folder() / ("s" + std::to_string(i) + ".png"));
        for (const char* title : {"Mail", "Notes", "Calc"}) {
            const nlohmann::json* window = FindWindow(dump, title);
            ASSERT_NE(window, nullptr) << title;
            if (!window->at("iconic").get<bool>()) continue;
            const bool expected = std::string(steps[i].highlighted) == title;
            EXPECT_EQ(HighlightUnder(picture, *window) > 6, expected)
                << "after step " << i << " (" << steps[i].action << "): " << title;
            if (expected) EXPECT_EQ(dump.at("active"), window->at("hwnd")) << title;
        }
    }
}

}  // namespace
}  // namespace korvane::scenario
