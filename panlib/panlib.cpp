// PANLIB: the hook library of KORVANE.
//
// The library's data exist once for the whole system. The main program's
// calls and the hook procedures, which run in the context of whatever task
// gets the mouse or window event, all read and write the same variables.
// Windows switches tasks only when the running task yields, and nothing here
// yields, so nothing is locked.

#include <win16.h>
#include <win16/resources.h>

#include "auxlib.h"
#include "panlib.h"

// The record that a census hands to its enumeration callback.
typedef struct tagENUMER {
    INT nCount;
} ENUMER;

HANDLE hHookDll = 0;         // our own instance handle
HWND hDesktop = 0;           // the desktop window, never tracked
HWND hAllWindow[36];         // the last census; slots after the last window are 0
HHOOK hMouseHook = 0;        // the mouse hook last installed
HHOOK hCBTHook = 0;          // the window-event hook last installed
HWND hActiveWnd = 0;         // the tracked window activated last
INT bClickRFlag = 0;         // 1 while a left-button drag on the desktop is pending
INT bClickLFlag = 0;         // 1 while a right-button drag on the desktop is pending
POINT MoveStartPoint;        // where the pending desktop drag began
INT bEndFlag = 0;            // 1 once the main program is closing; never cleared

static void ALLWINDOWENUM(HINSTANCE hInst);

// The first census is taken here, before the main window exists, so that
// the hooks have a list to work on from the moment they are installed.
INT LIBMAIN(HINSTANCE hInstance, WORD wDataSeg, WORD cbHeapSize, LPSTR lpszCmdLine)
{
    if (cbHeapSize != 0)
        UnlockSegment((UINT)-1);
    hHookDll = hInstance;
    hDesktop = GetDesktopWindow();
    ALLWINDOWENUM(hHookDll);
    return 1;
}

// The hooks belong to the main program, which removes them itself, so the
// library has nothing to release.
INT WEP(INT nParameter)
{
    return 1;
}

// A census refills hAllWindow from scratch, front to back, with the windows
// that WNDENUMPROC accepts.
static void ALLWINDOWENUM(HINSTANCE hInst)
{
    ENUMWINDOWSPROC lpEnumProc;
    ENUMER enumer;
    INT i;

    for (i = 0; i < 36; i++)
        hAllWindow[i] = 0;
    lpEnumProc = (ENUMWINDOWSPROC)MakeProcInstance((FARPROC)WNDENUMPROC, hInst);
    enumer.nCount = 0;
    EnumWindows(lpEnumProc, LPARAM_FROM_PTR(&enumer));
}

// Minimised, hidden and tiny windows are not tracked, nor are the desktop,
// our own main window and any window titled "mode". The main window is
// looked up afresh for each window, since it may come or go at any time;
// every window's own title is compared with "mode" without regard to case,
// as FindWindow compares, so that no window of that name is ever tracked.
// The census stops at the 36th window it keeps.
BOOL WNDENUMPROC(HWND hWnd, LPARAM lParam)
{
    ENUMER FAR *enumer = PTR_FROM_LPARAM(ENUMER FAR *, lParam);
    char szTitle[40];
    RECT rect;

    if (IsIconic(hWnd))
        return TRUE;
    if (!IsWindowVisible(hWnd))
        return TRUE;
    if (hWnd == hDesktop)
        return TRUE;
    if (hWnd == FindWindow(NULL, "KORVANE"))
        return TRUE;
    szTitle[0] = 0;
    GetWindowText(hWnd, szTitle, 40);
    if (lstrcmpi(szTitle, "mode") == 0)
        return TRUE;
    GetWindowRect(hWnd, &rect);
    if ((INT)(rect.bottom - rect.top) <= 48)
        return TRUE;

    hAllWindow[enumer->nCount] = hWnd;
    enumer->nCount++;
    if (enumer->nCount < 36)
        return TRUE;
    return FALSE;
}

// Only the window handles are written, into all 36 records, so the caller's
// tiles and rectangles survive; a record past the last window gets 0.
void GETALLWINDOWHWND(LPWINDOWPOS lpWin)
{
    INT i;

    ALLWINDOWENUM(hHookDll);
    for (i = 0; i < 36; i++)
        lpWin[i].hwnd = hAllWindow[i];
}

