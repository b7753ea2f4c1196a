#include <string>
#include <vector>

#include "support/platform_test.h"
#include "user/stacking_order.h"
#include "user/user_internal.h"

namespace win16::testing {
namespace {

std::string Title(HWND hwnd) {
    // Room for 63 characters and the terminator; the titles used here are far shorter.
    char text[64];
    GetWindowText(hwnd, text, sizeof text);
    return text;
}

// Top-level windows front to back, as EnumWindows gives them; a topmost
// window is marked with '*'. (The callback writes to a global: an LPARAM
// only carries addresses of task stacks and platform memory.)
std::string enumerated;

// Starts from an empty string on each call, since the callback only appends. With A topmost in
// front of C and B the result is "A* C B". The callback returns TRUE because FALSE would stop the
// enumeration after the first window.
std::string Order() {
    enumerated.clear();
    EnumWindows([](HWND hwnd, LPARAM) -> BOOL {
        if (!enumerated.empty()) enumerated += ' ';
        enumerated += Title(hwnd);
        if (GetWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) enumerated += '*';
        return TRUE;
    }, 0);
    return enumerated;
}

// Each window is shown as it is created and comes up in front of the earlier ones, so every test
// begins with C B A. All three start at [10, 10, 210, 160], which is where the later sizes of 200
// x 150 come from.
class PlacementTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        worker = &NewWorker();
        Do(*worker, [this] {
            for (const char* title : {"A", "B", "C"}) {
                HWND hwnd = CreateTestWindow(title, 10, 10, 200, 150);
                ShowWindow(hwnd, SW_SHOWNORMAL);
            }
            a = FindWindow(nullptr, "A");
            b = FindWindow(nullptr, "B");
            c = FindWindow(nullptr, "C");
        });
    }
    Worker* worker = nullptr;
    HWND a = 0, b = 0, c = 0;
};

// Changes the stacking order and nothing else. The zeros passed for position and size are ignored,
// and without SWP_NOACTIVATE the activation could raise a window by itself and blur what the
// insert-after value did.
constexpr UINT kKeep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;

TEST_F(PlacementTest, StackingOrderFollowsTheInsertAfterValues) {
    EXPECT_EQ(Order(), "C B A");
    struct Step {
        char window;
        HWND insertAfter;
        // Any value but 0 takes precedence over insertAfter. Letters stand in for handles here,
        // and the handle lambda turns them into windows when the step runs.
        char after;  // a sibling to insert after, instead of insertAfter
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        const char* expected;
    };
    // Topmost windows form a group in front of the rest, and HWND_TOP reaches only the front of a
    // window's own group. In the last case B goes topmost, giving B* C A, and raising A then stops
    // behind it: B* A C.
    const std::vector<Case> cases = {
        {"top", {{'A', HWND_TOP, 0}}, "A C B"},
        {"bottom", {{'C', HWND_BOTTOM, 0}}, "B A C"},
        {"after a sibling", {{'A', 0, 'C'}}, "C A B"},
        {"topmost stays in front", {{'A', HWND_TOPMOST, 0}, {'C', HWND_TOP, 0}}, "A* C B"},
        {"not topmost any more", {{'A', HWND_TOPMOST, 0}, {'A', HWND_NOTOPMOST, 0}}, "A C B"},
        {"not topmost keeps its place", {{'B', HWND_NOTOPMOST, 0}}, "C B A"},
        {"bottom ends topmost", {{'A', HWND_TOPMOST, 0}, {'A', HWND_BOTTOM, 0}}, "C B A"},
        {"top cannot pass a topmost window", {{'B', HWND_TOPMOST, 0}, {'A', HWND_TOP, 0}}, "B* A C"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Do(*worker, [&] {
            auto handle = [&](char name) { return name == 'A' ? a : name == 'B' ? b : c; };
            // Back to C B A, none topmost.
            for (HWND hwnd : {a, b, c}) SetWindowPos(hwnd, HWND_NOTOPMOST, 0, 0, 0, 0, kKeep);
            // Raising A, B and C in turn leaves C in front. This works only after the pass above:
            // a window still topmost from the case before would stay ahead of the others.
            for (HWND hwnd : {a, b, c}) SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, kKeep);
            for (const Step& step : test.steps)
                SetWindowPos(handle(step.window), step.after ? handle(step.after) : step.insertAfter, 0, 0, 0, 0, kKeep);
        });
        EXPECT_EQ(Order(), test.expected);
    }
}

