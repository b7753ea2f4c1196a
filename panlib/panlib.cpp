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
// our own main window and a window titled "mode". The main window and "mode"
// are looked up afresh for each window, since either may come or go at any
// time. The census stops at the 36th window it keeps.
BOOL WNDENUMPROC(HWND hWnd, LPARAM lParam)
{
    ENUMER FAR *enumer = PTR_FROM_LPARAM(ENUMER FAR *, lParam);
    RECT rect;

    if (IsIconic(hWnd))
        return TRUE;
    if (!IsWindowVisible(hWnd))
        return TRUE;
    if (hWnd == hDesktop)
        return TRUE;
    if (hWnd == FindWindow(NULL, "KORVANE"))
        return TRUE;
    if (hWnd == FindWindow(NULL, "mode"))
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

LRESULT MOUSEPROC(INT nCode, WPARAM wParam, LPARAM lParam)
{
    return CallNextHookEx(hMouseHook, nCode, wParam, lParam);
}

LRESULT CBTPROC(INT nCode, WPARAM wParam, LPARAM lParam)
{
    return CallNextHookEx(hCBTHook, nCode, wParam, lParam);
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
    {13, "TRUEPOINTTOVIRTUAL", EXPORT_PROC(TRUEPOINTTOVIRTUAL)},
    {15, "VIRTUALTOTRUEPOINT", EXPORT_PROC(VIRTUALTOTRUEPOINT)},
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
