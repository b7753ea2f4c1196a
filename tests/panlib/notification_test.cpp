// What the two hook procedures post to the main window, in which order,
// whether they take a census first and whether they repaint the iconic
// main window, with a stand-in for the main window on a 640 x 480 desktop.
// The procedures are called as the platform calls them, one event at a time.

#include "panlib_desktop.h"

#include "kernel/low_memory.h"

namespace win16::testing {
namespace {

constexpr UINT kCreate = WM_USER + 0x10;
constexpr UINT kDeskClick = WM_USER + 0x20;
constexpr UINT kDestroy = WM_USER + 0x30;
constexpr UINT kMoveSize = WM_USER + 0x40;
constexpr UINT kActivate = WM_USER + 0x50;
constexpr UINT kAllMoved = WM_USER + 0x60;
constexpr UINT kZoomed = WM_USER + 0x70;
constexpr UINT kMinimize = WM_USER + 0x80;
constexpr UINT kRestore = WM_USER + 0x90;

class NotificationTest : public PanlibDesktopTest {
protected:
    LRESULT Cbt(INT code, WPARAM wParam, LPARAM lParam) {
        LRESULT result = -1;
        InApp([&] { result = panlib.CbtProc(code, wParam, lParam); });
        return result;
    }
    void Mouse(INT code, UINT message, HWND target, INT x, INT y) {
        InApp([&] {
            // The record travels in an LPARAM, as the platform's own does.
            LowRecord<MOUSEHOOKSTRUCT> info;
            *info = MOUSEHOOKSTRUCT{POINT{x, y}, target, HTCLIENT, 0};
            panlib.MouseProc(code, message, LPARAM_FROM_PTR(info.get()));
        });
    }
    void Desktop(UINT message, INT x, INT y) { Mouse(HC_ACTION, message, GetDesktopWindow(), x, y); }
    // Takes a census, as the main program does, so that the hooks know the
    // windows that exist now.
    void Census() {
        WINDOWPOS table[36]{};
        InApp([&] { panlib.Census(table); });
    }
    // Whether `hwnd` was in the census that the hooks last took: only the
    // activation of a tracked window posts anything, and it takes no census.
    bool Tracked(HWND hwnd) {
        TakePosted();
        Cbt(HCBT_ACTIVATE, hwnd, 0);
        std::vector<Posted> posted = TakePosted();
        StandInWasInvalidated();
        return !posted.empty();
    }
};

struct CbtRow {
    const char* name;
    INT code;
    LPARAM lParam;
    std::vector<UINT> messages;  // each posted with the window as wParam and lParam 0
    bool census;
    bool repaint;
};

// A window created after the last census tells whether a code takes one.
TEST_F(NotificationTest, EachCbtCodePostsItsMessagesAndNoMore) {
    const std::vector<CbtRow> rows = {
        {"HCBT_MOVESIZE", HCBT_MOVESIZE, 0, {kMoveSize}, false, false},
        {"HCBT_MINMAX SW_MAXIMIZE", HCBT_MINMAX, SW_MAXIMIZE, {kMoveSize, kZoomed}, false, false},
        {"HCBT_MINMAX SW_MINIMIZE", HCBT_MINMAX, SW_MINIMIZE, {kMinimize}, false, false},
        {"HCBT_MINMAX SW_RESTORE", HCBT_MINMAX, MAKELPARAM(SW_RESTORE, 0x1234), {kRestore}, true, false},
        {"HCBT_MINMAX SW_SHOWMINIMIZED", HCBT_MINMAX, SW_SHOWMINIMIZED, {}, false, false},
        {"HCBT_QS", HCBT_QS, 0, {}, false, false},
        {"HCBT_CREATEWND", HCBT_CREATEWND, 0, {kCreate}, false, true},
        {"HCBT_DESTROYWND", HCBT_DESTROYWND, 0, {kDestroy}, true, true},
        {"HCBT_SYSCOMMAND", HCBT_SYSCOMMAND, 0, {}, false, false},
        {"negative code", -1, 0, {}, false, false},
    };
    StandIn(true);
    const HWND window = App("Window", 100, 50, 400, 300);
    for (const CbtRow& row : rows) {
        SCOPED_TRACE(row.name);
        Census();
        const HWND late = App("Late", 10, 10, 200, 100);
        TakePosted();
        StandInWasInvalidated();
        Cbt(row.code, window, row.lParam);
        std::vector<Posted> expected;
        for (UINT message : row.messages) expected.push_back(Posted{message, window, 0});
        EXPECT_EQ(TakePosted(), expected);
        EXPECT_EQ(StandInWasInvalidated(), row.repaint);
        EXPECT_EQ(Tracked(late), row.census);
        InApp([&] { DestroyWindow(late); });
    }
}

struct ActivationRow {
    const char* name;
    RECT rect;
    bool maximise;
    std::vector<UINT> messages;
    POINT offset;  // how far every tracked window moved
    bool repaint;
};

TEST_F(NotificationTest, ActivatingAnOffScreenWindowCentresItByMovingTheDesktop) {
    const std::vector<ActivationRow> rows = {
        {"on the screen", {100, 50, 500, 350}, false, {kActivate}, {0, 0}, false},
        {"left edge at the screen's width", {640, 0, 900, 200}, false, {kActivate}, {0, 0}, false},
        {"to the right", {700, 100, 1000, 300}, false, {kAllMoved}, {-530, 40}, true},
        {"top above the screen", {100, -20, 500, 300}, false, {kAllMoved}, {20, 100}, true},
        {"maximised", {0, 0, 0, 0}, true, {kAllMoved, kZoomed}, {0, 0}, true},
    };
    StandIn(true);
    for (const ActivationRow& row : rows) {
        SCOPED_TRACE(row.name);
        const HWND target = App("Target", row.rect.left, row.rect.top, static_cast<INT>(row.rect.right - row.rect.left),
                                static_cast<INT>(row.rect.bottom - row.rect.top));
        const HWND other = App("Other", 10, 300, 200, 100);
        const HWND icon = App("Icon", 50, 50, 200, 100);
        if (row.maximise) InApp([&] { ShowWindow(target, SW_SHOWMAXIMIZED); });
        Census();
        InApp([&] { ShowWindow(icon, SW_SHOWMINNOACTIVE); });
        const std::vector<INT> iconBefore = Rect(icon);
        const std::vector<INT> before = Rect(target);
        TakePosted();
        StandInWasInvalidated();
        EXPECT_EQ(Cbt(HCBT_ACTIVATE, target, 0), 0);
        std::vector<Posted> expected;
        for (UINT message : row.messages) expected.push_back(Posted{message, target, 0});
        EXPECT_EQ(TakePosted(), expected);
        EXPECT_EQ(StandInWasInvalidated(), row.repaint);
        const std::vector<INT> after = Rect(target);
        EXPECT_EQ(after[0] - before[0], row.offset.x);
        EXPECT_EQ(after[1] - before[1], row.offset.y);
        EXPECT_EQ(Rect(other), (std::vector<INT>{static_cast<INT>(10 + row.offset.x), static_cast<INT>(300 + row.offset.y),
                                                 static_cast<INT>(210 + row.offset.x), static_cast<INT>(400 + row.offset.y)}));
        EXPECT_EQ(Rect(icon), iconBefore) << "minimised windows never move";
        InApp([&] {
            DestroyWindow(target);
            DestroyWindow(other);
            DestroyWindow(icon);
        });
    }
}

TEST_F(NotificationTest, UntrackedWindowsAndANonIconicMainWindowGetNothing) {
    StandIn(false);
    const HWND low = App("Low", 100, 100, 200, 40);
    const HWND off = App("Off", 700, 100, 200, 100);
    Census();
    const HWND late = App("Late", 100, 100, 200, 100);
    StandInWasInvalidated();
    Cbt(HCBT_ACTIVATE, low, 0);
    Cbt(HCBT_ACTIVATE, late, 0);
    Cbt(HCBT_ACTIVATE, standIn, 0);
    EXPECT_EQ(TakePosted(), std::vector<Posted>{});
    Cbt(HCBT_ACTIVATE, off, 0);
    Cbt(HCBT_CREATEWND, late, 0);
    EXPECT_EQ(TakePosted(), (std::vector<Posted>{{kAllMoved, off, 0}, {kCreate, late, 0}}));
    EXPECT_FALSE(StandInWasInvalidated()) << "only an icon is repainted by the hooks";
}

TEST_F(NotificationTest, WithoutAMainWindowTheDesktopStillMovesAndAfterTheCloseCheckNothingHappens) {
    const HWND off = App("Off", 700, 100, 300, 200);
    Census();
    Cbt(HCBT_ACTIVATE, off, 0);
    EXPECT_EQ(Rect(off), (std::vector<INT>{170, 140, 470, 340})) << "centred, although nobody is told";

    StandIn(true);
    InApp([&] { MoveWindow(off, 700, 100, 300, 200, TRUE); });
    WINDOWPOS table[36]{};
    table[0].hwnd = off;
    InApp([&] {
        MoveWindow(off, 100, 100, 300, 200, TRUE);
        panlib.CheckState(table, 640, 480);
        MoveWindow(off, 700, 100, 300, 200, TRUE);
    });
    TakePosted();
    StandInWasInvalidated();
    Cbt(HCBT_ACTIVATE, off, 0);
    Cbt(HCBT_CREATEWND, off, 0);
    Cbt(HCBT_DESTROYWND, off, 0);
    Cbt(HCBT_MINMAX, off, SW_RESTORE);
    EXPECT_EQ(TakePosted(), std::vector<Posted>{});
    EXPECT_FALSE(StandInWasInvalidated());
    EXPECT_EQ(Rect(off), (std::vector<INT>{700, 100, 1000, 300}));
}

// The window activated last, found by the window-event hook, is the one a
// left drag on the desktop moves.
TEST_F(NotificationTest, ALeftDragOnTheDesktopMovesTheWindowActivatedLast) {
    StandIn(true);
    const HWND active = App("Active", 100, 50, 400, 300);
    const HWND other = App("Other", 10, 10, 200, 100);
    Census();
    Cbt(HCBT_ACTIVATE, active, 0);
    TakePosted();
    StandInWasInvalidated();

    Desktop(WM_LBUTTONDOWN, 300, 200);
    Desktop(WM_LBUTTONUP, 350, 180);
    EXPECT_EQ(Rect(active), (std::vector<INT>{150, 30, 550, 330}));
    EXPECT_EQ(Rect(other), (std::vector<INT>{10, 10, 210, 110}));
    EXPECT_EQ(TakePosted(), (std::vector<Posted>{{kActivate, active, 0}}));
    EXPECT_TRUE(StandInWasInvalidated());

    // A click moves nothing and tells nobody; releases over windows and
    // events with another hook code are not seen.
    Desktop(WM_LBUTTONDOWN, 300, 200);
    Desktop(WM_LBUTTONUP, 300, 200);
    Desktop(WM_LBUTTONDOWN, 300, 200);
    Mouse(HC_ACTION, WM_LBUTTONUP, other, 320, 200);
    Mouse(HC_NOREMOVE, WM_LBUTTONUP, GetDesktopWindow(), 320, 200);
    EXPECT_EQ(Rect(active), (std::vector<INT>{150, 30, 550, 330}));
    EXPECT_EQ(TakePosted(), std::vector<Posted>{});
    // The drag is still pending: the next press starts it afresh.
    Desktop(WM_LBUTTONDOWN, 200, 200);
    Desktop(WM_LBUTTONUP, 190, 210);
    EXPECT_EQ(Rect(active), (std::vector<INT>{140, 40, 540, 340}));

    struct Height {
        INT cy;
        bool moves;
    };
    for (const Height height : {Height{48, true}, Height{40, false}}) {
        SCOPED_TRACE(height.cy);
        InApp([&] { MoveWindow(active, 100, 50, 400, height.cy, TRUE); });
        Desktop(WM_LBUTTONDOWN, 300, 200);
        Desktop(WM_LBUTTONUP, 310, 200);
        EXPECT_EQ(Rect(active)[0], height.moves ? 110 : 100);
    }
}

TEST_F(NotificationTest, ARightDragOnTheDesktopMovesEveryTrackedWindowAndAClickCallsTheEdgeBar) {
    StandIn(true);
    const HWND a = App("A", 100, 50, 400, 300);
    const HWND b = App("B", 10, 10, 200, 100);
    Census();
    Cbt(HCBT_ACTIVATE, a, 0);
    const HWND late = App("Late", 300, 300, 200, 100);
    TakePosted();
    StandInWasInvalidated();

    // A release without a press does nothing, not even a census.
    Desktop(WM_RBUTTONUP, 100, 100);
    EXPECT_FALSE(Tracked(late));

    Desktop(WM_RBUTTONDOWN, 300, 200);
    Desktop(WM_RBUTTONUP, 100, 250);
    EXPECT_EQ(Rect(a), (std::vector<INT>{-100, 100, 300, 400}));
    EXPECT_EQ(Rect(b), (std::vector<INT>{-190, 60, 10, 160}));
    EXPECT_EQ(Rect(late), (std::vector<INT>{100, 350, 300, 450})) << "the release takes a census first";
    EXPECT_EQ(TakePosted(), (std::vector<Posted>{{kAllMoved, a, 0}}));
    EXPECT_TRUE(StandInWasInvalidated());

    Desktop(WM_RBUTTONDOWN, 300, 200);
    Desktop(WM_RBUTTONUP, 300, 200);
    EXPECT_EQ(TakePosted(), (std::vector<Posted>{{kDeskClick, 0, 0x00C8012C}}));
    EXPECT_FALSE(StandInWasInvalidated());
    EXPECT_EQ(Rect(a), (std::vector<INT>{-100, 100, 300, 400}));
}

// Both drags share one start point, and the pending state lives in the
// library, not in the hook: it survives the hook's removal and return.
TEST_F(NotificationTest, BothButtonsShareTheStartPointWhichOutlivesTheHook) {
    StandIn(true);
    const HWND a = App("A", 100, 50, 400, 300);
    Census();
    Cbt(HCBT_ACTIVATE, a, 0);
    HHOOK hook = 0;
    InApp([&] { hook = panlib.SetMouseHook(hPanlib, const_cast<LPSTR>("MouseProc"), WH_MOUSE); });
    ASSERT_NE(hook, 0u);
    Desktop(WM_RBUTTONDOWN, 300, 200);
    Desktop(WM_LBUTTONDOWN, 250, 200);
    InApp([&] {
        panlib.FreeHook(hook);
        hook = panlib.SetMouseHook(hPanlib, const_cast<LPSTR>("MouseProc"), WH_MOUSE);
    });
    Desktop(WM_RBUTTONUP, 260, 210);
    EXPECT_EQ(Rect(a), (std::vector<INT>{110, 60, 510, 360})) << "measured from the left press";
    Desktop(WM_LBUTTONUP, 250, 200);
    EXPECT_EQ(Rect(a), (std::vector<INT>{110, 60, 510, 360}));
}

}  // namespace
}  // namespace win16::testing
