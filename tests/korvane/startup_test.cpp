// KORVANE's start-up and end on a running desktop: one copy only, the main
// window as an icon whatever the show command, the two system hooks while
// it runs and none after it.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "korvane_checks.h"

namespace korvane::scenario {
namespace {

using nlohmann::json;

json RunAndDump(Scenario& scenario, const std::string& script, const std::string& dumpFile = "state.json") {
    RunResult result = scenario.Run(script);
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    if (!scenario.Exists(dumpFile)) {
        ADD_FAILURE() << "no " << dumpFile << "\n" << result.errors;
        return json::object();
    }
    return scenario.ReadJson(dumpFile);
}

// `start` asks for a normal window, and the main window still starts as an
// icon, with its own style and nothing more; it is not tracked by itself.
TEST(KorvaneStartup, ShowsTheMainWindowAsAnIconAndInstallsBothHooks) {
    Scenario scenario;
    json dump = RunAndDump(scenario, "app \"Notes\" 40 40 300 200\nstart korvane\ndump state.json\n");
    const json& main = MainWindow(dump);
    ASSERT_FALSE(main.empty());
    EXPECT_EQ(main.at("class"), "KORVANE");
    EXPECT_EQ(main.at("iconic"), true);
    EXPECT_EQ(main.at("visible"), true);
    EXPECT_EQ(main.at("zoomed"), false);
    EXPECT_EQ(main.at("style").get<int>(), kMainStyle | kMinimizedFlag | kVisibleFlag);
    EXPECT_EQ(main.at("owner"), 0);
    EXPECT_EQ(dump.at("hooks").at("mouse"), 1) << dump.at("hooks").dump();
    EXPECT_EQ(dump.at("hooks").at("cbt"), 1) << dump.at("hooks").dump();
    std::vector<json> tasks = TasksOf(dump, "KORVANE");
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].at("running"), true);
    EXPECT_EQ(main.at("task"), tasks[0].at("id"));
}

// Opening the icon restores the rectangle the window was made with: 201
// wide at (0, 24), as high as caption and menu bar plus 74 + 201, with
// the menu bar between the caption and the map.
TEST(KorvaneStartup, OpensToItsCreatedRectangle) {
    Scenario first;
    json icon = RunAndDump(first, "start korvane\ndump state.json\n");
    std::vector<int> iconRect = Rect(MainWindow(icon));
    ASSERT_EQ(iconRect.size(), 4u);
    const int cx = (iconRect[0] + iconRect[2]) / 2;
    const int cy = (iconRect[1] + iconRect[3]) / 2;
    Scenario second;
    json open = RunAndDump(second, "start korvane\ndblclick " + std::to_string(cx) + " " + std::to_string(cy) +
                                       "\ndump state.json\n");
    const json& main = MainWindow(open);
    ASSERT_FALSE(main.empty());
    EXPECT_EQ(main.at("iconic"), false);
    EXPECT_EQ(main.at("style").get<int>(), kMainStyle | kVisibleFlag);
    // Caption 20 and menu bar 18 high: the map starts 20 + 18 + 1 pixels
    // below the window's top, one pixel right of its left edge.
    EXPECT_EQ(Rect(main), (std::vector<int>{0, 24, 201, 24 + 20 + 18 + 74 + 201}));
    EXPECT_EQ(main.at("client").get<std::vector<int>>(), (std::vector<int>{1, 24 + 20 + 18 + 1, 200, 336}));
}

struct MenuRow {
    int depth;
    std::string text;
    int id;
    bool checked;
    bool operator==(const MenuRow&) const = default;
};

std::ostream& operator<<(std::ostream& out, const MenuRow& row) {
    return out << std::string(row.depth * 2, ' ') << '"' << row.text << "\" " << row.id << (row.checked ? " checked" : "");
}

void FlattenMenu(const json& items, int depth, std::vector<MenuRow>& rows) {
    for (const json& item : items) {
        rows.push_back({depth, item.at("text").get<std::string>(), item.at("id").get<int>(), item.at("checked").get<bool>()});
        FlattenMenu(item.at("items"), depth + 1, rows);
    }
}

