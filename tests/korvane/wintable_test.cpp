// The window table's answers to the notifications, with wintable.cpp built
// into the test on a booted desktop: a stand-in main window passes the nine
// notifications to DoNotification as WNDPROC does, the census is a list the
// test sets, and tiles are plain child windows. What is checked here is
// what a scenario cannot arrange: the same window offered twice before the
// first offer is handled, and windows that die before their notification is.

#include <cstring>
#include <vector>

#include "korvane.h"
#include "support/loaded_module.h"
#include "support/platform_test.h"

WINDOWPOS WinTable[36];
HWND hMainWnd = 0;
HINSTANCE hInst = 0;
HWND hTitleWnd = 0;
HWND hDispDlg = 0;
INT nVirtualWidth = 1280;
INT nVirtualHeight = 1280;
RECT rcTitleButton[4];

namespace {

using MapProc = void (*)(RECT, LPWINDOWPOS, INT, INT);
MapProc boundMap = nullptr;
std::vector<HWND> census;  // what GETALLWINDOWHWND lists, front to back
int tilesMade = 0;

}  // namespace

void GETALLWINDOWHWND(LPWINDOWPOS lpWin) {
    for (INT i = 0; i < 36; i++) lpWin[i].hwnd = i < INT(census.size()) ? census[i] : 0;
}
void TRUEPOINTTOVIRTUAL(RECT rect, LPWINDOWPOS lpwp, INT nWidth, INT nHight) { boundMap(rect, lpwp, nWidth, nHight); }
void SETALLWINDOWPOS(LPWINDOWPOS, INT, INT) { ADD_FAILURE() << "no notification of these moves all tiles"; }
HWND CreateTile(HWND hWndParent, HINSTANCE, INT nID, WINDOWPOS wp) {
    tilesMade++;
    return CreateWindow("TileLike", "", WS_CHILD | WS_VISIBLE, wp.x, wp.y, wp.cx, wp.cy, hWndParent, HMENU(nID), 0,
                        nullptr);
}

namespace {

LRESULT PlainProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

LRESULT MainProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg >= WM_WINCREATE && msg <= WM_WINRESTORE) return DoNotification(hwnd, msg, wParam, lParam);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class WindowTableTest : public win16::testing::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        boundMap = panlib.Symbol<MapProc>("TRUEPOINTTOVIRTUAL");
        ASSERT_NE(boundMap, nullptr);
        std::memset(WinTable, 0, sizeof WinTable);
        census.clear();
        tilesMade = 0;
        worker = &NewWorker();
        Do(*worker, [] {
            WNDCLASS wc{};
            wc.style = CS_GLOBALCLASS;
            wc.lpfnWndProc = PlainProcedure;
            wc.lpszClassName = "TileLike";
            RegisterClass(&wc);
            wc.lpfnWndProc = MainProcedure;
            wc.lpszClassName = "KorvaneLike";
            RegisterClass(&wc);
            hMainWnd = CreateWindow("KorvaneLike", "KorVane", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 24, 201, 313, 0, 0,
                                    0, nullptr);
        });
    }
    void TearDown() override {
        hMainWnd = 0;
        PlatformTest::TearDown();
    }

    HWND App(const char* title, INT x, INT y, INT cx, INT cy) {
        HWND window = 0;
        Do(*worker, [&] { window = win16::testing::CreateTestWindow(title, x, y, cx, cy, WS_OVERLAPPEDWINDOW | WS_VISIBLE); });
        return window;
    }
    // Posts the notifications to the stand-in at once, then lets it handle them.
    void Post(const std::vector<std::pair<UINT, HWND>>& notifications) {
        Do(*worker, [&] {
            for (const auto& [msg, window] : notifications) PostMessage(hMainWnd, msg, window, 0);
        });
    }
    std::vector<HWND> Tracked() {
        std::vector<HWND> windows;
        for (const WINDOWPOS& entry : WinTable)
            if (entry.hwnd != 0) windows.push_back(entry.hwnd);
        return windows;
    }

    LoadedModule panlib{PANLIB_PATH};
    win16::testing::Worker* worker = nullptr;
};

