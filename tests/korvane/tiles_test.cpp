// The live map on a running desktop: the tiles that stand for the tracked
// windows, what a person does with them, and how the map follows the
// desktop as windows come, go, move, minimise and maximise.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "live_map.h"

namespace korvane::scenario {
namespace {

using nlohmann::json;
using Rects = std::map<int, std::vector<int>>;

// The census takes the windows front to back, and entry k has tile ID
// k + 1; the windows it leaves out get no tile.
TEST(KorvaneTiles, EveryTrackedWindowHasAWhiteTileFromTheStart) {
    Scenario scenario;
    const std::string start =
        "app \"Back\" 100 50 400 300\n"
        "app \"Right\" 640 0 640 480\n"
        "app \"Icon\" 100 100 300 200 minimized\n"
        "app \"Hidden\" 100 100 300 200 hidden\n"
        "app \"Low\" 10 10 200 48\n"
        "app \"mode\" 300 300 100 100\n"
        "app \"MODE\" 320 300 100 100\n"
        "app \"Front\" -640 -480 640 480\n"
        "start korvane\n";
    auto dumps = RunDumps(scenario, OpenMainWindow(start) + "dump state.json\n",
                          {"state.json"});
    const json& dump = dumps["state.json"];
    ASSERT_EQ(MainWindow(dump).value("iconic", true), false);
    const std::map<int, TileState> tiles = TilesOf(dump);
    EXPECT_EQ(TileRects(dump), (Rects{{1, TileFor(-640, -480, 0, 0)},
                                      {2, TileFor(640, 0, 1280, 480)},
                                      {3, TileFor(100, 50, 500, 350)}}));
    // The worked examples of the mapping, on the screen.
    EXPECT_EQ(TileFor(-640, -480, 0, 0), (std::vector<int>{49 + 1, 62 + 63, 99 + 1, 99 + 63}));
    EXPECT_EQ(TileFor(100, 50, 500, 350), (std::vector<int>{108 + 1, 104 + 63, 139 + 1, 127 + 63}));
    for (const auto& [id, tile] : tiles) {
        EXPECT_TRUE(tile.visible) << id;
        EXPECT_EQ(tile.colour, 0x00FFFFFFu) << id;
        EXPECT_NE(tile.brush, 0u) << id;
        EXPECT_EQ(tile.extra.substr(12), "0000") << id;
    }
}

// Window A lies behind B; A's tile is clicked where B's tile does not
// cover it.
const char* const kTwoWindows =
    "app \"A\" 100 100 400 300\n"
    "app \"B\" 150 150 400 300\n"
    "start korvane\n";

TEST(KorvaneTiles, AClickRaisesTheWindowBelowTheMainWindowWithoutActivatingIt) {
    Scenario scenario;
    auto dumps = RunDumps(scenario,
                          std::string(kTwoWindows) + kOpenMainWindow + "click " + OnMap(110, 110) +
                              "\nmouse move " + OnMap(111, 110) + "\ndump state.json\n",
                          {"state.json"});
    const json& dump = dumps["state.json"];
    EXPECT_EQ(Stacking(dump), (std::vector<std::string>{"KorVane", "A", "B"}));
    EXPECT_EQ(dump.at("active"), MainWindow(dump).at("hwnd"));
    EXPECT_EQ(RectOf(dump, "A"), (std::vector<int>{100, 100, 500, 400}));
}

struct DropCase {
    const char* name;
    int dy;                       // how far the tile of A is dragged down
    std::vector<int> window;      // where A ends up
    std::vector<int> tile;        // where its tile ends up
};

// A's tile starts with its window rectangle's top-left corner at
// (relX, relY) = (109, 105): 108 + 1 across, 104 + 63 - 62 down.
TEST(KorvaneTiles, ADragMovesTheWindowUnlessTheTileIsDroppedBelowTheMap) {
    const std::vector<DropCase> cases = {
        // Dropped at (102, 102): the window goes to screen (12, 12).
        {"onto (102, 102)", -3, {12, 12, 412, 312}, {102, 164, 133, 187}},
        {"top at relY 201", 96, {101, 1273, 501, 1573}, {109, 263, 140, 286}},
        {"top at relY 202", 97, {100, 50, 500, 350}, TileFor(100, 50, 500, 350)},
    };
    for (const DropCase& drop : cases) {
        SCOPED_TRACE(drop.name);
        const int dx = drop.dy == -3 ? -7 : 0;
        Scenario scenario;
        auto dumps = RunDumps(scenario,
                              "app \"A\" 100 50 400 300\nstart korvane\n" + std::string(kOpenMainWindow) +
                                  "drag left " + OnMap(115, 110) + " " + OnMap(115 + dx, 110 + drop.dy) +
                                  "\nmouse move " + OnMap(116 + dx, 110 + drop.dy) + "\ndump state.json\n",
                              {"state.json"});
        const json& dump = dumps["state.json"];
        EXPECT_EQ(RectOf(dump, "A"), drop.window);
        EXPECT_EQ(TileRects(dump), (Rects{{1, drop.tile}}));
        // A window that moved goes directly below the main window.
        EXPECT_EQ(Stacking(dump).front(), "KorVane");
    }
}

TEST(KorvaneTiles, ADoubleClickBringsTheWindowOntoTheCurrentScreen) {
    Scenario scenario;
    // The maximised window is scrolled one screen to the right first.
    auto dumps = RunDumps(scenario,
                          "app \"Far\" 700 100 400 300\n"
                          "app \"Big\" 0 0 300 200 maximized\n"
                          "start korvane\n" +
                              std::string(kOpenMainWindow) + "key RIGHT\ndump moved.json\ndblclick " +
                              OnMap(156, 112) + "\ndump far.json\n",
                          {"moved.json", "far.json"});
    EXPECT_EQ(RectOf(dumps["moved.json"], "Big"), (std::vector<int>{636, -4, 1284, 484}));
    EXPECT_EQ(RectOf(dumps["moved.json"], "Far"), (std::vector<int>{1340, 100, 1740, 400}));
    // Far's tile lay at (205, 108), off the map; the double click at
    // (156, 112) is Big's tile, which comes back to (-4, -4).
    EXPECT_EQ(RectOf(dumps["far.json"], "Big"), (std::vector<int>{-4, -4, 644, 484}));
    EXPECT_EQ(TileRects(dumps["far.json"]).at(1), TileFor(-4, -4, 644, 484));
    EXPECT_EQ(dumps["far.json"].at("active"), FindWindow(dumps["far.json"], "Big")->at("hwnd"));
}

TEST(KorvaneTiles, ADoubleClickCentresANormalWindowAndMovesItsTile) {
    Scenario scenario;
    auto dumps = RunDumps(scenario,
                          "app \"Far\" 700 100 400 300\nstart korvane\n" + std::string(kOpenMainWindow) +
                              "dblclick " + OnMap(160, 110) + "\ndump state.json\n",
                          {"state.json"});
    const json& dump = dumps["state.json"];
    EXPECT_EQ(RectOf(dump, "Far"), (std::vector<int>{120, 90, 520, 390}));
    EXPECT_EQ(TileRects(dump), (Rects{{1, TileFor(120, 90, 520, 390)}}));
    EXPECT_EQ(dump.at("active"), FindWindow(dump, "Far")->at("hwnd"));
}

struct ReplaceCase {
    const char* name;
    bool replace;
    std::string target;          // the app line of the double-clicked window, created last
    std::string click;           // a point of its tile
    std::vector<int> here;       // where "Here", at (100, 100, 500, 400), ends up
    std::vector<int> targetEnd;  // where the double-clicked window ends up
};

// In Replace mode the topmost window lying on the current screen first
// goes, centred, to the screen-sized cell of the double-clicked window; a
// left edge of 0 counts as the cell one screen further left.
TEST(KorvaneTiles, InReplaceModeTheWindowHereTradesScreensWithTheDoubleClickedOne) {
    const std::vector<ReplaceCase> cases = {
        {"from the right", true, "app \"T\" 700 100 400 300\n", OnMap(160, 110),
         {760, 90, 1160, 390}, {120, 90, 520, 390}},
        {"from left edge 0", true, "app \"T\" 0 100 300 150\n", OnMap(105, 110),
         {-520, 90, -120, 390}, {170, 165, 470, 315}},
        {"Replace off", false, "app \"T\" 700 100 400 300\n", OnMap(160, 110),
         {100, 100, 500, 400}, {120, 90, 520, 390}},
    };
    for (const ReplaceCase& replace : cases) {
        SCOPED_TRACE(replace.name);
        Scenario scenario;
        auto dumps = RunDumps(scenario,
                              "app \"Here\" 100 100 400 300\n" + replace.target + "start korvane\n" + kOpenMainWindow +
                                  (replace.replace ? "menu \"KorVane\" \"Options\" \"Replace\"\n" : "") +
                                  "dblclick " + replace.click + "\ndump state.json\n",
                              {"state.json"});
        const json& dump = dumps["state.json"];
        EXPECT_EQ(RectOf(dump, "Here"), replace.here);
        EXPECT_EQ(RectOf(dump, "T"), replace.targetEnd);
        // Both tiles follow their windows.
        const std::vector<int>& h = replace.here;
        EXPECT_EQ(TileRects(dump).at(2), TileFor(h[0], h[1], h[2], h[3]));
    }
}

struct ColourCase {
    const char* name;
    const char* keys;
    unsigned colour;
};

// The dialog opens over the map with white selected, the last basic
// colour; the one left of it is RGB(64, 0, 64).
TEST(KorvaneTiles, TheRightButtonChoosesTheTilesColour) {
    const std::vector<ColourCase> cases = {
        {"OK", "key LEFT\nkey RETURN\n", 0x00400040u},
        {"Cancel", "key LEFT\nkey ESCAPE\n", 0x00FFFFFFu},
    };
    for (const ColourCase& colour : cases) {
        SCOPED_TRACE(colour.name);
        Scenario scenario;
        auto dumps = RunDumps(scenario,
                              "app \"A\" 100 50 400 300\nstart korvane\n" + std::string(kOpenMainWindow) +
                                  "dump before.json\nclick right " + OnMap(115, 110) + "\ndump open.json\n" +
                                  colour.keys + "dump after.json\nscreenshot after.png\nclick right " +
                                  OnMap(115, 110) + "\ndump again.json\nscreenshot again.png\n",
                              {"before.json", "open.json", "after.json", "again.json"});
        const json* dialog = FindWindow(dumps["open.json"], "Color");
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->at("owner"), MainWindow(dumps["open.json"]).at("hwnd"));
        const TileState before = TilesOf(dumps["before.json"]).at(1);
        const TileState after = TilesOf(dumps["after.json"]).at(1);
        EXPECT_EQ(after.colour, colour.colour);
        EXPECT_EQ(dumps["after.json"].at("gdi_objects"), dumps["before.json"].at("gdi_objects"))
            << "the old brush is deleted";
        if (colour.colour == before.colour) {
            EXPECT_EQ(after.extra, before.extra);
        }
        ScreenPicture picture(scenario.Folder() / "after.png");
        const unsigned rgb = (colour.colour & 0xFF) << 16 | (colour.colour & 0xFF00) | (colour.colour >> 16 & 0xFF);
        EXPECT_EQ(picture.At(after.rect[0] + 5, after.rect[1] + 5), rgb);
        EXPECT_EQ(picture.At(after.rect[0], after.rect[1] + 5), kBlack) << "the border";
        // Opened again, the dialog's first custom colour is the tile's
        // colour and the fifteen others are white.
        const json* again = FindWindow(dumps["again.json"], "Color");
        ASSERT_NE(again, nullptr);
        std::vector<int> custom;
        for (const json& child : again->at("children"))
            if (child.at("id") == 721) custom = Rect(child);
        ASSERT_EQ(custom.size(), 4u);
        const int cellWidth = (custom[2] - custom[0]) / 8;
        const int cellHeight = (custom[3] - custom[1]) / 2;
        ScreenPicture reopened(scenario.Folder() / "again.png");
        for (int cell = 0; cell < 16; cell++) {
            const int x = custom[0] + cell % 8 * cellWidth + cellWidth / 2;
            const int y = custom[1] + cell / 8 * cellHeight + cellHeight / 2;
            EXPECT_EQ(reopened.At(x, y), cell == 0 ? rgb : kWhite) << "custom colour " << cell;
        }
    }
}

// The window closes while its tile's colour dialog is open, and the sweep
// takes the tile away: the colour chosen then is dropped, and no brush is
// left behind for the tile that is gone.
TEST(KorvaneTiles, AColourChosenAfterTheTilesWindowClosedLeavesNothingBehind) {
    Scenario scenario;
    auto dumps = RunDumps(scenario,
                          "app \"A\" 100 50 400 300\napp \"B\" 300 300 200 100\nstart korvane\n" +
                              std::string(kOpenMainWindow) + "dump before.json\nclick right " + OnMap(110, 106) +
                              "\ndo \"A\" close\nkey LEFT\nkey RETURN\ndump after.json\n",
                          {"before.json", "after.json"});
    ASSERT_EQ(TilesOf(dumps["before.json"]).size(), 2u);
    EXPECT_EQ(FindWindow(dumps["after.json"], "Color"), nullptr);
    const std::map<int, TileState> after = TilesOf(dumps["after.json"]);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after.begin()->second.colour, 0x00FFFFFFu) << "B's tile keeps its colour";
    EXPECT_EQ(dumps["after.json"].at("gdi_objects").get<int>(), dumps["before.json"].at("gdi_objects").get<int>() - 1)
        << "only A's brush is gone, with its tile";
}

