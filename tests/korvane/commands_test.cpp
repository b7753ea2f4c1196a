// The commands of KORVANE's menu on a running desktop with both hooks
// installed: Layout's spiral, Cascade, Replace mode, the drag modes and the
// About box, each chosen through the menu bar of the opened main window.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "korvane_checks.h"

namespace korvane::scenario {
namespace {

using nlohmann::json;

// Opens the main window from its icon, so that its menu bar can be used.
const char kOpen[] = "start korvane\ndblclick 36 440\n";
const char kLayout[] = "menu \"KorVane\" \"Options\" \"DispType\" \"Layout\"\n";
const char kCascade[] = "menu \"KorVane\" \"Options\" \"DispType\" \"Cascade\"\n";
const char kReplace[] = "menu \"KorVane\" \"Options\" \"Replace\"\n";
const char kDragOn[] = "menu \"KorVane\" \"Options\" \"DragMode\" \"ON\"\n";
const char kDragOff[] = "menu \"KorVane\" \"Options\" \"DragMode\" \"OFF\"\n";
const char kAbout[] = "menu \"KorVane\" \"Options\" \"About...\"\n";

json RunAndDump(Scenario& scenario, const std::string& script, const std::string& dumpFile = "state.json") {
    RunResult result = scenario.Run(script);
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    if (!scenario.Exists(dumpFile)) {
        ADD_FAILURE() << "no " << dumpFile << "\n" << result.errors;
        return json::object();
    }
    return scenario.ReadJson(dumpFile);
}

std::vector<int> RectOf(const json& dump, const std::string& title) {
    const json* window = FindWindow(dump, title);
    EXPECT_NE(window, nullptr) << "no window " << title;
    return window != nullptr ? Rect(*window) : std::vector<int>{};
}

std::vector<int> Moved(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }

// The menu item with this command ID anywhere in the main window's menu.
const json* MenuItem(const json& items, int id) {
    for (const json& item : items) {
        if (item.at("id") == id) return &item;
        if (const json* inner = MenuItem(item.at("items"), id)) return inner;
    }
    return nullptr;
}

bool Checked(const json& dump, int id) {
    const json* main = FindWindow(dump, "KorVane");
    const json* item = main != nullptr ? MenuItem(main->at("menu"), id) : nullptr;
    EXPECT_NE(item, nullptr) << "no menu item " << id;
    return item != nullptr && item->at("checked").get<bool>();
}

std::string Centre(const std::vector<int>& rect) {
    return std::to_string((rect[0] + rect[2]) / 2) + " " + std::to_string((rect[1] + rect[3]) / 2);
}

// The table has holes where windows closed; only the windows that are
// there take positions, and none of them is activated on its way, so the
// window-event hook leaves the view where it is.
TEST(KorvaneLayout, WindowsWithHolesBetweenThemTakeTheFirstPositions) {
    std::string script;
    for (int i = 1; i <= 8; i++)
        script += "app \"A" + std::to_string(i) + "\" " + std::to_string(20 * i) + " " + std::to_string(10 * i) +
                  " 400 300\n";
    script += kOpen;
    // Front to back the table holds A8 ... A1; closing these leaves
    // entries 0, 3 and 7 in use.
    for (int i : {7, 6, 4, 3, 2}) script += "do \"A" + std::to_string(i) + "\" close\n";
    Scenario scenario;
    json dump = RunAndDump(scenario, script + kLayout + "dump state.json\n");
    EXPECT_EQ(RectOf(dump, "A8"), Moved(120, 90, 400, 300)) << "position 1, the current screen";
    EXPECT_EQ(RectOf(dump, "A5"), Moved(-640 + 120, 90, 400, 300)) << "position 2, one screen west";
    EXPECT_EQ(RectOf(dump, "A1"), Moved(-640 + 120, -480 + 90, 400, 300)) << "position 3, west and north";
    const json& main = MainWindow(dump);
    EXPECT_EQ(dump.at("active"), main.at("hwnd")) << "no laid-out window was activated";
    std::vector<int> ids;
    for (const json& child : main.at("children"))
        if (child.at("class") == "VIRTUAL") ids.push_back(child.at("id"));
    EXPECT_EQ(ids.size(), 3u);
}

// An icon takes no position; a 400 x 300 window at position 2 of a 640 x
// 480 screen stands at (-640 + 120, 0 + 90).
TEST(KorvaneLayout, AMinimisedFirstEntryLeavesPositionOneToTheNext) {
    const std::string apps =
        "app \"Big\" 300 200 400 300\napp \"Small\" 10 10 300 200\napp \"Icon\" 50 50 200 100 minimized\n";
    // The other icon stands where ours would, so ours is looked up first.
    Scenario probe;
    json icons = RunAndDump(probe, apps + "start korvane\ndump state.json\n");
    std::vector<int> ourIcon = RectOf(icons, "KorVane");
    ASSERT_EQ(ourIcon.size(), 4u);
    Scenario scenario;
    json dump = RunAndDump(scenario, apps + "start korvane\ndblclick " + Centre(ourIcon) + "\n" + kLayout +
                                         "dump state.json\n");
    EXPECT_EQ(RectOf(dump, "Small"), Moved(170, 140, 300, 200));
    EXPECT_EQ(RectOf(dump, "Big"), Moved(-520, 90, 400, 300));
    const json* icon = FindWindow(dump, "Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->at("iconic"), true);
}

// 36 windows fill the whole spiral of 6 x 6 screens, whatever the map
// shows of it.
TEST(KorvaneLayout, ThirtySixWindowsFillTheSpiral) {
    const int spiral[36][2] = {
        {0, 0},   {-1, 0},  {-1, -1}, {0, -1},  {1, -1},  {1, 0},  {1, 1},   {0, 1},   {-1, 1},
        {-2, 1},  {-2, 0},  {-2, -1}, {-2, -2}, {-1, -2}, {0, -2}, {1, -2},  {2, -2},  {2, -1},
        {2, 0},   {2, 1},   {2, 2},   {1, 2},   {0, 2},   {-1, 2}, {-2, 2},  {-3, 2},  {-3, 1},
        {-3, 0},  {-3, -1}, {-3, -2}, {-3, -3}, {-2, -3}, {-1, -3}, {0, -3}, {1, -3},  {2, -3},
    };
    std::string script;
    for (int i = 36; i >= 1; i--) script += "app \"W" + std::to_string(i) + "\" 10 10 100 80\n";
    Scenario scenario;
    json dump = RunAndDump(scenario, script + kOpen + kLayout + "dump state.json\n");
    for (int p = 1; p <= 36; p++) {
        EXPECT_EQ(RectOf(dump, "W" + std::to_string(p)),
                  Moved(spiral[p - 1][0] * 640 + 270, spiral[p - 1][1] * 480 + 200, 100, 80))
            << "position " << p;
    }
}

// Cascade stacks the windows of a fresh census from the top left corner,
// one caption height apart, front to back.
TEST(KorvaneCascade, StacksEveryWindowFromTheTopLeftCorner) {
    Scenario scenario;
    json dump = RunAndDump(scenario, std::string("app \"Back\" 900 300 200 150\napp \"Middle\" -500 100 200 150\n"
                                                 "app \"Front\" 300 200 200 150\n") +
                                         kOpen + kCascade + "dump state.json\n");
    EXPECT_EQ(RectOf(dump, "Front"), Moved(0, 0, 200, 150));
    EXPECT_EQ(RectOf(dump, "Middle"), Moved(20, 20, 200, 150));
    EXPECT_EQ(RectOf(dump, "Back"), Moved(40, 40, 200, 150));
    // The tiles follow: the front window's tile now sits at the current
    // screen's top left corner, one pixel inside its outline.
    const json& main = MainWindow(dump);
    ASSERT_FALSE(main.empty());
    bool found = false;
    for (const json& child : main.at("children")) {
        if (child.at("class") == "VIRTUAL" && child.at("id") == 1) {
            std::vector<int> tile = Rect(child);
            std::vector<int> client = main.at("client").get<std::vector<int>>();
            EXPECT_EQ(tile[0] - client[0], 101);
            EXPECT_EQ(tile[1] - client[1], 101);
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

// Replace toggles its check mark; while it is on, a double-clicked tile's
// window trades screens with the window on the current screen.
TEST(KorvaneReplace, TogglesAndSwapsTheWindowOnTheCurrentScreen) {
    const std::string apps = "app \"Away\" 700 100 300 200\napp \"Here\" 100 100 300 200\n";
    Scenario probe;
    json open = RunAndDump(probe, apps + kOpen + "dump state.json\n");
    std::vector<int> awayTile;
    for (const json& child : MainWindow(open).at("children"))
        if (child.at("class") == "VIRTUAL" && child.at("id") == 2) awayTile = Rect(child);
    ASSERT_EQ(awayTile.size(), 4u) << "the tile of the window behind";

    Scenario scenario;
    json on = RunAndDump(scenario, apps + kOpen + kReplace + "dump on.json\ndblclick " + Centre(awayTile) +
                                       "\ndump swapped.json\n" + kReplace + "dump off.json\n",
                         "on.json");
    EXPECT_TRUE(Checked(on, 260));
    json swapped = scenario.ReadJson("swapped.json");
    EXPECT_EQ(RectOf(swapped, "Away"), Moved(170, 140, 300, 200)) << "came here, centred";
    EXPECT_EQ(RectOf(swapped, "Here"), Moved(640 + 170, 140, 300, 200)) << "went to the other's screen";
    EXPECT_FALSE(Checked(scenario.ReadJson("off.json"), 260));

    Scenario plain;
    json unswapped =
        RunAndDump(plain, apps + kOpen + "dblclick " + Centre(awayTile) + "\ndump state.json\n");
    EXPECT_FALSE(Checked(unswapped, 260));
    EXPECT_EQ(RectOf(unswapped, "Away"), Moved(170, 140, 300, 200));
    EXPECT_EQ(RectOf(unswapped, "Here"), Moved(100, 100, 300, 200)) << "without Replace the other stays";
}

struct DragCase {
    const char* what;
    std::vector<const char*> commands;
    int mouseHook;
    bool onChecked;
    bool offChecked;
    bool edgeBar;  // shown at the screen's top left corner, topmost
};

// The edge bar: the untitled dialog that the main window owns.
const json* EdgeBar(const json& dump) {
    const json* main = FindWindow(dump, "KorVane");
    if (main == nullptr) return nullptr;
    for (const json& window : dump.at("windows"))
        if (window.at("class") == "#32770" && window.at("title") == "" && window.at("owner") == main->at("hwnd"))
            return &window;
    return nullptr;
}

// OFF removes the desktop mouse hook and shows the edge bar at its home; ON
// puts the hook back and leaves the bar as it is; choosing the mode that is
// set changes nothing.
TEST(KorvaneDragMode, OffRemovesTheMouseHookAndOnReinstallsIt) {
    const std::vector<DragCase> cases = {
        {"at start", {}, 1, true, false, false},
        {"ON while ON", {kDragOn}, 1, true, false, false},
        {"OFF", {kDragOff}, 0, false, true, true},
        {"OFF while OFF", {kDragOff, kDragOff}, 0, false, true, true},
        {"OFF then ON", {kDragOff, kDragOn}, 1, true, false, true},
        {"OFF, ON, OFF", {kDragOff, kDragOn, kDragOff}, 0, false, true, true},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string script = std::string("app \"Notes\" 300 200 300 200\n") + kOpen;
        for (const char* command : c.commands) script += command;
        Scenario scenario;
        json dump = RunAndDump(scenario, script + "dump state.json\n");
        EXPECT_EQ(dump.at("hooks").at("mouse"), c.mouseHook);
        EXPECT_EQ(dump.at("hooks").at("cbt"), 1);
        EXPECT_EQ(Checked(dump, 263), c.onChecked);
        EXPECT_EQ(Checked(dump, 264), c.offChecked);
        const json* edgeBar = EdgeBar(dump);
        ASSERT_NE(edgeBar, nullptr);
        EXPECT_EQ(edgeBar->at("visible").get<bool>(), c.edgeBar);
        if (c.edgeBar) {
            EXPECT_TRUE(edgeBar->at("topmost").get<bool>());
            EXPECT_EQ(Rect(*edgeBar)[0], 0);
            EXPECT_EQ(Rect(*edgeBar)[1], 0);
        }
    }
}

struct AboutCloseCase {
    const char* what;
    const char* keys;
    bool open;
};

// The About box opens by mouse or by keys with the focus on OK and the main
// window disabled; only OK closes it: by a click, Enter or the space bar.
TEST(KorvaneAbout, OnlyTheOkButtonClosesIt) {
    const std::vector<AboutCloseCase> cases = {
        {"Escape", "key ESCAPE\n", true},
        {"a click on the caption", "click 235 109\n", true},
        {"Enter", "key RETURN\n", false},
        {"the space bar", "key SPACE\n", false},
        {"a click on OK", "click \"OK\"\n", false},
    };
    for (const char* opener : {kAbout, "key MENU\nkey O\nkey A\n"}) {
        for (const AboutCloseCase& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " after " + opener);
            Scenario scenario;
            json shown = RunAndDump(scenario, std::string("app \"Notes\" 300 200 300 200\n") + kOpen + opener +
                                                  "dump shown.json\n" + c.keys + "dump after.json\n",
                                    "shown.json");
            const json* box = FindWindow(shown, "About KorVane");
            ASSERT_NE(box, nullptr);
            const json& main = MainWindow(shown);
            EXPECT_EQ(main.at("enabled"), false);
            EXPECT_EQ(box->at("owner"), main.at("hwnd"));
            const json& ok = box->at("children").back();
            EXPECT_EQ(ok.at("title"), "OK");
            EXPECT_EQ(shown.at("focus"), ok.at("hwnd"));

            json after = scenario.ReadJson("after.json");
            EXPECT_EQ(FindWindow(after, "About KorVane") != nullptr, c.open);
            if (!c.open) {
                EXPECT_EQ(MainWindow(after).at("enabled"), true);
                EXPECT_EQ(after.at("active"), MainWindow(after).at("hwnd"));
            }
        }
    }
}

struct ControlRow {
    std::string className;
    std::string title;
    int id;
    int style;
};

// The box itself: caption without a system menu, the icon, the name and
// version, a copyright line, three contact lines and the default OK button;
// the icon is the monitor with its cyan screen, green lamp and red mark.
TEST(KorvaneAbout, ShowsTheIconNameVersionAndOk) {
    Scenario scenario;
    json dump = RunAndDump(scenario, std::string("app \"Notes\" 300 200 300 200\n") + kOpen + kAbout +
                                         "dump state.json\nscreenshot about.png\n");
    const json* box = FindWindow(dump, "About KorVane");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->at("style").get<int>() & 0xFFFF0000, int(0x90C00000u)) << "popup, caption, visible";
    std::vector<ControlRow> rows;
    for (const json& child : box->at("children"))
        rows.push_back({child.at("class"), child.at("title"), child.at("id"), child.at("style")});
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0].id, 512);
    EXPECT_EQ(rows[0].style, 0x50000003);
    EXPECT_EQ(rows[1].title, "KorVane Version 1.16");
    for (int i = 1; i <= 5; i++) {
        EXPECT_EQ(rows[i].style, 0x50000001) << i;
        EXPECT_EQ(rows[i].id, 0xFFFF) << i;
        EXPECT_FALSE(rows[i].title.empty()) << i;
    }
    EXPECT_NE(rows[2].title.find("Copyright"), std::string::npos);
    EXPECT_EQ(rows[6].title, "OK");
    EXPECT_EQ(rows[6].id, 768);
    EXPECT_EQ(rows[6].style, 0x50010001);

    std::vector<int> icon = Rect(box->at("children")[0]);
    ScreenPicture picture(scenario.Folder() / "about.png");
    ASSERT_GT(picture.Width(), 0);
    ExpectPixels(picture, icon[0], icon[1],
                 {
                     {0, 0, 0xFF0000, "the red mark at the top left"},
                     {16, 14, 0x00FFFF, "the cyan screen"},
                     {23, 22, 0x00FF00, "the green lamp"},
                     {15, 6, 0xC0C0C0, "the light grey case"},
                     {31, 0, 0xFFFFFF, "the dialog's background where the icon is clear"},
                 },
                 "the About box's icon");
}

}  // namespace
}  // namespace korvane::scenario