// The class menu "MAINMENU" is the main window's menu bar, and only "&ON"
// is checked: the program starts in drag mode ON.
TEST(KorvaneStartup, TheMenuBarShowsDragModeOn) {
    Scenario scenario;
    json dump = RunAndDump(scenario, "start korvane\ndump state.json\n");
    const json& main = MainWindow(dump);
    ASSERT_TRUE(main.contains("menu")) << main.dump();
    std::vector<MenuRow> rows;
    FlattenMenu(main.at("menu"), 0, rows);
    const std::vector<MenuRow> expected = {
        {0, "&Options", -1, false}, {1, "&DispType", -1, false}, {2, "&Layout", 258, false},
        {2, "&Cascade", 256, false}, {1, "&Replace", 260, false},  {1, "&DragMode", -1, false},
        {2, "&ON", 263, true},       {2, "O&FF", 264, false},      {1, "", 0, false},
        {1, "&About...", 259, false},
    };
    EXPECT_EQ(rows, expected);
}

// A second copy ends at once with exit code 0: the first keeps its window,
// its hooks and the focus, and no object is made.
TEST(KorvaneStartup, ASecondCopyEndsAtOnceAndChangesNothing) {
    Scenario scenario;
    json before = RunAndDump(scenario,
                             "app \"Notes\" 40 40 300 200\nstart korvane\ndump before.json\nstart korvane\n"
                             "dump after.json\n",
                             "before.json");
    json after = scenario.ReadJson("after.json");
    std::vector<json> tasksBefore = TasksOf(before, "KORVANE");
    std::vector<json> tasksAfter = TasksOf(after, "KORVANE");
    ASSERT_EQ(tasksBefore.size(), 1u);
    ASSERT_EQ(tasksAfter.size(), 2u);
    EXPECT_EQ(tasksAfter[0], tasksBefore[0]);
    EXPECT_EQ(tasksAfter[1].at("running"), false);
    EXPECT_EQ(tasksAfter[1].at("exit_code"), 0);
    for (const char* field : {"windows", "hooks", "active", "focus", "capture", "gdi_objects"})
        EXPECT_EQ(after.at(field), before.at(field)) << field;
}

struct EndCase {
    const char* name;
    const char* script;
    json exitCode;
};

// Closing the main window frees both hooks and ends the loop with code 0;
// the end of the session stops the program, and its hooks go with it.
TEST(KorvaneStartup, NoHookOutlivesTheProgram) {
    const std::vector<EndCase> cases = {
        {"Alt+F4", "key MENU down\nkey F4\nkey MENU up\n", 0},
        {"endsession", "endsession\n", nullptr},
    };
    for (const EndCase& end : cases) {
        SCOPED_TRACE(end.name);
        Scenario scenario;
        json dump = RunAndDump(scenario,
                               std::string("app \"Notes\" 40 40 300 200\nstart korvane\n") + end.script + "dump state.json\n");
        EXPECT_EQ(dump.at("hooks").at("mouse"), 0) << dump.at("hooks").dump();
        EXPECT_EQ(dump.at("hooks").at("cbt"), 0) << dump.at("hooks").dump();
        EXPECT_EQ(FindWindow(dump, "KorVane"), nullptr);
        std::vector<json> tasks = TasksOf(dump, "KORVANE");
        ASSERT_EQ(tasks.size(), 1u);
        EXPECT_EQ(tasks[0].at("running"), false);
        EXPECT_EQ(tasks[0].at("exit_code"), end.exitCode);
    }
}

// Closing the first copy unloads the program, so a copy started afterwards
// begins with fresh globals: it is an icon again and installs both hooks,
// although the first copy's hook handles were never set back to 0.
TEST(KorvaneStartup, ACopyStartedAfterTheFirstHasEndedStartsAfresh) {
    Scenario scenario;
    json dump = RunAndDump(scenario, "start korvane\nkey MENU down\nkey F4\nkey MENU up\nstart korvane\ndump state.json\n");
    EXPECT_EQ(dump.at("hooks").at("mouse"), 1) << dump.at("hooks").dump();
    EXPECT_EQ(dump.at("hooks").at("cbt"), 1) << dump.at("hooks").dump();
    EXPECT_EQ(MainWindow(dump).value("iconic", false), true);
    std::vector<json> tasks = TasksOf(dump, "KORVANE");
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[0].at("exit_code"), 0);
    EXPECT_EQ(tasks[1].at("running"), true);
}

}  // namespace
}  // namespace korvane::scenario