// The pixels of the status panel's window-name field, (6, 46)-(195, 66) of
// its client area.
std::vector<std::uint32_t> NameField(const ScreenPicture& picture, const json& dump) {
    std::vector<std::uint32_t> pixels;
    for (const json& child : MainWindow(dump).at("children")) {
        if (child.at("class") != "TITLENAME") continue;
        const std::vector<int> client = child.at("client").get<std::vector<int>>();
        for (int y = client[1] + 46; y < client[1] + 66; y++)
            for (int x = client[0] + 6; x < client[0] + 195; x++) pixels.push_back(picture.At(x, y));
    }
    return pixels;
}

bool HasText(const std::vector<std::uint32_t>& pixels) {
    return std::count(pixels.begin(), pixels.end(), kBlack) > 0;
}

// The mouse over a tile shows its window's name in the status panel; an
// empty title and one that begins with a space leave the name as it was.
TEST(KorvaneTiles, TheMouseOverATileShowsItsWindowsName) {
    Scenario scenario;
    auto dumps = RunDumps(scenario,
                          "app \"Notes\" 100 50 400 300\napp \" Lead\" -640 -480 400 300\napp \"\" 640 0 400 300\n"
                          "app \"Calc\" -640 200 300 150\nstart korvane\n" +
                              std::string(kOpenMainWindow) + "dump state.json\nscreenshot none.png\n" +
                              "mouse move " + OnMap(112, 107) + "\nscreenshot notes.png\n" +
                              "mouse move " + OnMap(60, 65) + "\nscreenshot lead.png\n" +
                              "mouse move " + OnMap(160, 105) + "\nscreenshot empty.png\n" +
                              "mouse move " + OnMap(55, 120) + "\nscreenshot calc.png\n",
                          {"state.json"});
    const json& dump = dumps["state.json"];
    ASSERT_EQ(TilesOf(dump).size(), 4u);
    auto field = [&](const char* file) { return NameField(ScreenPicture(scenario.Folder() / file), dump); };
    const std::vector<std::uint32_t> none = field("none.png");
    const std::vector<std::uint32_t> notes = field("notes.png");
    ASSERT_FALSE(none.empty());
    EXPECT_FALSE(HasText(none));
    EXPECT_TRUE(HasText(notes));
    EXPECT_EQ(field("lead.png"), notes) << "a title that begins with a space";
    EXPECT_EQ(field("empty.png"), notes) << "an empty title";
    const std::vector<std::uint32_t> calc = field("calc.png");
    EXPECT_TRUE(HasText(calc));
    EXPECT_NE(calc, notes);
}