TEST_F(PlacementTest, OwnedWindowsStayAboveTheirOwner) {
    Do(*worker, [&] {
        HWND owned = CreateTestWindow("D", 0, 0, 50, 60, WS_POPUP | WS_VISIBLE, a);
        EXPECT_EQ(GetParent(owned), a);
        // Only the owner is raised, yet D comes along and stays in front of it. The same holds
        // below when A turns topmost: D is marked too.
        SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, kKeep);
    });
    EXPECT_EQ(Order(), "D A C B");
    Do(*worker, [&] { SetWindowPos(a, HWND_TOPMOST, 0, 0, 0, 0, kKeep); });
    EXPECT_EQ(Order(), "D* A* C B");
    // An owned window of a topmost owner stays topmost and in front of it.
    HWND d = FindWindow(nullptr, "D");
    Do(*worker, [&] { SetWindowPos(d, HWND_NOTOPMOST, 0, 0, 0, 0, kKeep); });
    EXPECT_EQ(Order(), "D* A* C B");
    Do(*worker, [&] { SetWindowPos(d, HWND_BOTTOM, 0, 0, 0, 0, kKeep); });
    EXPECT_EQ(Order(), "D* A* C B");
    // Sent to the bottom, an owned window stops directly in front of its owner.
    Do(*worker, [&] {
        // The owner has to give up topmost first; as the steps above show, D cannot leave the
        // group while A is in it.
        SetWindowPos(a, HWND_NOTOPMOST, 0, 0, 0, 0, kKeep);
        SetWindowPos(d, HWND_NOTOPMOST, 0, 0, 0, 0, kKeep);
        SetWindowPos(a, c, 0, 0, 0, 0, kKeep);
    });
    // An owned window must be in front of its owner but need not be next to it: C may stand
    // between D and A.
    EXPECT_EQ(Order(), "D C A B");
    Do(*worker, [&] { SetWindowPos(d, HWND_BOTTOM, 0, 0, 0, 0, kKeep); });
    EXPECT_EQ(Order(), "C D A B");
    // Going behind B would put D behind its owner as well, so the request ends in the same place
    // as HWND_BOTTOM did.
    Do(*worker, [&] { SetWindowPos(d, b, 0, 0, 0, 0, kKeep); });
    EXPECT_EQ(Order(), "C D A B");
}

// Whenever the stacking order says without a trial that a placement keeps
// everything as it is, a trial agrees: for every window of a desktop with
// topmost windows, owned windows and children, and every insert-after value.
TEST_F(PlacementTest, APlacementToldToKeepEverythingChangesNothing) {
    std::vector<HWND> all;
    Do(*worker, [&] {
        HWND owned = CreateTestWindow("D", 0, 0, 50, 60, WS_POPUP | WS_VISIBLE, a);
        HWND child = CreateTestWindow("E", 5, 5, 40, 30, WS_CHILD | WS_VISIBLE, b);
        HWND sibling = CreateTestWindow("F", 8, 8, 40, 30, WS_CHILD | WS_VISIBLE, b);
        SetWindowPos(c, HWND_TOPMOST, 0, 0, 0, 0, kKeep);
        all = {a, b, c, owned, child, sibling};
    });
    int kept = 0;
    for (HWND window : all) {
        for (HWND insertAfter : {HWND_TOP, HWND_BOTTOM, HWND_TOPMOST, HWND_NOTOPMOST, a, b}) {
            SCOPED_TRACE(Title(window) + " after " + std::to_string(insertAfter));
            Window& placed = *Windows().Find(window);
            StackingOrder order(Windows());
            if (!order.KeepsAsIs(placed, insertAfter)) continue;
            ++kept;
            EXPECT_FALSE(order.WouldChange(placed, insertAfter));
        }
    }
    // A, B and D are neither topmost nor children.
    EXPECT_EQ(kept, 3);
}

