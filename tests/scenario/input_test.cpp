// Raw input from scripts reaching the programs as a person's would: clicks
// by position and by title, drags of a caption, double clicks and keys.
#include <gtest/gtest.h>

#include "scenario_harness.h"

namespace korvane::scenario {
namespace {

using nlohmann::json;

// Two windows side by side; "Right" starts last and is active.
const char* const kTwoWindows = "app \"Left\" 0 0 200 200\napp \"Right\" 300 0 200 200\n";

json RunAndDump(Scenario& scenario, const std::string& lines) {
    RunResult result = scenario.Run(std::string(kTwoWindows) + lines + "dump state.json\n");
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    if (!scenario.Exists("state.json")) {
        ADD_FAILURE() << "the script wrote no dump: " << result.errors;
        return json::object();
    }
    return scenario.ReadJson("state.json");
}

int Hwnd(const json& dump, const char* title) {
    const json* window = FindWindow(dump, title);
    return window ? window->at("hwnd").get<int>() : -1;
}

TEST(Input, ClickingAWindowActivatesIt) {
    for (const char* click : {"click 100 100\n", "click \"Left\"\n", "click left 100 150\n"}) {
        Scenario scenario;
        json dump = RunAndDump(scenario, click);
        EXPECT_EQ(dump.value("active", 0), Hwnd(dump, "Left")) << click;
        EXPECT_EQ(dump["windows"][0].value("title", ""), "Left") << click;
    }
}

TEST(Input, DraggingTheCaptionMovesTheWindow) {
    for (const char* drag : {"drag 100 10 160 70\n", "drag left 100 10 160 70 1\n",
                             "mouse move 100 10\nmouse down left\nmouse move 130 40\nmouse move 160 70\nmouse up left\n"}) {
        Scenario scenario;
        json dump = RunAndDump(scenario, drag);
        ASSERT_NE(FindWindow(dump, "Left"), nullptr);
        EXPECT_EQ(Rect(*FindWindow(dump, "Left")), (std::vector<int>{60, 60, 260, 260})) << drag;
        EXPECT_EQ(Rect(*FindWindow(dump, "Right")), (std::vector<int>{300, 0, 500, 200})) << drag;
    }
}

TEST(Input, DoubleClickingTheCaptionMaximizes) {
    Scenario scenario;
    json dump = RunAndDump(scenario, "dblclick 100 10\n");
    ASSERT_NE(FindWindow(dump, "Left"), nullptr);
    EXPECT_TRUE(FindWindow(dump, "Left")->at("zoomed").get<bool>());
}

TEST(Input, TwoSeparateClicksAreNoDoubleClick) {
    Scenario scenario;
    json dump = RunAndDump(scenario, "click 100 10\nclick 100 10\n");
    ASSERT_NE(FindWindow(dump, "Left"), nullptr);
    EXPECT_FALSE(FindWindow(dump, "Left")->at("zoomed").get<bool>());
}

TEST(Input, AltF4ClosesTheActiveWindow) {
    Scenario scenario;
    json dump = RunAndDump(scenario, "key MENU down\nkey F4\nkey MENU up\n");
    EXPECT_EQ(FindWindow(dump, "Right"), nullptr);
    EXPECT_NE(FindWindow(dump, "Left"), nullptr);
}

// An activated icon holds no focus: the keys go to it, and Alt+F4 closes
// the program of the icon, not the one that had the focus before.
TEST(Input, TheKeyboardFollowsTheActivationToAnIcon) {
    Scenario scenario;
    RunResult result = scenario.Run(
        "app \"Mail\" 100 250 250 170 minimized\napp \"Notes\" 16 16 260 180\nclick 36 440\nkey ESCAPE\n"
        "dump icon.json\nkey MENU down\nkey F4\nkey MENU up\ndump state.json\n");
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    json icon = scenario.ReadJson("icon.json");
    ASSERT_NE(FindWindow(icon, "Mail"), nullptr);
    EXPECT_EQ(icon.at("active"), FindWindow(icon, "Mail")->at("hwnd"));
    EXPECT_EQ(icon.at("focus"), 0);
    json dump = scenario.ReadJson("state.json");
    EXPECT_EQ(FindWindow(dump, "Mail"), nullptr);
    EXPECT_NE(FindWindow(dump, "Notes"), nullptr);
}

}  // namespace
}  // namespace korvane::scenario