TEST(KorvaneTiles, ActivatingAWindowOffTheScreenCentresItAndTheTilesFollow) {
    Scenario scenario;
    auto dumps = RunDumps(scenario,
                          "app \"Near\" 100 50 400 300\napp \"Far\" 700 100 300 200\nstart korvane\n" +
                              std::string(kOpenMainWindow) + "do \"Far\" activate\ndump state.json\n",
                          {"state.json"});
    const json& dump = dumps["state.json"];
    EXPECT_EQ(RectOf(dump, "Far"), (std::vector<int>{170, 140, 470, 340}));
    EXPECT_EQ(RectOf(dump, "Near"), (std::vector<int>{-430, 90, -30, 390}));
    // Tiles move with their windows and keep their sizes.
    const std::vector<int> far = TileFor(170, 140, 470, 340);
    const std::vector<int> near = TileFor(-430, 90, -30, 390);
    EXPECT_EQ(TileRects(dump), (Rects{{1, {far[0], far[1], far[0] + 23, far[1] + 15}},
                                      {2, {near[0], near[1], near[0] + 31, near[1] + 23}}}));
}

TEST(KorvaneTiles, NewWindowsTakeTheLowestFreeEntryAndClosedOnesLoseTheirTiles) {
    Scenario scenario;
    auto dumps = RunDumps(scenario,
                          "app \"C\" 300 300 200 100\napp \"B\" 200 200 200 100\napp \"A\" 100 100 200 100\n"
                          "start korvane\n" +
                              std::string(kOpenMainWindow) +
                              "do \"B\" close\ndump closed.json\n"
                              "app \"D\" -640 0 200 100\ndump added.json\n"
                              "app \"E\" 640 0 200 100\ndump second.json\n",
                          {"closed.json", "added.json", "second.json"});
    EXPECT_EQ(TileRects(dumps["closed.json"]), (Rects{{1, TileFor(100, 100, 300, 200)}, {3, TileFor(300, 300, 500, 400)}}));
    EXPECT_EQ(TileRects(dumps["added.json"]),
              (Rects{{1, TileFor(100, 100, 300, 200)}, {2, TileFor(-640, 0, -440, 100)}, {3, TileFor(300, 300, 500, 400)}}));
    EXPECT_EQ(TileRects(dumps["second.json"]).at(4), TileFor(640, 0, 840, 100));
}

