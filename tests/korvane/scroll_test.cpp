// Moving the view of the virtual desktop on a running 640 x 480 desktop:
// the arrow keys and right-drags on the map, and drags on the empty
// desktop background through the desktop mouse hook.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "live_map.h"

namespace korvane::scenario {
namespace {

using nlohmann::json;
using Rects = std::map<int, std::vector<int>>;

std::vector<int> Moved(std::vector<int> rect, int dx, int dy) {
    rect[0] += dx;
    rect[2] += dx;
    rect[1] += dy;
    rect[3] += dy;
    return rect;
}

// "A" lies up and to the left, so that its tile leaves the middle of the
// map free; "Icon" is minimised and never moves.
const char* const kWindows =
    "app \"Icon\" 100 100 300 200 minimized\n"
    "app \"A\" -640 -480 640 480\n"
    "start korvane\n";

TEST(KorvaneScrolling, EachArrowKeyMovesEveryWindowOneScreenAndOtherKeysOnlyReactivate) {
    Scenario scenario;
    auto dumps = RunDumps(scenario,
                          OpenMainWindow(kWindows) + "dump before.json\nkey RIGHT\ndump right.json\nkey UP\n"
                                                     "dump up.json\nkey X\nkey F5\ndump other.json\n",
                          {"before.json", "right.json", "up.json", "other.json"});
    const std::vector<int> icon = RectOf(dumps["before.json"], "Icon");
    EXPECT_EQ(RectOf(dumps["right.json"], "A"), (std::vector<int>{0, -480, 640, 0}));
    EXPECT_EQ(TileRects(dumps["right.json"]), (Rects{{1, TileFor(0, -480, 640, 0)}}));
    EXPECT_EQ(RectOf(dumps["up.json"], "A"), (std::vector<int>{0, -960, 640, -480}));
    EXPECT_EQ(RectOf(dumps["up.json"], "Icon"), icon);
    EXPECT_EQ(RectOf(dumps["other.json"], "A"), (std::vector<int>{0, -960, 640, -480}));
    for (const char* file : {"right.json", "up.json", "other.json"})
        EXPECT_EQ(dumps[file].at("active"), MainWindow(dumps[file]).at("hwnd")) << file;
}

struct MapDragCase {
    const char* name;
    int fromX, fromY, toX, toY;
    int dx, dy;  // how far the windows move
};

// The two ends of the drag are converted on their own: (120, 120) and
// (170, 120) become 241 and 878, so the windows move 637 pixels, not 640.
TEST(KorvaneScrolling, ARightDragOnTheMapMovesTheTilesAtOnceAndTheWindowsAtTheRelease) {
    const std::vector<MapDragCase> cases = {
        {"to the right", 120, 120, 170, 120, 637, 0},
        {"up and to the left", 150, 150, 100, 100, -636, -636},
    };
    for (const MapDragCase& drag : cases) {
        SCOPED_TRACE(drag.name);
        Scenario scenario;
        auto dumps = RunDumps(scenario,
                              OpenMainWindow(kWindows) + "dump before.json\ndrag right " +
                                  OnMap(drag.fromX, drag.fromY) + " " + OnMap(drag.toX, drag.toY) + "\ndump after.json\n",
                              {"before.json", "after.json"});
        EXPECT_EQ(RectOf(dumps["after.json"], "A"), Moved({-640, -480, 0, 0}, drag.dx, drag.dy));
        EXPECT_EQ(RectOf(dumps["after.json"], "Icon"), RectOf(dumps["before.json"], "Icon"));
        // The tiles moved with the mouse and are not recomputed at the release.
        EXPECT_EQ(TileRects(dumps["after.json"]),
                  (Rects{{1, Moved(TileFor(-640, -480, 0, 0), drag.toX - drag.fromX, drag.toY - drag.fromY)}}));
    }
}

// "B"'s tile lies at (108, 104)-(139, 127). The mouse first moves on the
// empty map, which moves the tiles by 10, then straight onto B's tile,
// whose window gets the release: its colour dialog opens, nothing else
// moves, and the tiles stay displaced until the next right press on the map.
TEST(KorvaneScrolling, AReleaseOverATileLeavesTheTilesDisplacedUntilTheNextPress) {
    Scenario scenario;
    const std::string start = "app \"A\" -640 -480 640 480\napp \"B\" 100 50 400 300\nstart korvane\n";
    auto dumps = RunDumps(scenario,
                          OpenMainWindow(start) + "mouse move " + OnMap(20, 150) + "\nmouse down right\nmouse move " +
                              OnMap(30, 150) + "\nmouse move " + OnMap(130, 110) +
                              "\nmouse up right\ndump dialog.json\nkey ESCAPE\ndump displaced.json\n"
                              "mouse move " + OnMap(20, 180) + "\nmouse down right\ndump repaired.json\nmouse up right\n"
                              "dump after.json\n",
                          {"dialog.json", "displaced.json", "repaired.json", "after.json"});
    EXPECT_NE(FindWindow(dumps["dialog.json"], "Color"), nullptr);
    const Rects home = {{1, TileFor(100, 50, 500, 350)}, {2, TileFor(-640, -480, 0, 0)}};
    EXPECT_EQ(TileRects(dumps["displaced.json"]), (Rects{{1, Moved(home.at(1), 10, 0)}, {2, Moved(home.at(2), 10, 0)}}));
    EXPECT_EQ(RectOf(dumps["displaced.json"], "B"), (std::vector<int>{100, 50, 500, 350}));
    EXPECT_EQ(TileRects(dumps["repaired.json"]), home);
    // A press and release at one point moves the windows by (0, 0).
    EXPECT_EQ(RectOf(dumps["after.json"], "B"), (std::vector<int>{100, 50, 500, 350}));
    EXPECT_EQ(RectOf(dumps["after.json"], "A"), (std::vector<int>{-640, -480, 0, 0}));
}

// With the left button held as well, moves do not move the tiles; the
// windows still move at the right release, by the whole way: (20, 150) and
// (40, 150) convert to -1031 and -776.
TEST(KorvaneScrolling, MovesWithBothButtonsHeldLeaveTheTilesAlone) {
    Scenario scenario;
    auto dumps = RunDumps(scenario,
                          OpenMainWindow(kWindows) + "mouse move " + OnMap(20, 150) +
                              "\nmouse down right\nmouse down left\nmouse move " + OnMap(30, 150) + "\nmouse move " +
                              OnMap(40, 150) + "\ndump held.json\nmouse up left\nmouse up right\ndump after.json\n",
                          {"held.json", "after.json"});
    EXPECT_EQ(TileRects(dumps["held.json"]), (Rects{{1, TileFor(-640, -480, 0, 0)}}));
    EXPECT_EQ(RectOf(dumps["after.json"], "A"), Moved({-640, -480, 0, 0}, 255, 0));
}

// "A" is the window activated last that the hooks track; "C" came after
// the last census, so its activation leaves A as the one a left drag on
// the desktop moves. The empty desktop is clicked at (560, 20).
const char* const kDesktop =
    "app \"A\" 100 50 400 300\n"
    "app \"B\" 300 200 300 200\n"
    "app \"Icon\" 10 10 200 100 minimized\n"
    "start korvane\n"
    "do \"A\" activate\n"
    "app \"C\" 50 300 200 100\n";

TEST(KorvaneScrolling, ALeftDragOnTheDesktopMovesTheWindowActivatedLastInItsPlace) {
    Scenario scenario;
    auto dumps = RunDumps(scenario, std::string(kDesktop) + "dump before.json\ndrag left 560 20 600 60\ndump after.json\n",
                          {"before.json", "after.json"});
    EXPECT_EQ(RectOf(dumps["after.json"], "A"), (std::vector<int>{140, 90, 540, 390}));
    EXPECT_EQ(RectOf(dumps["after.json"], "B"), (std::vector<int>{300, 200, 600, 400}));
    EXPECT_EQ(Stacking(dumps["after.json"]), Stacking(dumps["before.json"]));
}

TEST(KorvaneScrolling, ARightDragOnTheDesktopMovesEveryTrackedWindowAndTheTilesFollow) {
    // The main window is opened afterwards, to read its tiles.
    const std::string open = OpenMainWindow(kDesktop).substr(std::string(kDesktop).size());
    Scenario scenario;
    auto dumps = RunDumps(scenario,
                          std::string(kDesktop) + "dump before.json\ndrag right 560 20 500 60\n" + open + "dump after.json\n",
                          {"before.json", "after.json"});
    const json& after = dumps["after.json"];
    EXPECT_EQ(RectOf(after, "A"), (std::vector<int>{40, 90, 440, 390}));
    EXPECT_EQ(RectOf(after, "B"), (std::vector<int>{240, 240, 540, 440}));
    EXPECT_EQ(RectOf(after, "C"), (std::vector<int>{-10, 340, 190, 440}));
    EXPECT_EQ(RectOf(after, "Icon"), RectOf(dumps["before.json"], "Icon"));
    Rects tiles = TileRects(after);
    EXPECT_EQ(tiles.at(2), TileFor(40, 90, 440, 390));
    EXPECT_EQ(tiles.at(3), TileFor(-10, 340, 190, 440));
}

// A right click without movement calls the main window forward; a right
// drag whose release is over a window is not seen, and the next drag on
// the desktop starts afresh at its own press.
TEST(KorvaneScrolling, ADesktopClickActivatesTheMainWindowAndAnUnseenReleaseWaits) {
    Scenario scenario;
    auto dumps = RunDumps(scenario,
                          std::string(kDesktop) +
                              "click right 560 20\ndump click.json\n"
                              "mouse move 560 20\nmouse down right\nmouse move 200 200\nmouse up right\ndump unseen.json\n"
                              "drag right 560 100 580 90\ndump after.json\n",
                          {"click.json", "unseen.json", "after.json"});
    EXPECT_EQ(dumps["click.json"].at("active"), MainWindow(dumps["click.json"]).at("hwnd"));
    // The edge bar is shown under the mouse, 94 pixels left of the click
    // and 10 above it, on top but not topmost.
    const json* edgeBar = EdgeBar(dumps["click.json"]);
    ASSERT_NE(edgeBar, nullptr);
    EXPECT_TRUE(edgeBar->at("visible").get<bool>());
    EXPECT_FALSE(edgeBar->at("topmost").get<bool>());
    EXPECT_EQ(Rect(*edgeBar)[0], 560 - 94);
    EXPECT_EQ(Rect(*edgeBar)[1], 20 - 10);
    EXPECT_EQ(RectOf(dumps["unseen.json"], "A"), (std::vector<int>{100, 50, 500, 350}));
    EXPECT_EQ(RectOf(dumps["after.json"], "A"), (std::vector<int>{120, 40, 520, 340}));
}

// A right press on the desktop whose release went to a window stays
// pending while drag mode goes OFF and ON again (the hook removed and put
// back): the next release on the desktop completes it from that press.
TEST(KorvaneScrolling, APendingDesktopDragOutlivesTheHooksRemovalAndReturn) {
    Scenario scenario;
    auto dumps = RunDumps(scenario,
                          "app \"A\" 100 50 400 300\nstart korvane\n" + std::string(kOpenMainWindow) +
                              "mouse move 560 400\nmouse down right\nmouse move 300 200\nmouse up right\n"
                              "menu \"KorVane\" \"Options\" \"DragMode\" \"OFF\"\ndump off.json\n"
                              "menu \"KorVane\" \"Options\" \"DragMode\" \"ON\"\n"
                              "mouse move 580 420\nmouse up right\ndump after.json\n",
                          {"off.json", "after.json"});
    EXPECT_EQ(dumps["off.json"].at("hooks").at("mouse"), 0);
    EXPECT_EQ(dumps["after.json"].at("hooks").at("mouse"), 1);
    EXPECT_EQ(RectOf(dumps["after.json"], "A"), (std::vector<int>{120, 70, 520, 370}));
}

}  // namespace
}  // namespace korvane::scenario
