// Layout's placement and the drag-mode commands on a booted desktop, with
// commands.cpp built into the test: the spiral's offsets for each screen
// size, a table whose entries hold holes, icons and a window that has gone,
// and a mouse hook that cannot be installed. SETWINDOWCENTER is bound to
// AUXLIB's export, as the loader binds it for the program; the hook calls
// are counted, and the other commands' routines must not be reached.

#include <cstring>
#include <vector>

#include "korvane.h"
#include "support/loaded_module.h"
#include "support/platform_test.h"

WINDOWPOS WinTable[36];
HINSTANCE hInst = 0;
HWND hDispDlg = 0;
HHOOK hhkMouse = 0;
INT bDragMode = 1;
INT nReplaceCheck = 0;
INT nScreenX = 640;
INT nScreenY = 480;
INT nVirtualWidth = 1280;
INT nVirtualHeight = 1280;

namespace {

using CentreProc = void (*)(HWND, LPPOINT);
CentreProc boundCentre = nullptr;
int mouseHookCalls = 0;
int freeHookCalls = 0;
HHOOK mouseHookResult = 0;  // what SETMOUSEHOOK gives

}  // namespace

void SETWINDOWCENTER(HWND hWnd, LPPOINT pPoint) { boundCentre(hWnd, pPoint); }
void SETCASCADEWINDOW(LPWINDOWPOS) { ADD_FAILURE() << "Layout cascades nothing"; }
void SETALLWINDOWPOS(LPWINDOWPOS, INT, INT) { ADD_FAILURE() << "LayoutWindows leaves the tiles to its caller"; }
HHOOK SETMOUSEHOOK(HINSTANCE, LPSTR lpHookName, INT nHook) {
    mouseHookCalls++;
    EXPECT_STREQ(lpHookName, "MouseProc");
    EXPECT_EQ(nHook, WH_MOUSE);
    return mouseHookResult;
}
void FREEHOOK(HHOOK hHook) {
    freeHookCalls++;
    EXPECT_NE(hHook, 0u) << "only a hook that is there is removed";
}
INT ShowAboutBox(HWND, HINSTANCE) {
    ADD_FAILURE() << "Layout shows no box";
    return 0;
}

namespace {

class LayoutTest : public win16::testing::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        boundCentre = auxlib.Symbol<CentreProc>("SETWINDOWCENTER");
        ASSERT_NE(boundCentre, nullptr);
        std::memset(WinTable, 0, sizeof WinTable);
        mouseHookCalls = freeHookCalls = 0;
        worker = &NewWorker();
    }

    LoadedModule auxlib{AUXLIB_PATH};
    win16::testing::Worker* worker = nullptr;
};

TEST_F(LayoutTest, OffsetsAreWholeScreensOfTheSpiral) {
    struct OffsetCase {
        INT width, height, position, x, y;
    };
    const OffsetCase cases[] = {
        {640, 480, 1, 0, 0},         {640, 480, 2, -640, 0},       {640, 480, 3, -640, -480},
        {640, 480, 4, 0, -480},      {640, 480, 5, 640, -480},     {640, 480, 6, 640, 0},
        {640, 480, 9, -640, 480},    {640, 480, 10, -1280, 480},   {640, 480, 25, -1280, 960},
        {640, 480, 26, -1920, 960},  {640, 480, 31, -1920, -1440}, {640, 480, 36, 1280, -1440},
        {1024, 768, 36, 2048, -2304}, {800, 600, 21, 1600, 1200},
    };
    for (const OffsetCase& c : cases) {
        nScreenX = c.width;
        nScreenY = c.height;
        POINT pt = {123, 456};
        GetLayoutOffset(&pt, c.position);
        EXPECT_EQ(pt.x, c.x) << "position " << c.position << " on " << c.width << " x " << c.height;
        EXPECT_EQ(pt.y, c.y) << "position " << c.position << " on " << c.width << " x " << c.height;
    }
    nScreenX = 640;
    nScreenY = 480;
}