// A window minimised during the census and restored twice in quick
// succession is offered twice before the first offer is handled: it gets
// one entry and one tile, and the second offer finds it tracked.
TEST_F(WindowTableTest, AWindowOfferedTwiceGetsOneEntry) {
    HWND first = App("First", 10, 10, 200, 100);
    HWND late = App("Late", 300, 200, 200, 100);
    census = {first};
    Post({{WM_WINCREATE, first}});
    census = {late, first};
    Post({{WM_WINRESTORE, late}, {WM_WINRESTORE, late}});
    EXPECT_EQ(Tracked(), (std::vector<HWND>{first, late}));
    EXPECT_EQ(tilesMade, 2);
    Post({{WM_WINCREATE, first}, {WM_WINCREATE, late}});
    EXPECT_EQ(Tracked(), (std::vector<HWND>{first, late}));
    EXPECT_EQ(tilesMade, 2);
}

// Handles of windows that are gone, of no window at all, and of windows
// the census does not list take no entry; an entry whose window died is
// swept with its tile, and the walks over the table pass its hole.
TEST_F(WindowTableTest, WindowsThatAreGoneOrUnlistedLeaveNothingBehind) {
    HWND kept = App("Kept", 10, 10, 200, 100);
    HWND dying = App("Dying", 50, 50, 200, 100);
    HWND unlisted = App("Unlisted", 90, 90, 200, 100);
    census = {kept, dying};
    Post({{WM_WINCREATE, dying}, {WM_WINCREATE, kept}});
    ASSERT_EQ(Tracked(), (std::vector<HWND>{dying, kept}));
    const HWND dyingTile = WinTable[0].hwndInsertAfter;
    Do(*worker, [&] { DestroyWindow(dying); });
    census = {kept};
    Post({{WM_WINCREATE, 0},
          {WM_WINCREATE, HWND(0x7777)},
          {WM_WINCREATE, unlisted},
          {WM_WINCREATE, dying},
          {WM_WINMOVESIZE, dying},
          {WM_WINACTIVATE, dying},
          {WM_WINMINIMIZE, dying},
          {WM_WINRESTORE, dying},
          {WM_WINDESTROY, dying},
          {WM_WINACTIVATE, kept}});
    EXPECT_EQ(Tracked(), (std::vector<HWND>{kept}));
    EXPECT_FALSE(IsWindow(dyingTile));
    const WINDOWPOS empty{};
    EXPECT_EQ(std::memcmp(&WinTable[0], &empty, sizeof empty), 0) << "a freed entry is all zero";
    EXPECT_EQ(WinTable[1].hwnd, kept);
    EXPECT_EQ(tilesMade, 2);
}

// A window maximised and destroyed, minimised or restored before the
// notification is handled leaves the main window where it is: there is no
// maximised window to make way for. Nor does the main window make way for itself or for a window
// that has an owner.
TEST_F(WindowTableTest, AMaximisedWindowThatIsGoneDoesNotHideTheMainWindow) {
    HWND big = App("Big", 10, 10, 200, 100);
    Do(*worker, [&] {
        ShowWindow(big, SW_SHOWMAXIMIZED);
        DestroyWindow(big);
    });
    Post({{WM_WINZOOMED, big}});
    EXPECT_TRUE(IsWindowVisible(hMainWnd));
    HWND owner = App("Owner", 10, 10, 200, 100);
    HWND owned = 0;
    Do(*worker, [&] {
        owned = win16::testing::CreateTestWindow("Owned", 20, 20, 200, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE, owner);
        ShowWindow(owned, SW_SHOWMAXIMIZED);
    });
    ASSERT_EQ(GetParent(owned), owner);
    Post({{WM_WINZOOMED, owned}, {WM_WINZOOMED, hMainWnd}});
    EXPECT_TRUE(IsWindowVisible(hMainWnd));
    HWND shrunk = App("Shrunk", 10, 10, 200, 100);
    HWND back = App("Back", 10, 10, 200, 100);
    Do(*worker, [&] {
        ShowWindow(shrunk, SW_SHOWMAXIMIZED);
        ShowWindow(shrunk, SW_MINIMIZE);
        ShowWindow(back, SW_SHOWMAXIMIZED);
        ShowWindow(back, SW_RESTORE);
    });
    Post({{WM_WINZOOMED, shrunk}, {WM_WINZOOMED, back}});
    EXPECT_TRUE(IsWindowVisible(hMainWnd)) << "nor for one that is no longer maximised";
    HWND other = App("Other", 10, 10, 200, 100);
    Do(*worker, [&] { ShowWindow(other, SW_SHOWMAXIMIZED); });
    Post({{WM_WINZOOMED, other}});
    EXPECT_FALSE(IsWindowVisible(hMainWnd)) << "a live maximised window still does";
}

}  // namespace
