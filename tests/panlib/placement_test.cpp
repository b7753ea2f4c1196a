// The routines that place many windows at once, on a running 640 x 480
// desktop: shifting windows, bringing tiles up to date, re-mapping them to a
// new scale, the close-time check and the cascade.

#include <array>

#include "panlib_desktop.h"

namespace win16::testing {
namespace {

using Handles = std::array<HWND, 36>;
using Table = std::array<WINDOWPOS, 36>;

class BulkPlacementTest : public PanlibDesktopTest {
protected:
    // The map's parent: a window whose client area starts at screen (0, 0).
    HWND MapWindow() {
        HWND hwnd = 0;
        InApp([&] {
            hwnd = CreateWindow("Test", "map", WS_POPUP | WS_VISIBLE, 0, 0, 201, 201, 0, 0, 0, nullptr);
        });
        return hwnd;
    }
    // Window k of the table with its tile, the entry already mapped.
    void Track(Table& table, int k, HWND window, HWND tile) {
        table[k].hwnd = window;
        table[k].hwndInsertAfter = tile;
        RECT r{};
        GetWindowRect(window, &r);
        panlib.TrueToVirtual(r, &table[k], 1280, 1280);
    }
};

TEST_F(BulkPlacementTest, MoveAllShiftsOnlyVisibleRestoredWindowsWithoutActivating) {
    const HWND dead = App("Dead", 10, 10, 100, 100);
    const HWND a = App("A", 700, 100, 300, 200);
    const HWND b = App("B", 100, 100, 300, 200);
    const HWND c = App("C", 200, 200, 300, 200);
    const HWND top = App("Top", 20, 30, 300, 200);
    const HWND active = App("Active", 300, 300, 200, 100);
    InApp([&] {
        SetWindowPos(top, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ShowWindow(b, SW_SHOWMINNOACTIVE);
        ShowWindow(c, SW_HIDE);
        DestroyWindow(dead);
    });
    const std::vector<INT> icon = Rect(b);
    const HWND activeBefore = GetActiveWindow();
    // A window that is gone, first in the list, must not cost the others their move.
    Handles list{dead, a, b, c, 0, top};
    InApp([&] { panlib.MoveAll(list.data(), -640, 0); });
    EXPECT_EQ(Rect(a), (std::vector<INT>{60, 100, 360, 300}));
    EXPECT_EQ(Rect(b), icon);
    EXPECT_EQ(Rect(c), (std::vector<INT>{200, 200, 500, 400}));
    EXPECT_FALSE(IsWindowVisible(c));
    EXPECT_EQ(Rect(top), (std::vector<INT>{-620, 30, -320, 230}));
    EXPECT_EQ(GetWindowLong(top, GWL_EXSTYLE) & WS_EX_TOPMOST, 0) << "a topmost window loses that state";
    EXPECT_EQ(GetActiveWindow(), activeBefore);
    EXPECT_EQ(Rect(active), (std::vector<INT>{300, 300, 500, 400})) << "not listed, not moved";
}

TEST_F(BulkPlacementTest, SetAllPosHidesTheTilesOfMinimisedWindowsAndNeverShowsOne) {
    const HWND map = MapWindow();
    const HWND a = App("A", 100, 50, 400, 300);
    const HWND b = App("B", 640, 0, 640, 480);
    const HWND gone = App("Gone", 0, 0, 640, 480);
    Table table{};
    Track(table, 0, a, Tile(map, 0, 0, 5, 5));
    Track(table, 3, b, Tile(map, 0, 0, 5, 5));
    Track(table, 7, gone, Tile(map, 7, 7, 5, 5));
    InApp([&] {
        ShowWindow(b, SW_SHOWMINNOACTIVE);
        DestroyWindow(gone);
        panlib.SetAllPos(table.data(), 1280, 1280);
    });
    // A tile keeps its size: only its place follows the window.
    EXPECT_EQ(TilePlace(table[0].hwndInsertAfter), (std::vector<INT>{108, 104, 5, 5}));
    EXPECT_TRUE(IsWindowVisible(table[0].hwndInsertAfter));
    EXPECT_FALSE(IsWindowVisible(table[3].hwndInsertAfter));
    EXPECT_EQ(TilePlace(table[3].hwndInsertAfter), (std::vector<INT>{151, 101, 5, 5})) << "hidden at its old place";
    EXPECT_EQ(TilePlace(table[7].hwndInsertAfter), (std::vector<INT>{7, 7, 5, 5})) << "a dead entry is left alone";
    EXPECT_EQ(table[7].hwnd, gone);

    InApp([&] {
        ShowWindow(b, SW_SHOWNOACTIVATE);
        MoveWindow(b, 0, 0, 640, 480, TRUE);
        panlib.SetAllPos(table.data(), 1280, 1280);
    });
    EXPECT_EQ(TilePlace(table[3].hwndInsertAfter), (std::vector<INT>{101, 101, 5, 5}));
    EXPECT_FALSE(IsWindowVisible(table[3].hwndInsertAfter)) << "moved, but not shown again";
    EXPECT_EQ(table[3].hwnd, b);
    EXPECT_EQ(table[3].cx, 50);
}

TEST_F(BulkPlacementTest, ChangeVirtualRemapsEveryTileToTheNewScale) {
    const HWND map = MapWindow();
    const HWND right = App("Right", 640, 0, 640, 480);
    const HWND icon = App("Icon", 0, 0, 640, 480);
    const HWND untiled = App("Untiled", 0, 0, 640, 480);
    Table table{};
    // An entry without a tile comes first: it must not lose the others their move.
    Track(table, 0, untiled, 0);
    Track(table, 1, right, Tile(map, 151, 101, 50, 37));
    Track(table, 2, icon, Tile(map, 101, 101, 50, 37));
    InApp([&] {
        ShowWindow(icon, SW_SHOWMINNOACTIVE);
        ShowWindow(table[2].hwndInsertAfter, SW_HIDE);
        panlib.ChangeVirtual(table.data(), 1920, 1920);
    });
    EXPECT_EQ(TilePlace(table[1].hwndInsertAfter), (std::vector<INT>{134, 101, 33, 25}));
    EXPECT_EQ((std::vector<INT>{table[1].x, table[1].y, table[1].cx, table[1].cy}), (std::vector<INT>{134, 101, 33, 25}));
    EXPECT_EQ(table[0].cx, 33) << "the untiled entry is re-mapped all the same";
    // The minimised window is mapped from its icon and its tile stays hidden.
    RECT r{};
    GetWindowRect(icon, &r);
    WINDOWPOS expected{};
    panlib.TrueToVirtual(r, &expected, 1920, 1920);
    EXPECT_EQ(TilePlace(table[2].hwndInsertAfter), (std::vector<INT>{expected.x, expected.y, expected.cx, expected.cy}));
    EXPECT_FALSE(IsWindowVisible(table[2].hwndInsertAfter));
}

// 640 < 640 is false: a window whose left edge is at the screen's width
// counts as on the screen; one pixel further it is off, and everything is
// cascaded onto the screen. An entry whose window has gone, last seen off
// the screen, does not count.
TEST_F(BulkPlacementTest, CheckStateCascadesOnlyWhenAWindowLiesOffTheScreen) {
    const HWND gone = App("Gone", 700, 0, 200, 200);
    const HWND edge = App("Edge", 640, 0, 260, 200);
    const HWND inside = App("Inside", 100, 100, 200, 100);
    Table table{};
    Track(table, 0, gone, 0);
    Track(table, 4, edge, 0);
    Track(table, 9, inside, 0);
    InApp([&] {
        DestroyWindow(gone);
        panlib.CheckState(table.data(), 640, 480);
    });
    EXPECT_EQ(Rect(inside), (std::vector<INT>{100, 100, 300, 200}));
    EXPECT_EQ(Rect(edge), (std::vector<INT>{640, 0, 900, 200}));

    InApp([&] {
        MoveWindow(edge, 641, 0, 259, 200, TRUE);
        panlib.CheckState(table.data(), 640, 480);
    });
    EXPECT_EQ(Rect(inside), (std::vector<INT>{0, 0, 200, 100}));
    EXPECT_EQ(Rect(edge), (std::vector<INT>{20, 20, 279, 220}));
}

TEST_F(BulkPlacementTest, CascadeStepsByTheCaptionHeightAndActivatesTheLastPlaced) {
    std::vector<HWND> windows;
    for (int i = 0; i < 30; i++) windows.push_back(App(("W" + std::to_string(i)).c_str(), 300, 200, 100 + i, 60));
    const HWND tiny = App("Tiny", 300, 300, 100, 40);
    Table empty{};
    InApp([&] { panlib.Cascade(empty.data()); });
    // The census lists the front-most window first: it lands at (0, 0).
    for (int k = 0; k < 30; k++) {
        const HWND w = windows[29 - k];
        EXPECT_EQ(Rect(w), (std::vector<INT>{static_cast<INT>(20 * k), static_cast<INT>(20 * k),
                                             static_cast<INT>(20 * k + 129 - k), static_cast<INT>(20 * k + 60)}))
            << k;
    }
    EXPECT_EQ(GetActiveWindow(), windows[0]) << "the last one placed, at (580, 580)";
    EXPECT_EQ(Rect(tiny), (std::vector<INT>{300, 300, 400, 340})) << "untracked windows stay";
}

}  // namespace
}  // namespace win16::testing
