/*
 * Plays mouse and key events to real windows and checks the rectangles that moving and sizing
 * leave behind. The fixture puts a captioned parent with a small tile in it and a separate sizable
 * window on one worker task, and a CBT hook notes the window of each move or size loop that
 * starts. A mouse test queues a whole gesture with Raw, calls Run so that the tasks work through
 * it, and then compares screen rectangles. Keyboard sizing goes the other way round: Do starts the
 * loop first, and the keys are queued while it waits.
 */
#include <vector>

#include "kernel/clock.h"
#include "support/platform_test.h"
#include "user/input.h"

namespace win16::testing {
namespace {

// The window of each HCBT_MOVESIZE, in order of arrival. The hook is a plain function with no way
// to reach the fixture, so this is a global and SetUp has to empty it for each test.
std::vector<HWND> movesizeStarts;
HHOOK cbt = 0;

// A non-zero result for HCBT_MOVESIZE would forbid the move, so the answer of the hook chain is
// passed back unchanged.
LRESULT WatchMoveSize(INT code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_MOVESIZE) movesizeStarts.push_back(static_cast<HWND>(wParam));
    return CallNextHookEx(cbt, code, wParam, lParam);
}

// A tile starts dragging itself when the left button goes down on it.
LRESULT TileProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The hit code in the low bits asks for a drag with the mouse; SC_MOVE alone starts the
    // keyboard loop. Posting the command lets the button message finish before the loop begins.
    if (message == WM_LBUTTONDOWN) PostMessage(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class MoveSizeLoopTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        movesizeStarts.clear();
        worker = &NewWorker();
        Do(*worker, [this] {
            cbt = SetWindowsHookEx(WH_CBT, WatchMoveSize, 0, 0);
            parent = CreateTestWindow("Parent", 100, 100, 300, 200, WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
            WNDCLASS tile{};
            // CS_DBLCLKS is left out, so a quick second press on the same spot still arrives as
            // WM_LBUTTONDOWN. The cancelled drag needs this, because it presses where the drag
            // before it did.
            tile.style = CS_GLOBALCLASS;
            tile.lpfnWndProc = TileProcedure;
            tile.lpszClassName = "Tile";
            RegisterClass(&tile);
            child = CreateWindow("Tile", "Tile", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 20, 20, parent, 0, 0, nullptr);
            sizable = CreateTestWindow("Sizable", 300, 250, 200, 150, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        });
    }
    // Time moves on before the event is stamped, so successive events are 10 ms apart and no two
    // share a time.
    void Raw(RawKind kind, INT x, INT y, WORD key = 0) {
        system().clock().Advance(10);
        RawEvent event{kind, Button::Left, POINT{x, y}, key};
        event.time = system().clock().Now();
        system().input().Queue(event);
    }
    Worker* worker = nullptr;
    HWND parent = 0, child = 0, sizable = 0;
};

TEST_F(MoveSizeLoopTest, ADragStartedWithMoveAndCaptionFollowsTheMouseInsideTheParent) {
    struct Case {
        const char* what;
        POINT to;
        bool cancel;
        std::vector<INT> rect;
    };
    // Read once, before any drag, while the tile keeps its place from case to case. That is why
    // the second and third cases still expect the offset of 30, 20 that the first one left.
    const RECT start = [&] { RECT r; GetWindowRect(child, &r); return r; }();
    const std::vector<Case> cases = {
        {"moved", {30, 20}, false, {start.left + 30, start.top + 20, start.right + 30, start.bottom + 20}},
        {"not moved", {0, 0}, false, {start.left + 30, start.top + 20, start.right + 30, start.bottom + 20}},
        {"cancelled", {50, 50}, true, {start.left + 30, start.top + 20, start.right + 30, start.bottom + 20}},
        {"clamped to the client area", {1000, 1000}, false, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        RECT now;
        GetWindowRect(child, &now);
        const INT x = static_cast<INT>(now.left + 5), y = static_cast<INT>(now.top + 5);
        Raw(RawKind::ButtonDown, x, y);
        // Goes halfway first, so the loop has to follow more than one step: for 30, 20 the pointer
        // moves by 15, 10 and then by the full distance.
        Raw(RawKind::MouseMove, static_cast<INT>(x + test.to.x / 2), static_cast<INT>(y + test.to.y / 2));
        Raw(RawKind::MouseMove, static_cast<INT>(x + test.to.x), static_cast<INT>(y + test.to.y));
        // Escape arrives with the button still down and the tile 50, 50 away from where it was;
        // the release that follows must not drop it there.
        if (test.cancel) Raw(RawKind::KeyDown, 0, 0, VK_ESCAPE);
        Raw(RawKind::ButtonUp, static_cast<INT>(x + test.to.x), static_cast<INT>(y + test.to.y));
        Run();
        if (!test.rect.empty()) {
            EXPECT_EQ(WindowRectOf(child), test.rect);
        } else {
            // An empty rectangle marks the clamped drag. The expected corner is the bottom right
            // of the parent's client area in screen coordinates, held against the tile's right and
            // bottom edges, items 2 and 3.
            RECT client;
            GetClientRect(parent, &client);
            POINT corner{client.right, client.bottom};
            ClientToScreen(parent, &corner);
            EXPECT_EQ(WindowRectOf(child)[2], corner.x);
            EXPECT_EQ(WindowRectOf(child)[3], corner.y);
        }
    }
    // One start for each press, the unmoved and the cancelled drag included. The parentheses
    // matter: they make four copies of child, where braces would list two values.
    EXPECT_EQ(movesizeStarts, std::vector<HWND>(4, child));
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(MoveSizeLoopTest, CaptionDragsMoveAndFrameDragsSizeATopLevelWindow) {
    // The caption: press, move, release.
    Raw(RawKind::MouseMove, 400, 262);
    Raw(RawKind::ButtonDown, 400, 262);
    Raw(RawKind::MouseMove, 380, 250);
    Raw(RawKind::MouseMove, 350, 222);
    // Released 50 left of and 40 above the press, so [300, 250, 500, 400] becomes [250, 210, 450,
    // 360] with its size unchanged.
    Raw(RawKind::ButtonUp, 350, 222);
    Run();
    EXPECT_EQ(WindowRectOf(sizable), (std::vector<INT>{250, 210, 450, 360}));
    // The bottom right corner of the sizing frame.
    Raw(RawKind::MouseMove, 448, 358);
    // Two pixels inside the corner at 450, 360. The pointer travels 50 right and 30 down, and the
    // corner follows to 500, 390 while the top left stays.
    Raw(RawKind::ButtonDown, 448, 358);
    Raw(RawKind::MouseMove, 498, 388);
    Raw(RawKind::ButtonUp, 498, 388);
    Run();
    EXPECT_EQ(WindowRectOf(sizable), (std::vector<INT>{250, 210, 500, 390}));
    EXPECT_EQ(movesizeStarts, (std::vector<HWND>{sizable, sizable}));
}

TEST_F(MoveSizeLoopTest, CaptionBoxesActWhenReleasedOverThem) {
    struct Case {
        const char* what;
        POINT press, release;
        bool iconic, zoomed;
    };
    // The minimise box is [460, 478) and the maximise box [478, 496) across.
    const std::vector<Case> cases = {
        {"minimise released elsewhere", {468, 263}, {400, 300}, false, false},
        {"maximise released on it", {486, 263}, {487, 264}, false, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Raw(RawKind::MouseMove, test.press.x, test.press.y);
        Raw(RawKind::ButtonDown, test.press.x, test.press.y);
        Raw(RawKind::MouseMove, test.release.x, test.release.y);
        Raw(RawKind::ButtonUp, test.release.x, test.release.y);
        Run();
        EXPECT_EQ(IsIconic(sizable) != 0, test.iconic);
        EXPECT_EQ(IsZoomed(sizable) != 0, test.zoomed);
    }
    EXPECT_EQ(GetCapture(), 0);
}

// Sizing from the keyboard: the first arrow picks that side's border without
// moving it, an arrow across it adds the other border of a corner, and
// further arrows move what was picked, 8 pixels a press.
TEST_F(MoveSizeLoopTest, TheFirstArrowKeyPicksTheBorderThatKeyboardSizingMoves) {
    struct Case {
        const char* what;
        std::vector<WORD> keys;
        std::vector<INT> rect;
    };
    // For the top left corner, Up picks the top, Left adds the left side, and the second Up and
    // Left move them from 250 to 242 and from 300 to 292. Right then Left picks the right border
    // and moves it back from 500 to 492.
    const std::vector<Case> cases = {
        {"left border", {VK_LEFT, VK_LEFT, VK_RETURN}, {292, 250, 500, 400}},
        {"right border", {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RETURN}, {300, 250, 516, 400}},
        {"right border moved back", {VK_RIGHT, VK_LEFT, VK_RETURN}, {300, 250, 492, 400}},
        {"bottom border", {VK_DOWN, VK_DOWN, VK_RETURN}, {300, 250, 500, 408}},
        {"top left corner", {VK_UP, VK_LEFT, VK_UP, VK_LEFT, VK_RETURN}, {292, 242, 500, 400}},
        {"picked, then cancelled", {VK_DOWN, VK_DOWN, VK_ESCAPE}, {300, 250, 500, 400}},
        {"nothing picked", {VK_RETURN}, {300, 250, 500, 400}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Each case starts again from the same rectangle. Do returns while the size loop is still
        // running on the worker, so the keys queued below go to that loop.
        Do(*worker, [this] {
            SetWindowPos(sizable, 0, 300, 250, 200, 150, SWP_NOZORDER);
            SetActiveWindow(sizable);
            SendMessage(sizable, WM_SYSCOMMAND, SC_SIZE, 0);
        });
        for (WORD key : test.keys) {
            Raw(RawKind::KeyDown, 0, 0, key);
            Raw(RawKind::KeyUp, 0, 0, key);
        }
        Run();
        EXPECT_EQ(WindowRectOf(sizable), test.rect);
        EXPECT_EQ(GetCapture(), 0);
    }
}

// A window that will not be made smaller than 160 x 120.
LRESULT SturdyProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETMINMAXINFO) PTR_FROM_LPARAM(MINMAXINFO*, lParam)->ptMinTrackSize = POINT{160, 120};
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Sizing with the mouse stops at the smallest size the window accepts: the
// system's minimum tracking size, or what the window asks for in
// WM_GETMINMAXINFO. Each drag starts from [300, 250, 500, 400].
TEST_F(MoveSizeLoopTest, SizingStopsAtTheSmallestSizeTheWindowAccepts) {
    HWND sturdy = 0;
    Do(*worker, [&] {
        WNDCLASS kind{};
        kind.style = CS_GLOBALCLASS;
        kind.lpfnWndProc = SturdyProcedure;
        kind.lpszClassName = "Sturdy";
        RegisterClass(&kind);
        sturdy = CreateWindow("Sturdy", "Sturdy", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 10, 10, 0, 0, 0, nullptr);
    });
    // The system minimum is read, not written in as numbers, so the first four cases follow
    // whatever the metrics give.
    const INT minX = static_cast<INT>(GetSystemMetrics(SM_CXMINTRACK)), minY = static_cast<INT>(GetSystemMetrics(SM_CYMINTRACK));
    struct Case {
        const char* what;
        HWND* window;
        POINT press, release;
        std::vector<INT> rect;
    };
    // The border opposite the dragged one stays put, so the left border stops at 500 - minX. The
    // sturdy window stops at 300 + 160 and 250 + 120; growing it by 62 and 42 gives 562 and 442.
    const std::vector<Case> cases = {
        {"right border far left", &sizable, {498, 325}, {0, 325}, {300, 250, static_cast<INT>(300 + minX), 400}},
        {"left border far right", &sizable, {301, 325}, {639, 325}, {static_cast<INT>(500 - minX), 250, 500, 400}},
        {"bottom border far up", &sizable, {400, 398}, {400, 0}, {300, 250, 500, static_cast<INT>(250 + minY)}},
        {"corner past the top left", &sizable, {498, 398}, {0, 0},
         {300, 250, static_cast<INT>(300 + minX), static_cast<INT>(250 + minY)}},
        {"smaller than it wants", &sturdy, {498, 398}, {0, 0}, {300, 250, 460, 370}},
        {"larger is free", &sturdy, {498, 398}, {560, 440}, {300, 250, 562, 442}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Both windows are put on the same rectangle, so the one under test must also come to the
        // front or the press could land on the other.
        Do(*worker, [&] { SetWindowPos(*test.window, HWND_TOP, 300, 250, 200, 150, 0); });
        // Far apart from the press before, which it would double.
        system().clock().Advance(1000);
        Raw(RawKind::MouseMove, test.press.x, test.press.y);
        Raw(RawKind::ButtonDown, test.press.x, test.press.y);
        Raw(RawKind::MouseMove, test.release.x, test.release.y);
        Raw(RawKind::ButtonUp, test.release.x, test.release.y);
        Run();
        EXPECT_EQ(WindowRectOf(*test.window), test.rect);
    }
}

}  // namespace
}  // namespace win16::testing
