// KORVANE: the window table and the answers to the hook library's
// notifications.
//
// WinTable holds up to 36 tracked windows: entry k holds the application
// window, its tile (control ID k + 1) and the tile's rectangle on the map.
// A free entry is all zero, new windows take the lowest free entry, and a
// removal leaves a hole, so every walk over the table tests hwnd for 0.
//
// The notifications are posted, so they arrive after the event and maybe
// after further changes. Every handler therefore reads the window's present
// state (its rectangle, whether it still exists, a fresh census) instead of
// trusting the message.

#include <win16.h>

#include "korvane.h"

// The status panel's free-resources meter: from the size-3 button's left
// edge to the size-4 button's right edge, as high as the memory button.
static void InvalidateResourceMeter(void)
{
    RECT r;

    if (hTitleWnd == 0)
        return;
    r.left = rcTitleButton[1].left;
    r.top = rcTitleButton[3].top;
    r.right = rcTitleButton[2].right;
    r.bottom = rcTitleButton[3].bottom;
    InvalidateRect(hTitleWnd, &r, TRUE);
}

// A window is added only when a fresh census lists it, only once, and only
// while the table has room: the 37th window stays untracked until it is
// offered again after a place has come free.
static void AddWindow(HWND hWnd)
{
    WINDOWPOS Census[36];
    RECT rect;
    BYTE FAR *lpByte;
    UINT i;
    INT k;

    if (hWnd == 0)
        return;
    lpByte = (BYTE FAR *)Census;
    for (i = 0; i < sizeof(Census); i++)
        lpByte[i] = 0;
    GETALLWINDOWHWND(Census);
    for (k = 0; k < 36; k++) {
        if (Census[k].hwnd == hWnd)
            break;
    }
    if (k == 36)
        return;
    for (k = 0; k < 36; k++) {
        if (WinTable[k].hwnd == hWnd)
            return;
    }
    for (k = 0; k < 36; k++) {
        if (WinTable[k].hwnd == 0)
            break;
    }
    if (k == 36)
        return;
    WinTable[k].hwnd = hWnd;
    GetWindowRect(hWnd, &rect);
    TRUEPOINTTOVIRTUAL(rect, &WinTable[k], nVirtualWidth, nVirtualHeight);
    WinTable[k].hwndInsertAfter = CreateTile(hMainWnd, hInst, (INT)(k + 1), WinTable[k]);
    SetWindowPos(hTitleWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    InvalidateResourceMeter();
}

// The notification comes while the window is being destroyed, so the sweep
// removes every entry whose window no longer exists by now; one that still
// exists waits for a later sweep.
static void SweepWindows(void)
{
    INT k;

    for (k = 0; k < 36; k++) {
        if (WinTable[k].hwnd == 0 || IsWindow(WinTable[k].hwnd))
            continue;
        DestroyWindow(WinTable[k].hwndInsertAfter);
        WinTable[k].hwnd = 0;
        WinTable[k].hwndInsertAfter = 0;
        WinTable[k].x = 0;
        WinTable[k].y = 0;
        WinTable[k].cx = 0;
        WinTable[k].cy = 0;
        WinTable[k].flags = 0;
    }
    InvalidateResourceMeter();
}

// Only the first entry of the window is handled. A minimised window's tile
// is hidden where it stands; for the others the entry is recomputed first.
// A restored window that is not tracked is offered to the add handler.
void UpdateTile(UINT msg, HWND hwnd, LPWINDOWPOS lpWin)
{
    RECT rect;
    INT k;

    // A window that is already gone waits for the sweep; its rectangle
    // can no longer be read.
    if (hwnd == 0 || !IsWindow(hwnd))
        return;
    for (k = 0; k < 36; k++) {
        if (lpWin[k].hwnd == hwnd)
            break;
    }
    if (k == 36) {
        if (msg == WM_WINRESTORE)
            PostMessage(hMainWnd, WM_WINCREATE, hwnd, 0);
        return;
    }
    if (msg == WM_WINMINIMIZE) {
        SetWindowPos(lpWin[k].hwndInsertAfter, HWND_TOP, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE);
        return;
    }
    GetWindowRect(hwnd, &rect);
    TRUEPOINTTOVIRTUAL(rect, &lpWin[k], nVirtualWidth, nVirtualHeight);
    switch (msg) {
    case WM_WINMOVESIZE:
        SetWindowPos(lpWin[k].hwndInsertAfter, HWND_TOP, lpWin[k].x, lpWin[k].y, lpWin[k].cx, lpWin[k].cy,
                     SWP_SHOWWINDOW);
        break;
    case WM_WINACTIVATE:
        SetWindowPos(lpWin[k].hwndInsertAfter, HWND_TOP, lpWin[k].x, lpWin[k].y, 0, 0, SWP_NOSIZE);
        SetWindowPos(hTitleWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
        break;
    case WM_WINRESTORE:
        // The edge bar goes home to the screen's top left corner, and the
        // main window comes back if a maximised window had hidden it.
        SetWindowPos(hDispDlg, HWND_TOPMOST, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOSIZE);
        SetWindowPos(lpWin[k].hwndInsertAfter, HWND_TOP, lpWin[k].x, lpWin[k].y, lpWin[k].cx, lpWin[k].cy,
                     SWP_SHOWWINDOW);
        SetWindowPos(hMainWnd, HWND_TOP, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE);
        SetWindowPos(hTitleWnd, HWND_TOP, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE);
        break;
    }
}

// A maximised top-level window gets the main window out of its way and
// the edge bar on its caption, topmost. A window that is gone by now, or
// that has been minimised or restored since, has no such caption, and
// nothing to make way for.
static void WindowZoomed(HWND hwnd, HWND hZoomed)
{
    RECT r;

    if (hZoomed == hwnd || !IsWindow(hZoomed) || !IsZoomed(hZoomed) || GetParent(hZoomed) != 0)
        return;
    SetWindowPos(hwnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    GetWindowRect(hZoomed, &r);
    SetWindowPos(hDispDlg, HWND_TOPMOST, r.left + 60, r.top + 2, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
}

// A right click on the empty desktop shows the edge bar under the mouse.
static void DesktopClicked(HWND hwnd, LPARAM lParam)
{
    INT x;
    INT y;

    x = (INT)LOWORD(lParam);
    y = (INT)HIWORD(lParam);
    SetWindowPos(hDispDlg, HWND_TOP, x - 94, y - 10, 0, 0, SWP_SHOWWINDOW | SWP_NOSIZE);
    SetActiveWindow(hwnd);
}

// The cases of WNDPROC for the nine notifications; each returns 0.
LRESULT DoNotification(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_WINCREATE:
        AddWindow(wParam);
        break;

    case WM_WINDESTROY:
        SweepWindows();
        break;

    case WM_WINMOVESIZE:
    case WM_WINACTIVATE:
    case WM_WINMINIMIZE:
    case WM_WINRESTORE:
        UpdateTile(msg, wParam, WinTable);
        if (IsIconic(hMainWnd))
            InvalidateRect(hMainWnd, NULL, TRUE);
        break;

    case WM_ALLMOVED:
        SETALLWINDOWPOS(WinTable, nVirtualWidth, nVirtualHeight);
        SetWindowPos(hTitleWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
        break;

    case WM_WINZOOMED:
        WindowZoomed(hwnd, wParam);
        break;

    case WM_DESKCLICK:
        DesktopClicked(hwnd, lParam);
        break;
    }
    return 0;
}