// Minimising hides a tile, maximising hides the main window, restoring
// shows both; a window that was an icon at the start gets its tile when it
// is restored.
TEST(KorvaneTiles, TheMapFollowsMinimiseMaximiseAndRestore) {
    Scenario scenario;
    const std::string start =
        "app \"A\" 100 100 200 100\napp \"Icon\" 300 300 200 100 minimized\napp \"B\" 200 200 200 100\n"
        "start korvane\n";
    auto dumps = RunDumps(scenario,
                          OpenMainWindow(start) +
                              "do \"A\" minimize\ndump min.json\ndo \"A\" restore\ndump restored.json\n"
                              "do \"B\" maximize\ndump max.json\ndo \"B\" restore\ndump back.json\n"
                              "do \"Icon\" restore\ndump icon.json\n",
                          {"min.json", "restored.json", "max.json", "back.json", "icon.json"});
    EXPECT_FALSE(TilesOf(dumps["min.json"]).at(2).visible);
    EXPECT_TRUE(TilesOf(dumps["min.json"]).at(1).visible);
    EXPECT_TRUE(TilesOf(dumps["restored.json"]).at(2).visible);
    EXPECT_EQ(TilesOf(dumps["restored.json"]).at(2).rect, TileFor(100, 100, 300, 200));
    EXPECT_FALSE(MainWindow(dumps["max.json"]).at("visible").get<bool>());
    EXPECT_EQ(Stacking(dumps["max.json"]).back(), "KorVane") << "hidden at the bottom";
    EXPECT_EQ(TilesOf(dumps["max.json"]).at(1).rect, TileFor(-4, -4, 644, 484));
    EXPECT_TRUE(MainWindow(dumps["back.json"]).at("visible").get<bool>());
    EXPECT_EQ(TilesOf(dumps["back.json"]).at(1).rect, TileFor(200, 200, 400, 300));
    // The edge bar stands, topmost, on the maximised window's caption, 60
    // pixels right of its left edge and 2 below its top; the restore sends
    // it home to the screen's top left corner.
    struct BarCase {
        const char* file;
        int x, y;
    };
    for (const BarCase& bar : {BarCase{"max.json", -4 + 60, -4 + 2}, BarCase{"back.json", 0, 0}}) {
        const json* edgeBar = EdgeBar(dumps[bar.file]);
        ASSERT_NE(edgeBar, nullptr) << bar.file;
        EXPECT_TRUE(edgeBar->at("visible").get<bool>()) << bar.file;
        EXPECT_TRUE(edgeBar->at("topmost").get<bool>()) << bar.file;
        EXPECT_EQ(Rect(*edgeBar)[0], bar.x) << bar.file;
        EXPECT_EQ(Rect(*edgeBar)[1], bar.y) << bar.file;
    }
    EXPECT_EQ(TileRects(dumps["icon.json"]).at(3), TileFor(300, 300, 500, 400));
}

