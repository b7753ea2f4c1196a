// The demo application as the dump shows it: `app` windows with their
// title, rectangle and state, and `do` actions carried out by the program.
#include <gtest/gtest.h>

#include <functional>

#include "scenario_harness.h"

namespace korvane::scenario {
namespace {

using nlohmann::json;

// Starts demo windows with `app` script lines, acts on them with `do` lines, and checks the JSON
// state dump that the run leaves behind. Most tests go through RunAndDump, then look a window up
// by title with FindWindow and compare its rectangle, flags and task. The single actions are a
// table of ActionCase entries: DoActionTest runs each one after the same two-window opening and
// hands the dump to that entry's check. The last test calls the harness directly, because it needs
// one dump before the action and one after it.
constexpr long kOverlappedWindow = 0x00CF0000L;

// Runs `script`, which must end with `dump state.json`, and returns that dump.
json RunAndDump(Scenario& scenario, const std::string& script) {
    // The dump command is appended here, so a non-empty `script` must end with a newline of its
    // own, or the command would run into its last line.
    RunResult result = scenario.Run(script + "dump state.json\n");
    // An ASSERT macro cannot be used in a function that returns a value, so a failed run is
    // recorded and the function goes on.
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    if (!scenario.Exists("state.json")) {
        ADD_FAILURE() << "the script wrote no dump: " << result.errors;
        // The empty object has no keys, so a caller that reads one with `at` gets an exception,
        // not a made-up state.
        return json::object();
    }
    return scenario.ReadJson("state.json");
}

TEST(AppCommand, ShowsAnOverlappedWindowWithTheTitleAndRectangle) {
    Scenario scenario;
    // Inside a quoted title a doubled quote stands for one quote, so the window is looked up as
    // Notes "one".
    json dump = RunAndDump(scenario, "app \"Notes \"\"one\"\"\" 10 20 300 200\n");
    const json* window = FindWindow(dump, "Notes \"one\"");
    ASSERT_NE(window, nullptr) << dump.dump(2);
    // The script gives position and size while Rect yields left, top, right, bottom: 10 + 300 =
    // 310 and 20 + 200 = 220.
    EXPECT_EQ(Rect(*window), (std::vector<int>{10, 20, 310, 220}));
    EXPECT_EQ(window->at("class"), "DEMOAPP");
    // The mask has several bits, so the result is compared with the whole mask; a test for
    // non-zero would pass with just one of them set.
    EXPECT_EQ(window->at("style").get<long>() & kOverlappedWindow, kOverlappedWindow);
    EXPECT_TRUE(window->at("visible").get<bool>());
    EXPECT_FALSE(window->at("iconic").get<bool>());
    EXPECT_FALSE(window->at("zoomed").get<bool>());
    EXPECT_EQ(dump.at("active"), window->at("hwnd"));
}

TEST(AppCommand, MaximizedFillsTheScreenPastItsFrame) {
    // The window reaches 4 pixels past each screen edge. Without a `screen` line the screen is 640
    // by 480, giving 644 and 484; at 800 by 600 it gives 804 and 604.
    for (auto [screen, expected] : {std::pair{"", std::vector<int>{-4, -4, 644, 484}},
                                    std::pair{"screen 800 600\n", std::vector<int>{-4, -4, 804, 604}}}) {
        Scenario scenario;
        json dump = RunAndDump(scenario, std::string(screen) + "app \"Big\" 30 40 200 100 maximized\n");
        const json* window = FindWindow(dump, "Big");
        ASSERT_NE(window, nullptr) << dump.dump(2);
        EXPECT_EQ(Rect(*window), expected) << screen;
        EXPECT_TRUE(window->at("zoomed").get<bool>());
        EXPECT_TRUE(window->at("visible").get<bool>());
    }
}

TEST(AppCommand, MinimizedIsAnIconAtTheBottomOfTheScreen) {
    Scenario scenario;
    json dump = RunAndDump(scenario, "app \"Small\" 30 40 200 100 minimized\n");
    const json* window = FindWindow(dump, "Small");
    ASSERT_NE(window, nullptr) << dump.dump(2);
    EXPECT_TRUE(window->at("iconic").get<bool>());
    EXPECT_TRUE(window->at("visible").get<bool>());
    std::vector<int> rect = Rect(*window);
    EXPECT_EQ(rect[2] - rect[0], 32);
    EXPECT_EQ(rect[3] - rect[1], 32);
    EXPECT_GE(rect[0], 0);
    EXPECT_LE(rect[3], 480);
    // With a 32 pixel high icon whose bottom is at most 480, the top may lie from 401 to 448.
    EXPECT_GT(rect[1], 480 - 80) << "the icon stands in the bottom row";
}

TEST(AppCommand, HiddenKeepsItsRectangleButIsNotVisible) {
    Scenario scenario;
    json dump = RunAndDump(scenario, "app \"Ghost\" 5 6 100 50 hidden\n");
    const json* window = FindWindow(dump, "Ghost");
    ASSERT_NE(window, nullptr) << dump.dump(2);
    EXPECT_FALSE(window->at("visible").get<bool>());
    EXPECT_EQ(Rect(*window), (std::vector<int>{5, 6, 105, 56}));
}

TEST(AppCommand, EachAppIsATaskOfItsOwn) {
    Scenario scenario;
    json dump = RunAndDump(scenario, "app \"One\" 0 0 100 100\napp \"Two\" 50 50 100 100\napp \"Three\" 90 90 100 100\n");
    int demoTasks = 0;
    // Only running tasks count, since an entry can also be listed with `running` false.
    for (const json& task : dump.at("tasks"))
        if (task.at("module") == "DEMOAPP" && task.at("running").get<bool>()) ++demoTasks;
    EXPECT_EQ(demoTasks, 3);
    std::vector<std::string> order;
    // The dump lists windows from front to back, so the order collected here is the z-order.
    for (const json& window : dump.at("windows"))
        if (window.at("class") == "DEMOAPP") order.push_back(window.at("title"));
    // The last one started stands in front.
    EXPECT_EQ(order, (std::vector<std::string>{"Three", "Two", "One"}));
    EXPECT_NE(FindWindow(dump, "One")->at("task"), FindWindow(dump, "Two")->at("task"));
}

// One row of the action table; `name` also becomes the last part of the test's name, so it must be
// unique within the table.
struct ActionCase {
    const char* name;
    const char* lines;  // run after `app "Main" 50 60 200 150` and `app "Other" 300 200 100 100`
    std::function<void(const json& dump)> check;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the struct's raw bytes.
void PrintTo(const ActionCase& example, std::ostream* stream) { *stream << example.name; }

class DoActionTest : public testing::TestWithParam<ActionCase> {};

// "Other" starts last and so stands in front, which means that a case acting on "Main" works on
// the window behind.
TEST_P(DoActionTest, ChangesTheDumpAsTheProgramActed) {
    const ActionCase& example = GetParam();
    Scenario scenario;
    json dump = RunAndDump(scenario, std::string("app \"Main\" 50 60 200 150\napp \"Other\" 300 200 100 100\n") +
                                         example.lines);
    SCOPED_TRACE(dump.dump(2));
    example.check(dump);
}

const json& Window(const json& dump, const char* title) {
    const json* window = FindWindow(dump, title);
    EXPECT_NE(window, nullptr) << title;
    static const json missing = {{"rect", {0, 0, 0, 0}}, {"hwnd", 0}, {"visible", false}, {"iconic", false},
                                 {"zoomed", false}, {"task", 0}};
    return window ? *window : missing;
}

// A task that is not listed counts as not running, so an ended task may either vanish from the
// dump or stay with `running` false.
bool TaskRunning(const json& dump, int task) {
    for (const json& entry : dump.at("tasks"))
        if (entry.at("id") == task) return entry.at("running").get<bool>();
    return false;
}

INSTANTIATE_TEST_SUITE_P(
    Actions, DoActionTest,
    testing::Values(
        ActionCase{"activate", "do \"Main\" activate\n",
                   [](const json& dump) {
                       EXPECT_EQ(dump.at("active"), Window(dump, "Main").at("hwnd"));
                       EXPECT_EQ(dump.at("windows")[0].at("title"), "Main");
                   }},
        ActionCase{"minimize", "do \"Main\" minimize\n",
                   [](const json& dump) {
                       const json& window = Window(dump, "Main");
                       EXPECT_TRUE(window.at("iconic").get<bool>());
                       EXPECT_EQ(Rect(window)[2] - Rect(window)[0], 32);
                   }},
        ActionCase{"maximize", "do \"Main\" maximize\n",
                   [](const json& dump) {
                       EXPECT_TRUE(Window(dump, "Main").at("zoomed").get<bool>());
                       EXPECT_EQ(Rect(Window(dump, "Main")), (std::vector<int>{-4, -4, 644, 484}));
                   }},
        ActionCase{"restore", "do \"Main\" maximize\ndo \"Main\" restore\n",
                   [](const json& dump) {
                       EXPECT_FALSE(Window(dump, "Main").at("zoomed").get<bool>());
                       // The rectangle from before the maximize must return: 50 + 200 = 250 and 60
                       // + 150 = 210.
                       EXPECT_EQ(Rect(Window(dump, "Main")), (std::vector<int>{50, 60, 250, 210}));
                   }},
        ActionCase{"restore from icon", "do \"Main\" minimize\ndo \"Main\" restore\n",
                   [](const json& dump) {
                       EXPECT_FALSE(Window(dump, "Main").at("iconic").get<bool>());
                       EXPECT_EQ(Rect(Window(dump, "Main")), (std::vector<int>{50, 60, 250, 210}));
                   }},
        ActionCase{"hide", "do \"Main\" hide\n",
                   [](const json& dump) { EXPECT_FALSE(Window(dump, "Main").at("visible").get<bool>()); }},
        ActionCase{"show", "do \"Main\" hide\ndo \"Main\" show\n",
                   [](const json& dump) { EXPECT_TRUE(Window(dump, "Main").at("visible").get<bool>()); }},
        ActionCase{"move", "do \"Main\" move -20 7\n",
                   [](const json& dump) {
                       // Only the position changes, and it may be negative: -20 + 200 = 180 and 7
                       // + 150 = 157.
                       EXPECT_EQ(Rect(Window(dump, "Main")), (std::vector<int>{-20, 7, 180, 157}));
                       EXPECT_EQ(dump.at("windows")[0].at("title"), "Other") << "the z-order stays";
                   }},
        ActionCase{"size", "do \"Main\" size 120 80\n",
                   [](const json& dump) {
                       // The top left corner stays at 50, 60, so the new size ends at 50 + 120 =
                       // 170 and 60 + 80 = 140.
                       EXPECT_EQ(Rect(Window(dump, "Main")), (std::vector<int>{50, 60, 170, 140}));
                   }},
        ActionCase{"close", "do \"Main\" close\n",
                   [](const json& dump) {
                       EXPECT_EQ(FindWindow(dump, "Main"), nullptr);
                       EXPECT_NE(FindWindow(dump, "Other"), nullptr);
                   }},
        ActionCase{"destroy", "do \"Other\" destroy\n",
                   [](const json& dump) {
                       EXPECT_EQ(FindWindow(dump, "Other"), nullptr);
                       EXPECT_NE(FindWindow(dump, "Main"), nullptr);
                   }},
        ActionCase{"title", "do \"Main\" title \"Renamed \"\"here\"\"\"\n",
                   [](const json& dump) {
                       // The old title must no longer find a window, which shows that the title
                       // was replaced and no second window was made.
                       EXPECT_EQ(FindWindow(dump, "Main"), nullptr);
                       EXPECT_EQ(Rect(Window(dump, "Renamed \"here\"")), (std::vector<int>{50, 60, 250, 210}));
                   }}),
    [](const testing::TestParamInfo<ActionCase>& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "restore from
        // icon" becomes "restore_from_icon".
        std::string name = info.param.name;
        for (char& character : name)
            if (character == ' ') character = '_';
        return name;
    });

TEST(DoAction, AClosedAppEndsItsTask) {
    Scenario scenario;
    // Both dumps come from one run, so the task id read from the first still means the same task
    // in the second.
    RunResult result = scenario.Run("app \"Main\" 0 0 100 100\ndump before.json\ndo \"Main\" close\ndump after.json\n");
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    json before = scenario.ReadJson("before.json");
    json after = scenario.ReadJson("after.json");
    ASSERT_NE(FindWindow(before, "Main"), nullptr);
    // The id has to come from the earlier dump, as the closed window is no longer there to ask.
    int task = FindWindow(before, "Main")->at("task");
    EXPECT_TRUE(TaskRunning(before, task));
    EXPECT_FALSE(TaskRunning(after, task));
}

}  // namespace
}  // namespace korvane::scenario
