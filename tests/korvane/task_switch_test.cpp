// Switching programs while KORVANE runs: a switch is an activation like a
// click, so the window-event hook follows it, and the desktop's double
// click still reaches the desktop through the mouse hook.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "live_map.h"

namespace korvane::scenario {
namespace {

using nlohmann::json;
using Rects = std::map<int, std::vector<int>>;

// Alt+Tab from the open main window goes to Far, the window behind it,
// which lies off the screen to the right: its activation moves every
// tracked window so that Far stands centred, by (120 - 700, 90 - 100), and
// the tiles follow. Far is then the window a left drag on the desktop moves.
TEST(KorvaneTaskSwitch, AltTabToAWindowOffTheScreenBringsTheViewToIt) {
    Scenario scenario;
    auto dumps = RunDumps(scenario,
                          "app \"Near\" 100 50 300 200\napp \"Far\" 700 100 400 300\nstart korvane\n" +
                              std::string(kOpenMainWindow) +
                              "dump before.json\nkey ALT+TAB\ndump switched.json\n"
                              "drag left 600 450 620 440\ndump dragged.json\n",
                          {"before.json", "switched.json", "dragged.json"});
    const Rects before = TileRects(dumps["before.json"]);
    ASSERT_EQ(before.size(), 2u);
    const json& switched = dumps["switched.json"];
    EXPECT_EQ(switched.at("active"), FindWindow(switched, "Far")->at("hwnd"));
    EXPECT_EQ(RectOf(switched, "Far"), (std::vector<int>{120, 90, 520, 390}));
    EXPECT_EQ(RectOf(switched, "Near"), (std::vector<int>{-480, 40, -180, 240}));
    const Rects tiles = TileRects(switched);
    ASSERT_EQ(tiles.size(), 2u);
    // Each tile keeps its window: the one that showed Far shows it centred.
    for (const auto& [id, rect] : before) {
        const bool far = rect == TileFor(700, 100, 1100, 400);
        EXPECT_EQ(tiles.at(id), far ? TileFor(120, 90, 520, 390) : TileFor(-480, 40, -180, 240)) << id;
    }
    EXPECT_EQ(RectOf(dumps["dragged.json"], "Far"), (std::vector<int>{140, 80, 540, 380}));
    EXPECT_EQ(RectOf(dumps["dragged.json"], "Near"), (std::vector<int>{-480, 40, -180, 240}));
}

// The mouse hook passes every message on, a double click too, and the two
// presses of a double click move nothing: the Task List opens over the
// windows where they stood.
TEST(KorvaneTaskSwitch, ADoubleClickOnTheDesktopOpensTheTaskListThroughTheMouseHook) {
    Scenario scenario;
    auto dumps = RunDumps(scenario,
                          "app \"A\" 100 50 400 300\nstart korvane\ndo \"A\" activate\n"
                          "dump before.json\ndblclick 560 20\ndump after.json\n",
                          {"before.json", "after.json"});
    const json& after = dumps["after.json"];
    EXPECT_EQ(after.at("hooks").at("mouse"), 1);
    const json* list = FindWindow(after, "Task List");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(after.at("active"), list->at("hwnd"));
    EXPECT_EQ(RectOf(after, "A"), RectOf(dumps["before.json"], "A"));
}

}  // namespace
}  // namespace korvane::scenario
