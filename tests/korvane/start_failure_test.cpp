// A start-up that fails halfway, with korvane.cpp built into the test on a
// booted desktop: the status panel, which cannot make its fonts, destroys
// the main window inside its creation. The program then ends without
// installing a hook and without rewriting the profile from a table that
// holds nothing yet. The routines of the other files are stand-ins that
// count their calls.

#include "korvane.h"
#include "support/platform_test.h"

HWND hTitleWnd = 0;

extern "C" const RESOURCETABLE Win16Resources = {nullptr, 0};

namespace {

int profileLoads = 0;
int profileSaves = 0;
int hooksInstalled = 0;
bool fontsFail = true;

}  // namespace

void LoadApColor(void) { profileLoads++; }
void SaveApColor(void) { profileSaves++; }
// What the panel does when it cannot make its fonts; otherwise the run
// goes on without a panel.
HWND CreateTitleWindow(HWND hParent, HINSTANCE) {
    if (fontsFail) DestroyWindow(hParent);
    return 0;
}
BOOL RegisterTileClass(HINSTANCE) { return TRUE; }
HWND CreateTile(HWND, HINSTANCE, INT, WINDOWPOS) { return 0; }
void GETALLWINDOWHWND(LPWINDOWPOS lpWin) {
    if (fontsFail) ADD_FAILURE() << "no census is taken for a main window that is gone";
    for (INT i = 0; i < 36; i++) lpWin[i].hwnd = 0;
}
void TRUEPOINTTOVIRTUAL(RECT, LPWINDOWPOS, INT, INT) {}
HHOOK SETMOUSEHOOK(HINSTANCE, LPSTR, INT) {
    hooksInstalled++;
    return 1;
}
HHOOK SETCBTHOOK(HINSTANCE, LPSTR, INT) {
    hooksInstalled++;
    return 2;
}
void FREEHOOK(HHOOK) {}
void CHECKSTATEWINDOW(LPWINDOWPOS, INT, INT) {}
void TitleButtonAction(HWND, INT, INT FAR*) {}
void DrawMap(HDC, HPEN) {}
void DrawIconMap(HWND, HDC, HPEN) {}
void ScrollScreen(HWND, WPARAM) {}
void MapDragStart(LPARAM) {}
void MapDragMove(HWND, WPARAM, LPARAM) {}
void MapDragEnd(LPARAM) {}
void DoMenuCommand(HWND, WPARAM, LPARAM) {}
LRESULT DoNotification(HWND, UINT, WPARAM, LPARAM) { return 0; }
LRESULT VIRTUALPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
}
LRESULT WNDCHILDPROC(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hWnd, msg, wParam, lParam);
}
BOOL ABOUTPROC(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
// The edge bar and its preview: the run goes on without them.
HWND hTitleDispDlg = 0;
HWND CreateDispDialog(HWND, HINSTANCE) { return 0; }
HWND CreateTitleDispDialog(HWND, HINSTANCE) { return 0; }
BOOL DISPPROC(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
BOOL TITLEDISPPROC(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

namespace {

class StartFailureTest : public win16::testing::PlatformTest {};

TEST_F(StartFailureTest, AMainWindowDestroyedWhileItIsMadeEndsTheProgramWithoutHooksOrASave) {
    win16::testing::Worker& program = NewWorker();
    INT exitCode = -1;
    int savesOfAFullRun = -1;
    Do(program, [&] {
        // Any loaded module serves as the instance that owns the classes.
        const HINSTANCE instance = LoadLibrary("AUXLIB");
        ASSERT_GE(instance, 32);
        exitCode = WinMain(instance, 0, (LPSTR) "", SW_SHOWNORMAL);
        // A main window that was made, destroyed later, saves as usual.
        fontsFail = false;
        hMainWnd = CreateWindow("KORVANE", "KorVane", WS_CAPTION | WS_SYSMENU, 0, 24, 201, 313, 0, 0, instance,
                                nullptr);
        ASSERT_NE(hMainWnd, 0);
        savesOfAFullRun = profileSaves;
        DestroyWindow(hMainWnd);
        savesOfAFullRun = profileSaves - savesOfAFullRun;
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(profileLoads, 2) << "the profile was read as each window was made";
    EXPECT_EQ(hooksInstalled, 0);
    EXPECT_EQ(profileSaves, 1) << "only the window that was made saves: an empty table must not replace the colours";
    EXPECT_EQ(savesOfAFullRun, 1);
}

}  // namespace
