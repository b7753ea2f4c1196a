// PANLIB: the hook library of KORVANE.
//
// The window census, the two system-wide hooks, the mapping between screen
// and map coordinates and the routines that place many windows at once. KORVANE includes this header and lists "PANLIB" among
// its imports; the loader binds the calls when it loads the program.
#pragma once

#include <win16.h>

// The notifications that the hooks post to the main window, found by its
// title "KORVANE". wParam is the window concerned (0 for WM_DESKCLICK, whose
// lParam carries the screen point of the click); lParam is otherwise 0.
#define WM_WINCREATE (WM_USER + 0x10)
#define WM_DESKCLICK (WM_USER + 0x20)
#define WM_WINDESTROY (WM_USER + 0x30)
#define WM_WINMOVESIZE (WM_USER + 0x40)
#define WM_WINACTIVATE (WM_USER + 0x50)
#define WM_ALLMOVED (WM_USER + 0x60)
#define WM_WINZOOMED (WM_USER + 0x70)
#define WM_WINMINIMIZE (WM_USER + 0x80)
#define WM_WINRESTORE (WM_USER + 0x90)

WIN16EXPORT INT LIBMAIN(HINSTANCE hInstance, WORD wDataSeg, WORD cbHeapSize, LPSTR lpszCmdLine);
WIN16EXPORT INT WEP(INT nParameter);

// The census: which top-level windows the system tracks, at most 36.
WIN16EXPORT BOOL WNDENUMPROC(HWND hWnd, LPARAM lParam);
WIN16EXPORT void GETALLWINDOWHWND(LPWINDOWPOS lpWin);

// Installing and removing the system-wide hooks, whose procedures are the
// exports of this library named by lpHookName.
WIN16EXPORT HHOOK SETMOUSEHOOK(HINSTANCE hInst, LPSTR lpHookName, INT nHook);
WIN16EXPORT HHOOK SETCBTHOOK(HINSTANCE hInst, LPSTR lpHookName, INT nHook);
WIN16EXPORT void FREEHOOK(HHOOK hHook);
WIN16EXPORT LRESULT MOUSEPROC(INT nCode, WPARAM wParam, LPARAM lParam);
WIN16EXPORT LRESULT CBTPROC(INT nCode, WPARAM wParam, LPARAM lParam);

// Screen rectangle to map tile, and map point to screen position; nWidth and
// nHight are the screen pixels that 100 map pixels stand for.
WIN16EXPORT void TRUEPOINTTOVIRTUAL(RECT rect, LPWINDOWPOS lpwp, INT nWidth, INT nHight);
WIN16EXPORT void VIRTUALTOTRUEPOINT(POINT point, LPWINDOWPOS lpWin, INT nWidth, INT nHight);

// Placing many windows at once. MOVEALLWINDOW takes 36 window handles and
// moves the visible, restored ones by (nX, nY); the others take the window
// table (36 records: window, tile, tile rectangle) and move its tiles, or,
// for SETCASCADEWINDOW, cascade the windows of a fresh census.
WIN16EXPORT void MOVEALLWINDOW(HWND FAR *phWnd, INT nX, INT nY);
WIN16EXPORT void SETALLWINDOWPOS(LPWINDOWPOS lpWin, INT nWidth, INT nHight);
WIN16EXPORT void CHANGEVIRTUALWINDOW(LPWINDOWPOS lpWin, INT nWidth, INT nHight);
// Silences the window-event hook for good and cascades every tracked window
// onto the screen when one of them lies off it.
WIN16EXPORT void CHECKSTATEWINDOW(LPWINDOWPOS lpWin, INT nScreenX, INT nScreenY);
WIN16EXPORT void SETCASCADEWINDOW(LPWINDOWPOS lpWin);
