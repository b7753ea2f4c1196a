// KORVANE: the commands of the main window's menu and the Layout
// arrangement.
//
// Layout puts one window on each screen of the virtual desktop, in a square
// spiral that starts on the current screen and turns west, north, east and
// south; Cascade stacks all windows on the current screen. The drag-mode
// commands install and remove the desktop mouse hook, and Replace switches
// the way a double-clicked tile brings its window here.

#include <win16.h>

#include "korvane.h"

// The spiral's screens, in whole screens from the current one: x grows to
// the east and y to the south. Position p is entry p - 1.
static const POINT ptLayout[36] = {
    {0, 0},   {-1, 0},  {-1, -1}, {0, -1},  {1, -1},  {1, 0},
    {1, 1},   {0, 1},   {-1, 1},  {-2, 1},  {-2, 0},  {-2, -1},
    {-2, -2}, {-1, -2}, {0, -2},  {1, -2},  {2, -2},  {2, -1},
    {2, 0},   {2, 1},   {2, 2},   {1, 2},   {0, 2},   {-1, 2},
    {-2, 2},  {-3, 2},  {-3, 1},  {-3, 0},  {-3, -1}, {-3, -2},
    {-3, -3}, {-2, -3}, {-1, -3}, {0, -3},  {1, -3},  {2, -3},
};

void GetLayoutOffset(LPPOINT ppt, INT nPos)
{
    ppt->x = (INT)(ptLayout[nPos - 1].x * nScreenX);
    ppt->y = (INT)(ptLayout[nPos - 1].y * nScreenY);
}

// Every window that is there and not an icon takes the next position, so
// the first of them always lands on the current screen. The windows keep
// their sizes and move in one batch. They are placed without being
// activated: an activation of a window that lies off the screen makes the
// window-event hook bring it here, moving every window in the middle of the
// batch. A window that has gone but is still in the table is passed over,
// since one bad window in a batch makes the system drop the whole batch.
void LayoutWindows(HWND hwnd, LPWINDOWPOS lpWin)
{
    HDWP hdwp;
    POINT pt;
    INT nPos;
    INT k;

    hdwp = BeginDeferWindowPos(36);
    nPos = 1;
    for (k = 0; k < 36; k++) {
        if (lpWin[k].hwnd == 0 || !IsWindow(lpWin[k].hwnd) || IsIconic(lpWin[k].hwnd))
            continue;
        GetLayoutOffset(&pt, nPos);
        SETWINDOWCENTER(lpWin[k].hwnd, &pt);
        hdwp = DeferWindowPos(hdwp, lpWin[k].hwnd, HWND_TOP, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        nPos++;
    }
    EndDeferWindowPos(hdwp);
}

// Choosing the drag mode that is already set changes nothing, not even the
// check marks. A mouse hook that could not be installed is tried again only
// when the mode is switched OFF and ON.
static void SetDragMode(HWND hwnd, INT bMode)
{
    HMENU hMenu;

    if (bDragMode == bMode)
        return;
    hMenu = GetMenu(hwnd);
    bDragMode = bMode;
    if (bMode) {
        CheckMenuItem(hMenu, IDM_DRAGON, MF_CHECKED);
        CheckMenuItem(hMenu, IDM_DRAGOFF, MF_UNCHECKED);
        if (hhkMouse == 0)
            hhkMouse = SETMOUSEHOOK(hInst, (LPSTR)"MouseProc", WH_MOUSE);
        return;
    }
    // Without the hook the edge bar stands at its home, ready to be used.
    if (hDispDlg)
        SetWindowPos(hDispDlg, HWND_TOPMOST, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOSIZE);
    CheckMenuItem(hMenu, IDM_DRAGOFF, MF_CHECKED);
    CheckMenuItem(hMenu, IDM_DRAGON, MF_UNCHECKED);
    if (hhkMouse) {
        FREEHOOK(hhkMouse);
        hhkMouse = 0;
    }
}

// The check mark of the menu item is the state; nReplaceCheck mirrors it
// for the tiles.
static void ToggleReplace(HWND hwnd)
{
    HMENU hMenu;

    hMenu = GetMenu(hwnd);
    if (GetMenuState(hMenu, IDM_REPLACE, MF_BYCOMMAND) == MF_CHECKED) {
        CheckMenuItem(hMenu, IDM_REPLACE, MF_UNCHECKED);
        nReplaceCheck = 0;
    } else {
        CheckMenuItem(hMenu, IDM_REPLACE, MF_CHECKED);
        nReplaceCheck = MF_CHECKED;
    }
}

// Commands that the menu does not hold are ignored.
void DoMenuCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    switch (wParam) {
    case IDM_CASCADE:
        SETCASCADEWINDOW(WinTable);
        SETALLWINDOWPOS(WinTable, nVirtualWidth, nVirtualHeight);
        break;

    case IDM_LAYOUT:
        LayoutWindows(hwnd, WinTable);
        SETALLWINDOWPOS(WinTable, nVirtualWidth, nVirtualHeight);
        break;

    case IDM_ABOUT:
        ShowAboutBox(hwnd, hInst);
        break;

    case IDM_REPLACE:
        ToggleReplace(hwnd);
        break;

    case IDM_DRAGON:
        SetDragMode(hwnd, 1);
        break;

    case IDM_DRAGOFF:
        SetDragMode(hwnd, 0);
        break;
    }
}
