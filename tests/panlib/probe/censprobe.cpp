// CENSUS: a test program that imports PANLIB and AUXLIB, as KORVANE does,
// and reports what their routines give on the running desktop.
//
// It takes a census into a table whose other fields carry markers, centres
// the front-most tracked window from two origins, installs and removes
// hooks, and then shows one window titled with the report, which the test
// reads from the state dump. The report is a line of words:
//   census H0 ... H35 kept K center X1 Y1 X2 Y2 hooks M B C
// where K counts the records whose other fields kept their markers, and
// M, B, C tell whether the hooks by "MouseProc", by a name that is not
// exported, and by "CBTProc" were installed (1) or not (0).

#include <win16.h>

#include "auxlib.h"
#include "panlib.h"

static char szReport[1024];
static WINDOWPOS Table[36];

static void Append(LPCSTR lpszFormat, INT nValue)
{
    wsprintf(szReport + lstrlen(szReport), lpszFormat, nValue);
}

static void ReportCensus(void)
{
    INT i;
    INT nKept = 0;

    for (i = 0; i < 36; i++) {
        Table[i].hwnd = 0xBEEF;
        Table[i].hwndInsertAfter = (HWND)(i + 1);
        Table[i].x = 1000 + i;
        Table[i].y = 2000 + i;
        Table[i].cx = 3000 + i;
        Table[i].cy = 4000 + i;
        Table[i].flags = 5000 + i;
    }
    GETALLWINDOWHWND(Table);
    lstrcpy(szReport, "census");
    for (i = 0; i < 36; i++) {
        Append(" %u", (INT)Table[i].hwnd);
        if (Table[i].hwndInsertAfter == (HWND)(i + 1) && Table[i].x == 1000 + i && Table[i].y == 2000 + i &&
            Table[i].cx == 3000 + i && Table[i].cy == 4000 + i && Table[i].flags == (UINT)(5000 + i))
            nKept++;
    }
    Append(" kept %d", nKept);
}

static void ReportCenter(void)
{
    POINT pt;

    pt.x = 0;
    pt.y = 0;
    SETWINDOWCENTER(Table[0].hwnd, &pt);
    Append(" center %d", pt.x);
    Append(" %d", pt.y);
    pt.x = 1280;
    pt.y = 0;
    SETWINDOWCENTER(Table[0].hwnd, &pt);
    Append(" %d", pt.x);
    Append(" %d", pt.y);
}

// The mouse hook is removed again, so the dump shows only the window-event
// hook installed.
static void ReportHooks(HINSTANCE hInstance)
{
    HHOOK hMouse;
    HHOOK hMissing;
    HHOOK hCBT;

    hMouse = SETMOUSEHOOK(hInstance, (LPSTR) "MouseProc", WH_MOUSE);
    hMissing = SETMOUSEHOOK(hInstance, (LPSTR) "NoSuchProc", WH_MOUSE);
    hCBT = SETCBTHOOK(hInstance, (LPSTR) "CBTProc", WH_CBT);
    FREEHOOK(hMouse);
    Append(" hooks %d", hMouse != 0);
    Append(" %d", hMissing != 0);
    Append(" %d", hCBT != 0);
}

static LRESULT ProbeProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hWnd, msg, wParam, lParam);
}

static INT ProbeMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, INT nCmdShow)
{
    WNDCLASS wc = {};
    MSG msg;

    ReportCensus();
    ReportCenter();
    ReportHooks(hInstance);

    wc.lpfnWndProc = ProbeProc;
    wc.hInstance = hInstance;
    wc.lpszClassName = "CENSUS";
    RegisterClass(&wc);
    CreateWindow("CENSUS", szReport, WS_OVERLAPPED, 0, 400, 100, 30, 0, 0, hInstance, NULL);
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return 0;
}

static const LPCSTR ProbeImports[] = {"AUXLIB", "PANLIB", NULL};
static const EXPORTENTRY ProbeExports[] = {{1, "PROBEPROC", EXPORT_PROC(ProbeProc)}};

WIN16EXPORT const MODULEDEF Win16Module = {
    "CENSUS",     "Reports what the census, centring and hook routines give",
    MODULE_PROGRAM,  0,
    ProbeImports,    ProbeExports,
    EXPORT_COUNT(ProbeExports),
    ProbeMain,       NULL,
    NULL,
};