// A hidden popup gives the activation back to its owner, also to an owner
// that is an icon, while a hidden owner is passed over for the next window.
TEST_F(PlacementTest, AnActivePopupThatHidesActivatesItsOwner) {
    struct OwnerCase {
        const char* name;
        INT ownerShow;  // what is done to A before the popup hides
        HWND expected;
    };
    for (const OwnerCase& test : {OwnerCase{"open owner", SW_SHOWNORMAL, a}, OwnerCase{"iconic owner", SW_SHOWMINIMIZED, a},
                               OwnerCase{"hidden owner", SW_HIDE, c}}) {
        SCOPED_TRACE(test.name);
        HWND popup = 0;
        Do(*worker, [&] {
            // Undoes what the round before did to A, which may have left it an icon. Showing C
            // afterwards puts it ahead of B, so C is the next window when the owner is hidden.
            ShowWindow(a, SW_SHOWNORMAL);
            ShowWindow(c, SW_SHOWNORMAL);
            ShowWindow(a, test.ownerShow);
            popup = CreateTestWindow("D", 0, 0, 50, 60, WS_POPUP | WS_VISIBLE, a);
            SetActiveWindow(popup);
        });
        EXPECT_EQ(GetActiveWindow(), popup);
        Do(*worker, [&] { SetWindowPos(popup, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_HIDEWINDOW); });
        // Titles are compared instead of handles, so a failure names the window.
        EXPECT_EQ(Title(GetActiveWindow()), Title(test.expected));
        Do(*worker, [&] { DestroyWindow(popup); });
    }
}

