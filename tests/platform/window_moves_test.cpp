// Moves copy what stays visible and paint only what comes into view: after
// each move, alone or in a deferred batch, the screen is the one a full
// repaint gives, and a window that only moved is not asked to paint what it
// still shows.
#include <cctype>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "gdi/graphics.h"
#include "support/colour_windows.h"
#include "support/platform_test.h"
#include "user/user_internal.h"

namespace win16::testing {
namespace {

struct Moves {
    const char* name;
    std::function<void(const std::vector<HWND>&)> act;
};

std::ostream& operator<<(std::ostream& out, const Moves& m) { return out << m.name; }

// Where a window stands in its parent's client area (on the screen for a
// top-level window).
POINT PlaceOf(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    POINT place{r.left, r.top};
    if (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) ScreenToClient(GetParent(hwnd), &place);
    return place;
}

void MoveBy(HWND hwnd, int dx, int dy, UINT flags = SWP_NOZORDER | SWP_NOACTIVATE) {
    const POINT p = PlaceOf(hwnd);
    SetWindowPos(hwnd, 0, static_cast<INT>(p.x + dx), static_cast<INT>(p.y + dy), 0, 0, SWP_NOSIZE | flags);
}

void MoveInOneBatch(const std::vector<HWND>& windows, const std::vector<std::pair<int, int>>& offsets) {
    HDWP batch = BeginDeferWindowPos(static_cast<INT>(windows.size()));
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const POINT p = PlaceOf(windows[i]);
        const auto [dx, dy] = offsets[i % offsets.size()];
        batch = DeferWindowPos(batch, windows[i], 0, static_cast<INT>(p.x + dx), static_cast<INT>(p.y + dy), 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    EndDeferWindowPos(batch);
}

class WindowMovesTest : public PlatformTest, public ::testing::WithParamInterface<Moves> {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        worker = &NewWorker();
        Do(*worker, [this] {
            for (int i = 0; i < 8; ++i) {
                const INT left = static_cast<INT>(20 + (i * 53) % 300), top = static_cast<INT>(10 + (i * 37) % 220);
                const std::string title = "Window " + std::to_string(i + 1);
                windows.push_back(CreateColourWindow(title.c_str(), RGB(30 * i, 250 - 30 * i, (70 * i) & 0xFF),
                                                     RECT{left, top, static_cast<INT>(left + 230), static_cast<INT>(top + 170)},
                                                     WS_OVERLAPPEDWINDOW | WS_VISIBLE));
            }
            // Front to back, as the stacking order has them.
            std::reverse(windows.begin(), windows.end());
        });
    }
    Worker* worker = nullptr;
    std::vector<HWND> windows;
};

TEST_P(WindowMovesTest, TheScreenIsTheOneAFullRepaintGives) {
    for (int round = 0; round < 3; ++round) {
        Do(*worker, [this] { GetParam().act(windows); });
        ASSERT_EQ(CheckScreenTruth(), "") << "round " << round;
        ASSERT_EQ(DifferenceFromAFullRepaint(*worker), "") << "round " << round;
    }
}

const Moves kMoves[] = {
    {"front window right", [](const std::vector<HWND>& w) { MoveBy(w[0], 10, 0); }},
    {"front window up and left", [](const std::vector<HWND>& w) { MoveBy(w[0], -7, -9); }},
    {"window behind others down", [](const std::vector<HWND>& w) { MoveBy(w[4], 3, 12); }},
    {"bottom window partly off the screen", [](const std::vector<HWND>& w) { MoveBy(w[7], -40, -30); }},
    {"front window raised and moved", [](const std::vector<HWND>& w) { MoveBy(w[5], 11, -4, 0); }},
    {"all in one batch by one offset",
     [](const std::vector<HWND>& w) { MoveInOneBatch(w, {{-10, 6}}); }},
    {"all in one batch by two offsets",
     [](const std::vector<HWND>& w) { MoveInOneBatch(w, {{-10, 6}, {8, -3}}); }},
    {"all in one batch off the screen and back",
     [](const std::vector<HWND>& w) { MoveInOneBatch(w, {{PlaceOf(w[0]).x > 500 ? -700 : 700, 0}}); }},
    {"all in one batch by more than their height",
     [](const std::vector<HWND>& w) { MoveInOneBatch(w, {{0, PlaceOf(w[0]).y > 150 ? -190 : 190}}); }},
    {"some in one batch by one offset",
     [](const std::vector<HWND>& w) { MoveInOneBatch({w[1], w[3], w[6]}, {{5, 5}}); }},
};

INSTANTIATE_TEST_SUITE_P(Moves, WindowMovesTest, ::testing::ValuesIn(kMoves));

// A moved window keeps what it showed: it waits to paint only the strip that
// came into view, not its whole client area.
TEST_F(WindowMovesTest, AMovedWindowWaitsToPaintOnlyWhatCameIntoView) {
    Do(*worker, [this] {
        MoveBy(windows[3], 6, 0);
        const Window* moved = LookupWindow(windows[3]);
        const RECT client = Windows().ClientRect(*moved);
        ASSERT_FALSE(moved->paint.Update().Empty());
        const Box waiting = moved->paint.Update().Extents();
        EXPECT_LT((waiting.right - waiting.left) * (waiting.bottom - waiting.top), client.right * client.bottom / 2);
    });
}


// Tiles on a map: bordered children that clip their siblings, overlapping
// one another, one reaching past the right edge of the client area, with a
// child of its own in one of them; a top-level window stands in front of a
// corner of the map. The map clips its children or, like KORVANE's main
// window, paints under them.
struct Map {
    HWND map = 0, cover = 0, inner = 0;
    std::vector<HWND> tiles;  // in the order they were made
};

struct ChildMoves {
    const char* name;
    std::function<void(const Map&)> act;
    // The tiles (places in Map::tiles) that only move, each by its own
    // offset: they are not to be asked to paint what they still show.
    std::vector<std::size_t> copied;
    // Run just before, with no painting in between.
    std::function<void(const Map&)> prepare = [](const Map&) {};
};

std::ostream& operator<<(std::ostream& out, const ChildMoves& m) { return out << m.name; }

Box BoxOf(const RECT& r) { return Box{r.left, r.top, r.right, r.bottom}; }

RECT ClientOnScreen(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    return RECT{origin.x, origin.y, static_cast<INT>(origin.x + r.right), static_cast<INT>(origin.y + r.bottom)};
}

// What of a tile the screen shows, from the rectangles and the stacking
// order alone: inside the map's client area, not under a tile in front of it
// nor under a top-level window in front of the map.
Region ShownOfTile(HWND tile) {
    RECT r;
    GetWindowRect(tile, &r);
    Region shown(BoxOf(r));
    shown.Intersect(BoxOf(ClientOnScreen(GetParent(tile))));
    const auto takeAway = [&shown](HWND front) {
        for (; front != 0; front = GetWindow(front, GW_HWNDPREV)) {
            RECT f;
            GetWindowRect(front, &f);
            if (IsWindowVisible(front)) shown.Subtract(Region(BoxOf(f)));
        }
    };
    takeAway(GetWindow(tile, GW_HWNDPREV));
    takeAway(GetWindow(GetParent(tile), GW_HWNDPREV));
    return shown;
}

// What waits to be painted of a window, frame and client, on the screen.
Region WaitingOnScreen(HWND hwnd) {
    const Window* window = LookupWindow(hwnd);
    RECT r;
    GetWindowRect(hwnd, &r);
    Region waiting = window->paint.FramePending() ? Region(BoxOf(r)) : window->paint.FrameUpdate();
    if (!window->paint.FramePending()) waiting.Translate(r.left, r.top);
    Region client(window->paint.Update());
    const RECT c = ClientOnScreen(hwnd);
    client.Translate(c.left, c.top);
    waiting.Unite(client);
    return waiting;
}

class ChildMovesTest : public PlatformTest, public ::testing::WithParamInterface<std::tuple<ChildMoves, bool>> {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        worker = &NewWorker();
        Do(*worker, [this] {
            const DWORD clip = std::get<1>(GetParam()) ? WS_CLIPCHILDREN : 0;
            scene.map = CreateColourWindow("Map", RGB(192, 192, 192), RECT{30, 30, 430, 330},
                                           WS_OVERLAPPEDWINDOW | WS_VISIBLE | clip);
            const RECT tiles[] = {{20, 20, 120, 100}, {80, 60, 200, 150}, {150, 110, 260, 200},
                                  {330, 40, 420, 120}, {40, 180, 140, 260}};
            for (std::size_t i = 0; i < std::size(tiles); ++i) {
                const std::string title = "Tile " + std::to_string(i + 1);
                scene.tiles.push_back(CreateColourWindow(title.c_str(), RGB(40 * i, 220 - 40 * i, 90 + 30 * i), tiles[i],
                                                         WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER, 0,
                                                         scene.map));
            }
            scene.inner = CreateColourWindow("Inner", RGB(250, 250, 0), RECT{10, 10, 50, 40},
                                             WS_CHILD | WS_VISIBLE | WS_BORDER, 0, scene.tiles[1]);
            scene.cover = CreateColourWindow("Cover", RGB(0, 0, 160), RECT{320, 230, 520, 420},
                                             WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        });
    }
    Worker* worker = nullptr;
    Map scene;
};

// What a tile showed before and still shows after, copied along with it, is
// not painted again: the tile waits to paint only what came into view and
// what waited before the move.
void ExpectOnlyWhatCameIntoViewWaits(const Map& scene, const ChildMoves& moves) {
    std::vector<Region> shown, waiting;
    std::vector<POINT> places;
    for (std::size_t place : moves.copied) {
        shown.push_back(ShownOfTile(scene.tiles[place]));
        waiting.push_back(WaitingOnScreen(scene.tiles[place]));
        places.push_back(PlaceOf(scene.tiles[place]));
    }
    moves.act(scene);
    for (std::size_t i = 0; i < moves.copied.size(); ++i) {
        const HWND tile = scene.tiles[moves.copied[i]];
        const POINT now = PlaceOf(tile);
        Region kept(shown[i]);
        kept.Translate(now.x - places[i].x, now.y - places[i].y);
        kept.Intersect(ShownOfTile(tile));
        Region waitedBefore(waiting[i]);
        waitedBefore.Translate(now.x - places[i].x, now.y - places[i].y);
        Region painted = WaitingOnScreen(tile);
        painted.Subtract(waitedBefore);
        painted.Intersect(kept);
        EXPECT_TRUE(painted.Empty()) << "tile " << moves.copied[i] + 1 << " waits to paint "
                                     << painted.RectangleCount() << " rectangles it still shows";
    }
}

TEST_P(ChildMovesTest, TheScreenIsTheOneAFullRepaintGivesAndMovedTilesPaintOnlyWhatCameIntoView) {
    const ChildMoves& moves = std::get<0>(GetParam());
    for (int round = 0; round < 3; ++round) {
        Do(*worker, [&] {
            moves.prepare(scene);
            ExpectOnlyWhatCameIntoViewWaits(scene, moves);
        });
        ASSERT_EQ(DifferenceFromAFullRepaint(*worker), "") << "round " << round;
    }
}

const ChildMoves kChildMoves[] = {
    {"front tile right, over others", [](const Map& m) { MoveBy(m.tiles[4], 9, -6); }, {4}},
    {"back tile down, under others", [](const Map& m) { MoveBy(m.tiles[0], 12, 14); }, {0}},
    {"tile with a child of its own", [](const Map& m) { MoveBy(m.tiles[1], -5, 8); }, {1}},
    {"tile out past the client edge and back",
     [](const Map& m) { MoveBy(m.tiles[3], PlaceOf(m.tiles[3]).x < 340 ? 25 : -25, 3); }, {3}},
    {"tile under the window in front of the map", [](const Map& m) { MoveBy(m.tiles[2], 40, 50); }, {2}},
    {"tile with a paint pending", [](const Map& m) { MoveBy(m.tiles[2], -8, 7); }, {2},
     [](const Map& m) {
         RECT part{5, 5, 60, 30};
         InvalidateRect(m.tiles[2], &part, FALSE);
     }},
    {"tile moved where the map waits to paint", [](const Map& m) { MoveBy(m.tiles[1], 30, 20); }, {1},
     [](const Map& m) {
         RECT part{100, 90, 240, 170};
         InvalidateRect(m.map, &part, TRUE);
     }},
    {"tile moved over one resized in the same batch",
     [](const Map& m) {
         RECT r;
         GetWindowRect(m.tiles[2], &r);
         const bool smaller = r.right - r.left > 80;
         HDWP batch = BeginDeferWindowPos(2);
         batch = DeferWindowPos(batch, m.tiles[2], 0, 0, 0, smaller ? 60 : 110, smaller ? 50 : 90,
                                SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
         const POINT p = PlaceOf(m.tiles[1]);
         batch = DeferWindowPos(batch, m.tiles[1], 0, static_cast<INT>(p.x + 4), static_cast<INT>(p.y + 4), 0, 0,
                                SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
         EndDeferWindowPos(batch);
     },
     // The resized tile's old rectangle is painted again as a whole, the
     // moved tile's share of it too.
     {}},
    {"tile resized, then moved in the same batch",
     [](const Map& m) {
         RECT r;
         GetWindowRect(m.tiles[4], &r);
         const bool smaller = r.right - r.left > 80;
         HDWP batch = BeginDeferWindowPos(2);
         batch = DeferWindowPos(batch, m.tiles[4], 0, 0, 0, smaller ? 70 : 100, smaller ? 60 : 80,
                                SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
         const POINT p = PlaceOf(m.tiles[4]);
         batch = DeferWindowPos(batch, m.tiles[4], 0, static_cast<INT>(p.x + 30), static_cast<INT>(p.y - 20), 0, 0,
                                SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
         EndDeferWindowPos(batch);
     },
     {}},
    {"all tiles in one batch by one offset",
     [](const Map& m) { MoveInOneBatch(m.tiles, {{-3, 2}}); }, {0, 1, 2, 3, 4}},
    {"some tiles in one batch by one offset, the others standing between them",
     [](const Map& m) { MoveInOneBatch({m.tiles[0], m.tiles[2], m.tiles[4]}, {{5, -4}}); }, {0, 2, 4}},
    // Batch after batch, the moved tiles' rectangles are united once and
    // moved along; a tile or the map moved on its own in between, or a
    // batch of other tiles, must not find the union of the batch before.
    {"all tiles in one batch by one offset, one tile moved alone before",
     [](const Map& m) { MoveInOneBatch(m.tiles, {{-3, 2}}); }, {0, 1, 2, 3, 4},
     [](const Map& m) { MoveBy(m.tiles[2], 4, -3); }},
    {"all tiles in one batch by one offset, the map moved before",
     [](const Map& m) { MoveInOneBatch(m.tiles, {{-3, 2}}); }, {0, 1, 2, 3, 4},
     [](const Map& m) { MoveBy(m.map, 5, 4); }},
    {"all tiles and some tiles in turn, in batches by one offset",
     [](const Map& m) {
         if (PlaceOf(m.tiles[0]).x % 2 == 0) MoveInOneBatch(m.tiles, {{-3, 2}});
         else MoveInOneBatch({m.tiles[0], m.tiles[2], m.tiles[4]}, {{-3, 2}});
     },
     {0, 2, 4}},
    {"all tiles in one batch by two offsets",
     [](const Map& m) { MoveInOneBatch(m.tiles, {{-3, 2}, {6, 1}}); }, {}},
    {"the map and its tiles in one batch by one offset",
     [](const Map& m) {
         std::vector<HWND> all{m.map};
         all.insert(all.end(), m.tiles.begin(), m.tiles.end());
         MoveInOneBatch(all, {{7, 5}});
     },
     {}},
    {"tile raised and moved", [](const Map& m) { MoveBy(m.tiles[0], 6, 6, SWP_NOACTIVATE); }, {}},
};

// Many tiles moved together batch after batch: the map keeps the union of
// their rectangles, and an area that misses the union reaches none of them
// while one that meets it reaches the tiles under it, whether the map
// paints under them or clips them.
class ManyTilesTest : public PlatformTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        worker = &NewWorker();
        Do(*worker, [this] {
            map = CreateColourWindow("Map", RGB(192, 192, 192), RECT{20, 20, 460, 380},
                                     WS_OVERLAPPEDWINDOW | WS_VISIBLE | (GetParam() ? WS_CLIPCHILDREN : 0));
            for (int i = 0; i < 12; ++i) {
                const INT left = static_cast<INT>(15 + (i * 47) % 300), top = static_cast<INT>(10 + (i * 31) % 220);
                const std::string title = "Tile " + std::to_string(i + 1);
                tiles.push_back(CreateColourWindow(title.c_str(), RGB(20 * i, 230 - 15 * i, 60 + 12 * i),
                                                   RECT{left, top, static_cast<INT>(left + 60), static_cast<INT>(top + 45)},
                                                   WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER, 0, map));
            }
        });
    }
    Worker* worker = nullptr;
    HWND map = 0;
    std::vector<HWND> tiles;
};

TEST_P(ManyTilesTest, AreasInvalidatedAfterBatchesReachTheTilesUnderThem) {
    for (int round = 0; round < 4; ++round) {
        Do(*worker, [&] {
            MoveInOneBatch(tiles, {{round % 2 == 0 ? 4 : -3, 2}});
            // One area across some tiles, one in the map's empty corner.
            RECT across{40, 40, 200, 120};
            InvalidateRect(map, &across, TRUE);
            RECT corner{400, 300, 430, 330};
            InvalidateRect(map, &corner, TRUE);
        });
        ASSERT_EQ(DifferenceFromAFullRepaint(*worker), "") << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, ManyTilesTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "clipping" : "painting_under");
                         });

INSTANTIATE_TEST_SUITE_P(Moves, ChildMovesTest,
                         ::testing::Combine(::testing::ValuesIn(kChildMoves), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<ChildMoves, bool>>& info) {
                             std::string name = std::string(std::get<0>(info.param).name) +
                                                (std::get<1>(info.param) ? " clipping" : " painting under");
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
}  // namespace win16::testing