// Holes, an icon and a window that has gone take no position, and the
// gone window does not cost the others their move.
TEST_F(LayoutTest, OnlyWindowsThatAreThereAndOpenTakePositions) {
    HWND first = 0, icon = 0, gone = 0, second = 0, third = 0;
    Do(*worker, [&] {
        first = win16::testing::CreateTestWindow("First", 5, 5, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        icon = win16::testing::CreateTestWindow("Icon", 5, 5, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        ShowWindow(icon, SW_SHOWMINIMIZED);
        gone = win16::testing::CreateTestWindow("Gone", 5, 5, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        second = win16::testing::CreateTestWindow("Second", 5, 5, 400, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        third = win16::testing::CreateTestWindow("Third", 5, 5, 100, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        DestroyWindow(gone);
    });
    WinTable[1].hwnd = icon;
    WinTable[2].hwnd = first;
    WinTable[4].hwnd = gone;
    WinTable[7].hwnd = second;
    WinTable[35].hwnd = third;
    Do(*worker, [] { LayoutWindows(0, WinTable); });
    EXPECT_EQ(win16::testing::WindowRectOf(first), (std::vector<INT>{170, 140, 470, 340}));
    EXPECT_EQ(win16::testing::WindowRectOf(second), (std::vector<INT>{-520, 90, -120, 390}));
    EXPECT_EQ(win16::testing::WindowRectOf(third), (std::vector<INT>{-640 + 270, -480 + 190, -640 + 370,
                                                                     -480 + 290}));
    EXPECT_TRUE(IsIconic(icon));
    EXPECT_EQ(mouseHookCalls + freeHookCalls, 0) << "Layout leaves the hooks alone";
}

// A mouse hook that cannot be installed leaves drag mode ON without it:
// choosing ON again tries nothing, OFF and then ON tries again, and OFF
// removes only a hook that is there.
TEST_F(LayoutTest, AMouseHookThatFailsIsTriedAgainOnlyByOffAndOn) {
    bDragMode = 1;
    hhkMouse = 0;
    mouseHookResult = 0;
    Do(*worker, [] { DoMenuCommand(0, IDM_DRAGON, 0); });
    EXPECT_EQ(mouseHookCalls, 0);
    EXPECT_EQ(bDragMode, 1);
    Do(*worker, [] { DoMenuCommand(0, IDM_DRAGOFF, 0); });
    EXPECT_EQ(bDragMode, 0);
    EXPECT_EQ(freeHookCalls, 0);
    Do(*worker, [] { DoMenuCommand(0, IDM_DRAGON, 0); });
    EXPECT_EQ(mouseHookCalls, 1);
    EXPECT_EQ(hhkMouse, 0u) << "failed again";
    EXPECT_EQ(bDragMode, 1);
    mouseHookResult = 0x00010001;
    Do(*worker, [] { DoMenuCommand(0, IDM_DRAGOFF, 0); });
    Do(*worker, [] { DoMenuCommand(0, IDM_DRAGON, 0); });
    EXPECT_EQ(mouseHookCalls, 2);
    EXPECT_EQ(hhkMouse, 0x00010001u);
    Do(*worker, [] { DoMenuCommand(0, IDM_DRAGOFF, 0); });
    EXPECT_EQ(freeHookCalls, 1);
    EXPECT_EQ(hhkMouse, 0u);
    bDragMode = 1;
}

// Commands that the menu does not hold, 257, 261 and 262 among them, reach
// none of the commands' routines and change no mode.
TEST_F(LayoutTest, CommandsTheMenuDoesNotHoldDoNothing) {
    for (WPARAM id : {0, 257, 261, 262, 265, 0xFFFF}) {
        Do(*worker, [id] { DoMenuCommand(0, id, 0); });
        EXPECT_EQ(bDragMode, 1) << id;
        EXPECT_EQ(nReplaceCheck, 0) << id;
    }
    EXPECT_EQ(mouseHookCalls + freeHookCalls, 0);
}

}  // namespace