TEST_F(PlacementTest, ABatchPlacesEveryWindowAsSetWindowPosWould) {
    Do(*worker, [&] {
        HDWP batch = BeginDeferWindowPos(3);
        // Each call's result replaces the batch handle, because DeferWindowPos may return a
        // different one, or 0 on failure.
        batch = DeferWindowPos(batch, a, HWND_TOP, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        batch = DeferWindowPos(batch, b, HWND_TOP, -500, 40, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        // SWP_NOZORDER makes the HWND_NOTOPMOST value irrelevant, so C keeps its place while A and
        // then B go to the top: B A C. It is also the only window here to change size, to 5 + 70
        // and 6 + 80.
        batch = DeferWindowPos(batch, c, HWND_NOTOPMOST, 5, 6, 70, 80, SWP_NOZORDER | SWP_NOACTIVATE);
        ASSERT_NE(batch, 0);
        EndDeferWindowPos(batch);
        EXPECT_EQ(DeferWindowPos(batch, a, 0, 0, 0, 0, 0, 0), 0);  // the batch is gone
        // A handle that names no window makes the call fail and give 0 in place of a batch.
        EXPECT_EQ(DeferWindowPos(BeginDeferWindowPos(1), 0x7777, 0, 0, 0, 0, 0, 0), 0);
    });
    EXPECT_EQ(Order(), "B A C");
    EXPECT_EQ(WindowRectOf(a), (std::vector<INT>{300, 200, 500, 350}));
    EXPECT_EQ(WindowRectOf(b), (std::vector<INT>{-500, 40, -300, 190}));
    EXPECT_EQ(WindowRectOf(c), (std::vector<INT>{5, 6, 75, 86}));
}

// A window that refuses to move, by adding SWP_NOMOVE when it is asked.
LRESULT StaysPutProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_WINDOWPOSCHANGING) reinterpret_cast<WINDOWPOS*>(lParam)->flags |= SWP_NOMOVE;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// What one window of a batch does to its WINDOWPOS in WM_WINDOWPOSCHANGING
// holds for it alone: the next window of the batch is asked with its own.
TEST_F(PlacementTest, AWindowThatChangesItsPositionRecordInABatchChangesNoOtherWindow) {
    // The stubborn window goes first in the batch, so a leaked SWP_NOMOVE would show in the
    // windows after it: A would still be at 10, 10 and not at 300, 200.
    HWND stays = 0;
    Do(*worker, [&] {
        WNDCLASS c{};
        c.style = CS_GLOBALCLASS;
        c.lpfnWndProc = StaysPutProcedure;
        c.lpszClassName = "StaysPut";
        RegisterClass(&c);
        stays = CreateWindow("StaysPut", "S", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 30, 100, 80, 0, 0, 0, nullptr);
        HDWP batch = BeginDeferWindowPos(3);
        batch = DeferWindowPos(batch, stays, 0, 400, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        batch = DeferWindowPos(batch, a, 0, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        batch = DeferWindowPos(batch, b, 0, 20, 30, 90, 60, SWP_NOZORDER | SWP_NOACTIVATE);
        EndDeferWindowPos(batch);
    });
    EXPECT_EQ(WindowRectOf(stays), (std::vector<INT>{40, 30, 140, 110}));
    EXPECT_EQ(WindowRectOf(a), (std::vector<INT>{300, 200, 500, 350}));
    EXPECT_EQ(WindowRectOf(b), (std::vector<INT>{20, 30, 110, 90}));
}

TEST_F(PlacementTest, MinimiseMaximiseAndRestoreRectangles) {
    HWND sizable = 0, fixed = 0;
    Do(*worker, [&] {
        sizable = CreateTestWindow("S", 100, 50, 300, 250);
        fixed = CreateTestWindow("F", 20, 30, 120, 90, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
        ShowWindow(sizable, SW_SHOWNORMAL);
        ShowWindow(fixed, SW_SHOWNORMAL);
    });
    struct Case {
        HWND* window;
        INT command;
        std::vector<INT> rect;
        bool iconic, zoomed;
    };
    // The steps build on each other. An icon is 32 x 32, and the one for fixed lands 72 pixels to
    // the right, at 92, because sizable already has the place at 20. The maximised rectangles
    // overhang a 640 x 480 area on each side, by 4 pixels for sizable and by 1 for fixed.
    const std::vector<Case> cases = {
        {&sizable, SW_SHOWMINIMIZED, {20, 424, 52, 456}, true, false},
        {&sizable, SW_RESTORE, {100, 50, 400, 300}, false, false},
        {&sizable, SW_MAXIMIZE, {-4, -4, 644, 484}, false, true},
        {&sizable, SW_MINIMIZE, {20, 424, 52, 456}, true, false},
        {&fixed, SW_MINIMIZE, {92, 424, 124, 456}, true, false},
        {&sizable, SW_RESTORE, {-4, -4, 644, 484}, false, true},  // an icon made from a maximised window
        {&sizable, SW_RESTORE, {100, 50, 400, 300}, false, false},
        {&fixed, SW_SHOWNORMAL, {20, 30, 140, 120}, false, false},
        {&fixed, SW_SHOWMAXIMIZED, {-1, -1, 641, 481}, false, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message() << "command " << test.command);
        Do(*worker, [&] { ShowWindow(*test.window, test.command); });
        EXPECT_EQ(WindowRectOf(*test.window), test.rect);
        EXPECT_EQ(IsIconic(*test.window) != 0, test.iconic);
        EXPECT_EQ(IsZoomed(*test.window) != 0, test.zoomed);
    }
    // Moving a maximised window leaves the rectangle it returns to.
    Do(*worker, [&] {
        ShowWindow(sizable, SW_MAXIMIZE);
        // The move applies to the maximised rectangle only; restoring still gives [100, 50, 400,
        // 300].
        SetWindowPos(sizable, 0, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        ShowWindow(sizable, SW_RESTORE);
    });
    EXPECT_EQ(WindowRectOf(sizable), (std::vector<INT>{100, 50, 400, 300}));
}

TEST_F(PlacementTest, FindWindowComparesTitlesWithoutRegardToCase) {
    Do(*worker, [&] {
        HWND main = CreateTestWindow("KorVane", 0, 24, 201, 313, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
        EXPECT_EQ(FindWindow(nullptr, "KORVANE"), main);
        // A null class matches any class, but a class that is given must fit as well: the right
        // title under "Other" finds nothing.
        EXPECT_EQ(FindWindow("test", "korvane"), main);
        EXPECT_EQ(FindWindow("Other", "KorVane"), 0);
        EXPECT_EQ(FindWindow(nullptr, "mode"), 0);
    });
}

TEST_F(PlacementTest, ClassesNamedByNumberAreFoundAsHashNumber) {
    Do(*worker, [&] {
        WNDCLASS numbered{};
        numbered.style = CS_GLOBALCLASS;
        numbered.lpfnWndProc = DefWindowProc;
        numbered.lpszClassName = MAKEINTRESOURCE(1234);
        EXPECT_NE(RegisterClass(&numbered), 0);
        EXPECT_EQ(RegisterClass(&numbered), 0);  // once only
        // "#1234" as text and MAKEINTRESOURCE(1234) name the same class, so a window created
        // through one form is found through both.
        HWND hwnd = CreateWindow("#1234", "Numbered", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
        EXPECT_NE(hwnd, 0);
        EXPECT_EQ(FindWindow("#1234", nullptr), hwnd);
        EXPECT_EQ(FindWindow(MAKEINTRESOURCE(1234), "numbered"), hwnd);
        numbered.lpszClassName = "";
        EXPECT_EQ(RegisterClass(&numbered), 0);
        EXPECT_EQ(RegisterClass(nullptr), 0);
    });
}

TEST_F(PlacementTest, InvalidAndStaleHandlesGiveTheFailureResults) {
    HWND stale = 0;
    Do(*worker, [&] {
        stale = CreateTestWindow("Gone", 0, 0, 100, 100);
        DestroyWindow(stale);
        HWND fresh = CreateTestWindow("New", 0, 0, 100, 100);
        // A new window must not take over the handle just given up, or calls through the old one
        // would reach the wrong window.
        EXPECT_NE(fresh, stale);
    });
    char text[8] = "x";
    RECT rect{1, 2, 3, 4};
    // Three kinds of bad handle: one that was valid until its window was destroyed, one that names
    // no window, and zero.
    for (HWND bad : {stale, static_cast<HWND>(0x7777), static_cast<HWND>(0)}) {
        EXPECT_FALSE(IsWindow(bad));
        EXPECT_FALSE(SetWindowPos(bad, HWND_TOP, 0, 0, 0, 0, 0));
        EXPECT_FALSE(ShowWindow(bad, SW_SHOW));
        EXPECT_FALSE(DestroyWindow(bad));
        EXPECT_FALSE(IsIconic(bad));
        EXPECT_EQ(GetWindowText(bad, text, sizeof text), 0);
        EXPECT_EQ(GetWindowWord(bad, GWW_ID), 0);
        EXPECT_EQ(SendMessage(bad, WM_USER, 1, 2), 0);
        // Zero is swapped for another bad handle here because PostMessage accepts a null window
        // and posts to the calling task itself.
        EXPECT_FALSE(PostMessage(bad == 0 ? 0x7776 : bad, WM_USER, 1, 2));
        GetWindowRect(bad, &rect);
    }
    EXPECT_EQ(rect.left, 1);  // left untouched
}

TEST_F(PlacementTest, DestroyReachesTheParentBeforeItsChildren) {
    Do(*worker, [&] {
        HWND parent = CreateTestWindow("P", 0, 0, 200, 200);
        HWND child = CreateTestWindow("K", 5, 5, 20, 20, WS_CHILD | WS_VISIBLE | WS_BORDER, parent);
        SetWindowWord(child, GWW_ID, 7);
        EXPECT_EQ(GetWindowWord(child, GWW_ID), 7);
        EXPECT_EQ(GetParent(child), parent);
        // Emptied after both windows exist, so the log holds only what the destruction sends.
        ReceivedMessages().clear();
        DestroyWindow(parent);
        std::vector<HWND> destroyed;
        for (const Received& r : ReceivedMessages()) {
            if (r.message == WM_DESTROY) destroyed.push_back(r.hwnd);
        }
        // The parent hears WM_DESTROY while its child still exists, and the child goes with it
        // without a DestroyWindow of its own.
        EXPECT_EQ(destroyed, (std::vector<HWND>{parent, child}));
        EXPECT_FALSE(IsWindow(child));
    });
}

// A window maximised and restored where its 16-bit edges meet the ends of
// the range returns to the rectangle it had, the 16-bit sums of its place
// and size, as do a maximised window made an icon and restored to it.
TEST_F(PlacementTest, AWindowRestoredAtTheRangesEndsReturnsToItsRectangle) {
    struct Case {
        const char* what;
        INT x, y, cx, cy;
        std::vector<INT> rect;
    };
    const Case cases[] = {
        {"far edges past the right and bottom ends", 32700, 32720, 200, 100, {32700, 32720, -32636, -32716}},
        {"at the low end", -32768, -32768, 150, 120, {-32768, -32768, -32618, -32648}},
        {"a size that takes the right edge round", 20000, -30000, 30000, 30000, {20000, -30000, -15536, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Do(*worker, [&] {
            const HWND hwnd = CreateTestWindow(c.what, 10, 10, 100, 100);
            SetWindowPos(hwnd, 0, c.x, c.y, c.cx, c.cy, SWP_NOZORDER | SWP_NOACTIVATE);
            EXPECT_EQ(WindowRectOf(hwnd), c.rect);
            ShowWindow(hwnd, SW_SHOWMAXIMIZED);
            EXPECT_EQ(WindowRectOf(hwnd), (std::vector<INT>{-4, -4, 644, 484}));
            ShowWindow(hwnd, SW_RESTORE);
            EXPECT_EQ(WindowRectOf(hwnd), c.rect);
            DestroyWindow(hwnd);
        });
    }
}

// A window whose edges wrap round the range keeps its size, the 16-bit
// difference of its edges, when it is moved without a size. Its client area
// is never inverted: where the far edge has wrapped round, the client area
// is empty across that way.
TEST_F(PlacementTest, AWindowWhoseEdgesWrapKeepsItsSizeWhenMoved) {
    struct Case {
        const char* what;
        INT x, y, cx, cy;
        std::vector<INT> rect, client;
        INT toX, toY;
        std::vector<INT> moved;
    };
    // An overlapped window's client area is 8 pixels narrower and 27 lower.
    const Case cases[] = {
        {"far edges past the right and bottom ends", 32700, 32720, 200, 100, {32700, 32720, -32636, -32716},
         {0, 0, 0, 0}, 100, 50, {100, 50, 300, 150}},
        {"a size that takes the right edge round", 20000, -30000, 30000, 30000, {20000, -30000, -15536, 0},
         {0, 0, 0, 29973}, -100, -200, {-100, -200, 29900, 29800}},
        {"moved from the low end to the high end", -32768, -32768, 150, 120, {-32768, -32768, -32618, -32648},
         {0, 0, 142, 93}, 32767, 32767, {32767, 32767, -32619, -32649}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Do(*worker, [&] {
            const HWND hwnd = CreateTestWindow(c.what, 10, 10, 100, 100);
            SetWindowPos(hwnd, 0, c.x, c.y, c.cx, c.cy, SWP_NOZORDER | SWP_NOACTIVATE);
            EXPECT_EQ(WindowRectOf(hwnd), c.rect);
            RECT client{};
            GetClientRect(hwnd, &client);
            EXPECT_EQ((std::vector<INT>{client.left, client.top, client.right, client.bottom}), c.client);
            SetWindowPos(hwnd, 0, c.toX, c.toY, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            EXPECT_EQ(WindowRectOf(hwnd), c.moved);
            DestroyWindow(hwnd);
        });
    }
}

// The place and size a window asks to be maximised to (the procedure reads
// them from here: it is called with no way to carry them).
POINT askedMaxPosition{}, askedMaxSize{};

LRESULT MaxPlaceProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETMINMAXINFO) {
        MINMAXINFO* info = PTR_FROM_LPARAM(MINMAXINFO*, lParam);
        info->ptMaxPosition = askedMaxPosition;
        info->ptMaxSize = askedMaxSize;
        info->ptMaxTrackSize = askedMaxSize;
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A window's procedure may put its maximised place at the ends of the range:
// the window gets the 16-bit sums of that place and size, when it is
// maximised and when it is restored from an icon to being maximised.
TEST_F(PlacementTest, AMaximisedPlaceAtTheRangesEndsGivesTheSixteenBitSumsOfItsEdges) {
    struct Case {
        const char* what;
        POINT position, size;
        std::vector<INT> rect;
    };
    const Case cases[] = {
        {"ordinary", {10, 20}, {300, 200}, {10, 20, 310, 220}},
        {"far edges past the right and bottom ends", {32700, 32000}, {200, 1000}, {32700, 32000, -32636, -32536}},
        {"near the low end", {-32760, -32700}, {100, 200}, {-32760, -32700, -32660, -32500}},
        {"a size that takes the far edges round", {5000, 3000}, {30000, 32000}, {5000, 3000, -30536, -30536}},
    };
    Do(*worker, [] {
        WNDCLASS placed{};
        placed.style = CS_GLOBALCLASS;
        placed.lpfnWndProc = MaxPlaceProcedure;
        placed.lpszClassName = "MaxPlace";
        RegisterClass(&placed);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        askedMaxPosition = c.position;
        askedMaxSize = c.size;
        Do(*worker, [&] {
            const HWND hwnd = CreateWindow("MaxPlace", c.what, WS_OVERLAPPEDWINDOW, 10, 10, 100, 100, 0, 0, 0, nullptr);
            ShowWindow(hwnd, SW_SHOWMAXIMIZED);
            EXPECT_EQ(WindowRectOf(hwnd), c.rect);
            ShowWindow(hwnd, SW_MINIMIZE);
            ShowWindow(hwnd, SW_RESTORE);
            EXPECT_TRUE(IsZoomed(hwnd));
            EXPECT_EQ(WindowRectOf(hwnd), c.rect);
            DestroyWindow(hwnd);
        });
    }
}

}  // namespace
}  // namespace win16::testing
