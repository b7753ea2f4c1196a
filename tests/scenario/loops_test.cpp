// Menus and tracking loops as a person meets them: other programs go on
// while a menu is open, and the session can end from inside any loop.
#include <gtest/gtest.h>

#include "scenario_harness.h"

namespace korvane::scenario {
namespace {

using nlohmann::json;

TEST(Loops, OtherProgramsRunWhileAMenuIsOpen) {
    for (const char* opening : {"key MENU\n", "key F10\n", "click 20 20\n"}) {
        SCOPED_TRACE(opening);
        Scenario scenario;
        RunResult result = scenario.Run(std::string("app \"A\" 10 10 200 200\n") + opening +
                                        "app \"B\" 300 10 200 200\ndump open.json\ndo \"B\" close\ndump closed.json\n");
        ASSERT_EQ(result.exitStatus, 0) << result.errors;
        json open = scenario.ReadJson("open.json");
        ASSERT_NE(FindWindow(open, "B"), nullptr);
        // B's activation closed A's menu.
        EXPECT_EQ(open.at("active"), FindWindow(open, "B")->at("hwnd"));
        EXPECT_EQ(open.at("capture"), 0);
        EXPECT_EQ(scenario.ReadJson("closed.json").at("windows").size(), 1u);
    }
}

// Ending the session closes the open menu or the move outline first, asks
// every program, and reports what came of it.
TEST(Loops, TheSessionEndsFromInsideAMenuOrAMoveLoop) {
    const std::vector<const char*> loops = {
        "key MENU\n",
        "key MENU\nkey DOWN\n",
        "mouse move 100 20\nmouse down left\nmouse move 120 40\n",
        "key MENU down\nkey SPACE\nkey MENU up\nkey S\nkey LEFT\n",
    };
    for (const char* loop : loops) {
        SCOPED_TRACE(loop);
        Scenario scenario;
        RunResult result = scenario.Run(std::string("app \"A\" 10 10 200 200\napp \"B\" 300 10 200 200\n") + loop +
                                        "endsession\ndump state.json\n");
        ASSERT_EQ(result.exitStatus, 0) << result.errors;
        EXPECT_EQ(result.errors, "endsession: the session ended\n");
        json dump = scenario.ReadJson("state.json");
        EXPECT_TRUE(dump.at("windows").empty()) << dump.at("windows").dump();
        for (const json& task : dump.at("tasks")) EXPECT_FALSE(task.at("running").get<bool>()) << task.dump();
        EXPECT_EQ(dump.at("capture"), 0);
    }
}

}  // namespace
}  // namespace korvane::scenario
