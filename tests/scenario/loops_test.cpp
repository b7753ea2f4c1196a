// Menus and tracking loops as a person meets them: other programs go on
// while a menu is open, the system box shows pressed while its menu is, and
// the session can end from inside any loop.
#include <gtest/gtest.h>

#include <cstdint>

#include "scenario_harness.h"
#include "screen_picture.h"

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

// Alt or F10 pressed inside a menu closes it at once; with Alt held, F4
// then reaches the window and closes it.
TEST(Loops, AltOrF10InsideAMenuClosesItAndAltF4ClosesTheWindow) {
    struct Case {
        const char* keys;
        bool closed;
    };
    const std::vector<Case> cases = {
        {"click 20 20\nkey ALT+F4\n", true},
        {"click 20 20\nkey DOWN\nkey ALT+F4\n", true},
        {"key MENU down\nkey SPACE\nkey MENU up\nkey ESCAPE\nkey ALT+F4\n", true},
        {"key MENU\nkey MENU\n", false},
        {"key F10\nkey F10\n", false},
        {"click 20 20\nkey MENU\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Scenario scenario;
        RunResult result =
            scenario.Run(std::string("app \"A\" 10 10 200 200\n") + c.keys + "dump state.json\n");
        ASSERT_EQ(result.exitStatus, 0) << result.errors;
        json dump = scenario.ReadJson("state.json");
        EXPECT_EQ(dump.at("capture"), 0);
        EXPECT_EQ(FindWindow(dump, "A") == nullptr, c.closed);
        EXPECT_EQ(dump.at("windows").size(), c.closed ? 0u : 1u) << "a pop-up stayed open";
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

// Notes at (16, 16) has its system box at (20, 20), 18 pixels square. The
// box shows pressed, inverted, while the system menu is open or chosen on
// the menu bar: Escape closes the pop-up and leaves the box chosen on the
// bar, a second Escape leaves the menu.
TEST(Loops, TheSystemBoxIsPressedWhileItsMenuIsOpen) {
    for (const char* opening : {"key MENU down\nkey SPACE\nkey MENU up\n", "click 26 26\n"}) {
        SCOPED_TRACE(opening);
        Scenario scenario;
        RunResult result = scenario.Run(std::string("app \"Notes\" 16 16 260 180\nscreenshot plain.png\n") + opening +
                                        "screenshot open.png\nkey ESCAPE\nscreenshot bar.png\nkey ESCAPE\n"
                                        "screenshot closed.png\n");
        ASSERT_EQ(result.exitStatus, 0) << result.errors;
        const ScreenPicture plain(scenario.Folder() / "plain.png");
        const ScreenPicture open(scenario.Folder() / "open.png");
        const ScreenPicture bar(scenario.Folder() / "bar.png");
        const ScreenPicture closed(scenario.Folder() / "closed.png");
        int differing = 0;
        for (int y = 20; y < 38; ++y)
            for (int x = 20; x < 38; ++x) {
                const std::uint32_t inverted = ~plain.At(x, y) & 0xFFFFFF;
                if (open.At(x, y) != inverted || bar.At(x, y) != inverted || closed.At(x, y) != plain.At(x, y))
                    ++differing;
            }
        EXPECT_EQ(differing, 0);
        // Beside the box the caption is as it was.
        EXPECT_EQ(open.At(40, 30), plain.At(40, 30));
    }
}

}  // namespace
}  // namespace korvane::scenario