// A press on the minimise box of an inactive maximised window activates it,
// maximised, and the release minimises it before the main program reads
// the notification of that activation. The window is an icon by then, so
// the main window's icon stays on the screen and the edge bar stays away,
// as it does when the same window is minimised while it is active.
TEST(KorvaneTiles, AMaximisedWindowMinimisedBeforeItsNotificationHidesNothing) {
    Scenario scenario;
    auto dumps = RunDumps(scenario,
                          "app \"Big\" 40 40 400 300 maximized\napp \"Notes\" 16 16 260 180\nstart korvane\n"
                          "dump before.json\nclick 610 9\ndump after.json\n",
                          {"before.json", "after.json"});
    const json* big = FindWindow(dumps["after.json"], "Big");
    ASSERT_NE(big, nullptr);
    ASSERT_TRUE(big->at("iconic").get<bool>()) << "the press went to Big's minimise box";
    ASSERT_TRUE(MainWindow(dumps["before.json"]).at("iconic").get<bool>());
    EXPECT_TRUE(MainWindow(dumps["after.json"]).at("visible").get<bool>());
    const json* edgeBar = EdgeBar(dumps["after.json"]);
    ASSERT_NE(edgeBar, nullptr);
    EXPECT_FALSE(edgeBar->at("visible").get<bool>());
}