// A system-wide hook runs in every task, so its procedure must be code of
// this library: the caller's name is looked up among our own exports. A name
// that is not exported gives no procedure, the system refuses the hook, and
// 0 is remembered and returned.
HHOOK SETMOUSEHOOK(HINSTANCE hInst, LPSTR lpHookName, INT nHook)
{
    HOOKPROC lpHook;
    HHOOK h;

    lpHook = (HOOKPROC)GetProcAddress(hHookDll, lpHookName);
    h = SetWindowsHookEx(nHook, lpHook, hInst, (HTASK)NULL);
    hMouseHook = h;
    return h;
}

// The same as SETMOUSEHOOK, for the window-event hook.
HHOOK SETCBTHOOK(HINSTANCE hInst, LPSTR lpHookName, INT nHook)
{
    HOOKPROC lpHook;
    HHOOK h;

    lpHook = (HOOKPROC)GetProcAddress(hHookDll, lpHookName);
    h = SetWindowsHookEx(nHook, lpHook, hInst, (HTASK)NULL);
    hCBTHook = h;
    return h;
}

// The remembered handles are left alone: they are used again only after a
// new installation has overwritten them.
void FREEHOOK(HHOOK hHook)
{
    UnhookWindowsHookEx(hHook);
}

// The main window is looked up by its title for every message, since the
// library keeps no handle of it; while there is none, messages are dropped.
static void PostToMain(UINT msg, WPARAM wParam, LPARAM lParam)
{
    HWND hMain;

    hMain = FindWindow(NULL, "KORVANE");
    if (hMain)
        PostMessage(hMain, msg, wParam, lParam);
}

// While the main window is an icon it draws the windows itself, so it is
// repainted whole after every change that it would otherwise miss.
static void RepaintIconicMain(void)
{
    if (IsIconic(FindWindow(NULL, "KORVANE")))
        InvalidateRect(FindWindow(NULL, "KORVANE"), NULL, TRUE);
}

// A left press on the empty desktop arms a drag of the window activated
// last, unless that is the main window, is gone, or is too low to grab.
static void ArmWindowDrag(LPMOUSEHOOKSTRUCT lpMouse)
{
    RECT rect;

    if (hActiveWnd == 0 || !IsWindow(hActiveWnd))
        return;
    if (hActiveWnd == FindWindow(NULL, "KORVANE"))
        return;
    GetWindowRect(hActiveWnd, &rect);
    if ((INT)(rect.bottom - rect.top) >= 48) {
        bClickRFlag = 1;
        MoveStartPoint = lpMouse->pt;
    }
}

// The window keeps its size and its place in the stacking order; a click
// without movement moves nothing and tells nobody.
static void EndWindowDrag(LPMOUSEHOOKSTRUCT lpMouse)
{
    RECT rect;
    INT nX;
    INT nY;

    bClickRFlag = 0;
    nX = (INT)(lpMouse->pt.x - MoveStartPoint.x);
    nY = (INT)(lpMouse->pt.y - MoveStartPoint.y);
    if (nX == 0 && nY == 0)
        return;
    GetWindowRect(hActiveWnd, &rect);
    SetWindowPos(hActiveWnd, 0, rect.left + nX, rect.top + nY, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    PostToMain(WM_WINACTIVATE, hActiveWnd, 0);
    RepaintIconicMain();
}

// A right drag on the desktop moves every tracked window by the mouse's
// travel; a right click without movement asks for the edge bar there.
static void EndDesktopDrag(LPMOUSEHOOKSTRUCT lpMouse)
{
    INT nX;
    INT nY;

    bClickLFlag = 0;
    ALLWINDOWENUM(hHookDll);
    nX = (INT)(lpMouse->pt.x - MoveStartPoint.x);
    nY = (INT)(lpMouse->pt.y - MoveStartPoint.y);
    if (nX == 0 && nY == 0) {
        PostToMain(WM_DESKCLICK, 0, MAKELPARAM(lpMouse->pt.x, lpMouse->pt.y));
        return;
    }
    MOVEALLWINDOW(hAllWindow, nX, nY);
    PostToMain(WM_ALLMOVED, hActiveWnd, 0);
    RepaintIconicMain();
}

// Only button messages addressed to the desktop window mean anything here.
// Both drags share the start point, and the windows move once, at the
// release. No message is ever swallowed.
LRESULT MOUSEPROC(INT nCode, WPARAM wParam, LPARAM lParam)
{
    LPMOUSEHOOKSTRUCT lpMouse;

    if (nCode != HC_ACTION)
        return CallNextHookEx(hMouseHook, nCode, wParam, lParam);
    lpMouse = PTR_FROM_LPARAM(LPMOUSEHOOKSTRUCT, lParam);
    if (lpMouse->hwnd == hDesktop) {
        switch (wParam) {
        case WM_LBUTTONDOWN:
            ArmWindowDrag(lpMouse);
            break;
        case WM_LBUTTONUP:
            if (bClickRFlag)
                EndWindowDrag(lpMouse);
            break;
        case WM_RBUTTONDOWN:
            bClickLFlag = 1;
            MoveStartPoint = lpMouse->pt;
            break;
        case WM_RBUTTONUP:
            if (bClickLFlag)
                EndDesktopDrag(lpMouse);
            break;
        }
    }
    return CallNextHookEx(hMouseHook, nCode, wParam, lParam);
}

// A window counts as off the screen when it lies wholly beside or below
// it, or when its top edge is above the screen, however much of it shows.
// The comparisons are signed and strict, and made in this order.
static BOOL IsOffScreen(RECT rect, INT nScreenX, INT nScreenY)
{
    if (rect.right < 0)
        return TRUE;
    if (nScreenX < rect.left)
        return TRUE;
    if (rect.bottom < 0)
        return TRUE;
    if (nScreenY < rect.top)
        return TRUE;
    if (rect.top < 0)
        return TRUE;
    return FALSE;
}

// A tracked window that is about to be activated off the screen is brought
// to the centre by moving the whole desktop. The zoom test uses the
// rectangle read before that move.
static void ActivateTrackedWindow(HWND hWnd)
{
    RECT rect;
    POINT pt;
    INT i;

    for (i = 0; i < 36; i++) {
        if (hAllWindow[i] == hWnd)
            break;
    }
    if (i == 36)
        return;
    hActiveWnd = hWnd;
    GetWindowRect(hWnd, &rect);
    if (IsOffScreen(rect, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN))) {
        pt.x = 0;
        pt.y = 0;
        SETWINDOWCENTER(hWnd, &pt);
        MOVEALLWINDOW(hAllWindow, (INT)(pt.x - rect.left), (INT)(pt.y - rect.top));
        PostToMain(WM_ALLMOVED, hWnd, 0);
        RepaintIconicMain();
    } else {
        PostToMain(WM_WINACTIVATE, hWnd, 0);
    }
    if (IsZoomed(hWnd) && rect.left >= -4 && rect.left <= 0 && rect.top >= -4 && rect.top <= 0)
        PostToMain(WM_WINZOOMED, hWnd, 0);
}

static void MinMaxWindow(HWND hWnd, WORD wShow)
{
    switch (wShow) {
    case SW_MAXIMIZE:
        PostToMain(WM_WINMOVESIZE, hWnd, 0);
        PostToMain(WM_WINZOOMED, hWnd, 0);
        break;
    case SW_MINIMIZE:
        PostToMain(WM_WINMINIMIZE, hWnd, 0);
        break;
    case SW_RESTORE:
        ALLWINDOWENUM(hHookDll);
        PostToMain(WM_WINRESTORE, hWnd, 0);
        break;
    }
}

// Window events of every task become notifications posted to the main
// window, which looks at each window again when it handles them. Once the
// main program is closing the hook only passes events on.
LRESULT CBTPROC(INT nCode, WPARAM wParam, LPARAM lParam)
{
    if (bEndFlag)
        return CallNextHookEx(hCBTHook, nCode, wParam, lParam);
    switch (nCode) {
    case HCBT_MOVESIZE:
        PostToMain(WM_WINMOVESIZE, wParam, 0);
        break;
    case HCBT_MINMAX:
        MinMaxWindow(wParam, LOWORD(lParam));
        break;
    case HCBT_QS:
        break;
    case HCBT_CREATEWND:
        PostToMain(WM_WINCREATE, wParam, 0);
        RepaintIconicMain();
        break;
    case HCBT_DESTROYWND:
        ALLWINDOWENUM(hHookDll);
        PostToMain(WM_WINDESTROY, wParam, 0);
        RepaintIconicMain();
        break;
    case HCBT_ACTIVATE:
        ActivateTrackedWindow(wParam);
        break;
    }
    return CallNextHookEx(hCBTHook, nCode, wParam, lParam);
}