// With 36 windows tracked the 37th gets no tile; once a place is free it
// gets one when it is offered again, with the freed entry's ID.
TEST(KorvaneTiles, TheThirtySeventhWindowWaitsForAFreePlace) {
    std::string script;
    for (int i = 1; i <= 36; i++) script += "app \"W" + std::to_string(i) + "\" " + std::to_string(i * 5) + " 10 200 100\n";
    script += "start korvane\n";
    script += kOpenMainWindow;
    script += "app \"Extra\" 400 300 200 100\ndump full.json\n";
    script += "do \"W30\" close\ndo \"Extra\" minimize\ndo \"Extra\" restore\ndump freed.json\n";
    Scenario scenario;
    auto dumps = RunDumps(scenario, script, {"full.json", "freed.json"});
    EXPECT_EQ(TileRects(dumps["full.json"]).size(), 36u);
    Rects freed = TileRects(dumps["freed.json"]);
    EXPECT_EQ(freed.size(), 36u);
    // W36 was in front at the start: entry 0. W30 had entry 6, tile ID 7.
    EXPECT_EQ(freed.at(7), TileFor(400, 300, 600, 400));
}

// Alt+F4 first brings every window back onto the screen, cascaded one
// caption height apart, front-most first.
TEST(KorvaneTiles, ClosingWithAWindowOffTheScreenCascadesEverythingBack) {
    Scenario scenario;
    auto dumps = RunDumps(scenario,
                          "app \"Off\" 700 100 300 200\napp \"On\" 100 100 300 200\nstart korvane\n" +
                              std::string(kOpenMainWindow) + "key MENU down\nkey F4\nkey MENU up\ndump state.json\n",
                          {"state.json"});
    const json& dump = dumps["state.json"];
    EXPECT_EQ(FindWindow(dump, "KorVane"), nullptr);
    EXPECT_EQ(RectOf(dump, "On"), (std::vector<int>{0, 0, 300, 200}));
    EXPECT_EQ(RectOf(dump, "Off"), (std::vector<int>{20, 20, 320, 220}));
}

// The icon draws the windows itself, so a move of a tracked window
// repaints it: A's caption is dragged by (200, 100) while we are an icon.
// In the 32 x 32 icon (D = 1280) A at (300, 150, 500, 250) is
// Rectangle(19, 17, 22, 19) and was Rectangle(17, 16, 20, 18).
TEST(KorvaneTiles, TheIconIsRepaintedWhenATrackedWindowMoves) {
    Scenario scenario;
    RunResult result = scenario.Run(
        "app \"A\" 100 50 200 100\nstart korvane\ndrag left 150 60 350 160\nscreenshot icon.png\ndump state.json\n");
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    json dump = scenario.ReadJson("state.json");
    ASSERT_EQ(RectOf(dump, "A"), (std::vector<int>{300, 150, 500, 250}));
    std::vector<int> icon = Rect(MainWindow(dump));
    ScreenPicture picture(scenario.Folder() / "icon.png");
    ExpectPixels(picture, icon[0], icon[1],
                 {{19, 17, kBlack, "A's outline, top left"},
                  {21, 18, kBlack, "A's outline, bottom right"},
                  {17, 17, kGrey, "where A was, the current screen again"}},
                 "after the move");
}

}  // namespace
}  // namespace korvane::scenario