// Every visible, restored window of the list moves by one offset in one
// batch, without being activated. A topmost window loses that state.
// Minimised, hidden, dead and empty entries are left alone.
void MOVEALLWINDOW(HWND FAR *phWnd, INT nX, INT nY)
{
    HDWP hWindowinfo;
    RECT rect;
    HWND hwnd;
    INT i;

    hWindowinfo = BeginDeferWindowPos(36);
    for (i = 0; i < 36; i++) {
        hwnd = phWnd[i];
        if (IsIconic(hwnd))
            continue;
        if (!IsWindowVisible(hwnd))
            continue;
        GetWindowRect(hwnd, &rect);
        hWindowinfo = DeferWindowPos(hWindowinfo, hwnd, HWND_NOTOPMOST, rect.left + nX, rect.top + nY, 640, 320,
                                     SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
    }
    EndDeferWindowPos(hWindowinfo);
}

// Each tile follows its window, from the last entry to the first. The tile
// of a minimised window is hidden where it stands, and no tile is ever
// shown here. An entry whose window is gone is left for the main program's
// sweep.
void SETALLWINDOWPOS(LPWINDOWPOS lpWin, INT nWidth, INT nHight)
{
    RECT rect;
    INT i;

    for (i = 35; i >= 0; i--) {
        if (lpWin[i].hwnd == 0 || !IsWindow(lpWin[i].hwnd))
            continue;
        if (IsIconic(lpWin[i].hwnd)) {
            SetWindowPos(lpWin[i].hwndInsertAfter, HWND_TOP, lpWin[i].x, lpWin[i].y, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOSIZE);
            continue;
        }
        GetWindowRect(lpWin[i].hwnd, &rect);
        TRUEPOINTTOVIRTUAL(rect, &lpWin[i], nWidth, nHight);
        SetWindowPos(lpWin[i].hwndInsertAfter, HWND_TOP, lpWin[i].x, lpWin[i].y, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
    }
}

// After a change of scale every tile is re-mapped, minimised windows from
// their icons, and all tiles move together. An entry without a live window
// or tile is left out of the batch, which would otherwise be given up
// whole at the first window that does not exist.
void CHANGEVIRTUALWINDOW(LPWINDOWPOS lpWin, INT nWidth, INT nHight)
{
    HDWP hWindowinfo;
    RECT rect;
    INT i;

    hWindowinfo = BeginDeferWindowPos(36);
    for (i = 0; i < 36; i++) {
        if (lpWin[i].hwnd == 0 || !IsWindow(lpWin[i].hwnd))
            continue;
        GetWindowRect(lpWin[i].hwnd, &rect);
        TRUEPOINTTOVIRTUAL(rect, &lpWin[i], nWidth, nHight);
        if (!IsWindow(lpWin[i].hwndInsertAfter))
            continue;
        hWindowinfo = DeferWindowPos(hWindowinfo, lpWin[i].hwndInsertAfter, HWND_TOP, lpWin[i].x, lpWin[i].y,
                                     lpWin[i].cx, lpWin[i].cy, SWP_NOACTIVATE | SWP_NOZORDER);
    }
    EndDeferWindowPos(hWindowinfo);
}

// Called when the main program is about to close: from now on the
// window-event hook stays silent, and if any tracked window lies off the
// screen, all of them are cascaded onto it so that none is left out of
// reach. Minimised windows are judged by their icons; a window that is
// gone does not count.
void CHECKSTATEWINDOW(LPWINDOWPOS lpWin, INT nScreenX, INT nScreenY)
{
    RECT rect;
    INT i;

    bEndFlag = 1;
    for (i = 0; i < 36; i++) {
        if (lpWin[i].hwnd == 0 || !IsWindow(lpWin[i].hwnd))
            continue;
        GetWindowRect(lpWin[i].hwnd, &rect);
        if (IsOffScreen(rect, nScreenX, nScreenY)) {
            SETCASCADEWINDOW(lpWin);
            return;
        }
    }
}

// The windows of a fresh census go diagonally from the screen's top-left
// corner, one caption height apart, front-most first; the cascade does not
// wrap. The last one placed is activated and so comes to the front. The
// table is not used: the census decides.
void SETCASCADEWINDOW(LPWINDOWPOS lpWin)
{
    HDWP hWindowinfo;
    HWND hSelectAp;
    POINT pt;
    INT nX;
    INT nY;
    INT i;

    ALLWINDOWENUM(hHookDll);
    nX = GetSystemMetrics(SM_CYCAPTION);
    nY = nX;
    pt.x = 0;
    pt.y = 0;
    hSelectAp = 0;
    hWindowinfo = BeginDeferWindowPos(36);
    for (i = 0; i < 36; i++) {
        if (hAllWindow[i] == 0)
            continue;
        hWindowinfo = DeferWindowPos(hWindowinfo, hAllWindow[i], HWND_TOP, pt.x, pt.y, 640, 320,
                                     SWP_NOACTIVATE | SWP_NOSIZE);
        pt.x += nX;
        pt.y += nY;
        hSelectAp = hAllWindow[i];
    }
    EndDeferWindowPos(hWindowinfo);
    if (hSelectAp)
        SetActiveWindow(hSelectAp);
}

// 100 map pixels stand for nWidth screen pixels, and the screen's top-left
// corner lies at map pixel 100. The products and differences are formed in
// 32 bits and divided with truncation toward zero. Every position is then
// nudged one pixel away from 100, so that no tile edge ever lies on the
// map's centre lines.
void TRUEPOINTTOVIRTUAL(RECT rect, LPWINDOWPOS lpwp, INT nWidth, INT nHight)
{
    lpwp->x = (INT)((LONG)rect.left * 100 / nWidth) + 100;
    lpwp->y = (INT)((LONG)rect.top * 100 / nHight) + 100;
    lpwp->cx = (INT)(((LONG)rect.right - (LONG)rect.left) * 100 / nWidth);
    lpwp->cy = (INT)(((LONG)rect.bottom - (LONG)rect.top) * 100 / nHight);
    if (lpwp->x >= 100)
        lpwp->x++;
    else
        lpwp->x--;
    if (lpwp->y >= 100)
        lpwp->y++;
    else
        lpwp->y--;
}

// The way back uses 100.5 map pixels per extent and origin 101. fValue is
// single precision on purpose: each division and product is rounded to a
// float once, and a wider working value would move some points by a pixel.
void VIRTUALTOTRUEPOINT(POINT point, LPWINDOWPOS lpWin, INT nWidth, INT nHight)
{
    INT nX;
    INT nY;
    float fValue;

    nX = point.x - 101;
    nY = point.y - 101;
    fValue = (float)nWidth / 100.5f;
    fValue = (float)nX * fValue;
    nX = (INT)(LONG)fValue;
    fValue = (float)nHight / 100.5f;
    fValue = (float)nY * fValue;
    nY = (INT)(LONG)fValue;
    lpWin->x = nX;
    lpWin->y = nY;
}

// WEP stands in the resident name table, every other export in the
// non-resident one. The main program binds by name; the ordinals stay as
// they are so that one bound by number finds the same routine.
static const EXPORTENTRY PanlibExports[] = {
    {2, "WEP", EXPORT_PROC(WEP)},
    {3, "SETMOUSEHOOK", EXPORT_PROC(SETMOUSEHOOK)},
    {4, "MOUSEPROC", EXPORT_PROC(MOUSEPROC)},
    {7, "SETCBTHOOK", EXPORT_PROC(SETCBTHOOK)},
    {8, "CBTPROC", EXPORT_PROC(CBTPROC)},
    {9, "FREEHOOK", EXPORT_PROC(FREEHOOK)},
    {10, "WNDENUMPROC", EXPORT_PROC(WNDENUMPROC)},
    {11, "GETALLWINDOWHWND", EXPORT_PROC(GETALLWINDOWHWND)},
    {12, "MOVEALLWINDOW", EXPORT_PROC(MOVEALLWINDOW)},
    {13, "TRUEPOINTTOVIRTUAL", EXPORT_PROC(TRUEPOINTTOVIRTUAL)},
    {14, "CHANGEVIRTUALWINDOW", EXPORT_PROC(CHANGEVIRTUALWINDOW)},
    {15, "VIRTUALTOTRUEPOINT", EXPORT_PROC(VIRTUALTOTRUEPOINT)},
    {16, "CHECKSTATEWINDOW", EXPORT_PROC(CHECKSTATEWINDOW)},
    {17, "SETCASCADEWINDOW", EXPORT_PROC(SETCASCADEWINDOW)},
    {18, "SETALLWINDOWPOS", EXPORT_PROC(SETALLWINDOWPOS)},
};

// SetWindowCenter comes from AUXLIB, which is therefore loaded first.
static const LPCSTR PanlibImports[] = {"AUXLIB", NULL};

WIN16EXPORT const MODULEDEF Win16Module = {
    "PANLIB",
    "KORVANE hook library, version 1.00",
    MODULE_LIBRARY,
    1024,
    PanlibImports,
    PanlibExports,
    EXPORT_COUNT(PanlibExports),
    NULL,
    LIBMAIN,
    &Win16Resources,
};
