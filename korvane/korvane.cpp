// KORVANE: start-up, the main window and the orderly end.
//
// WinMain lets only one copy run, registers the main window's class, creates
// the main window, shows it as an icon and only then installs the two system
// hooks of PANLIB, so that no notification can reach a half-built window.
// Everything else happens in WNDPROC, one message at a time.

#include <win16.h>
#include <win16/resources.h>

#include "korvane.h"

HWND hMainWnd = 0;
HINSTANCE hInst = 0;
HWND hDispDlg = 0;
HPEN hBlackPen = 0;
HBRUSH hGrayBrush = 0;
HHOOK hhkMouse = 0;
HHOOK hhkCBT = 0;
INT bDragMode = 1;
INT bIconicMap = 1;
INT nScreenX = 0;
INT nScreenY = 0;
INT nScreenSize = 0;
INT nVirtualWidth = 0;
INT nVirtualHeight = 0;
INT nClientTop = 0;
INT nReplaceCheck = 0;
WINDOWPOS WinTable[36];

static const char szMainClass[] = "KORVANE";

// The main window paints its own icon, so the class has none.
BOOL RegisterMainClass(HINSTANCE hInstance)
{
    WNDCLASS wc;

    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = WNDPROC;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = hInstance;
    wc.hIcon = 0;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(LTGRAY_BRUSH);
    wc.lpszMenuName = "MAINMENU";
    wc.lpszClassName = szMainClass;
    return RegisterClass(&wc);
}

// The virtual desktop is square in pixels: both extents come from the
// screen width.
void SetVirtualSize(INT nFactor, INT nWidth, INT FAR *lpnFirst, INT FAR *lpnSecond)
{
    *lpnFirst = (INT)(nFactor * nWidth);
    *lpnSecond = (INT)(nFactor * nWidth);
}

// The second half of WM_CREATE: the screen, the map's scale, the menu's
// drag-mode mark, and the first census of the windows we track with a tile
// for each, made from the last entry to the first.
void InitMainWindow(HWND hwnd)
{
    RECT rect;
    INT n;

    nScreenX = GetSystemMetrics(SM_CXSCREEN);
    nScreenY = GetSystemMetrics(SM_CYSCREEN);
    hBlackPen = (HPEN)GetStockObject(BLACK_PEN);
    hGrayBrush = (HBRUSH)GetStockObject(GRAY_BRUSH);
    nScreenSize = 2;
    SetVirtualSize(nScreenSize, nScreenX, &nVirtualWidth, &nVirtualHeight);
    hTitleWnd = CreateTitleWindow(hwnd, hInst);
    // Without its fonts the panel has destroyed us, and nothing more is made.
    if (!IsWindow(hwnd))
        return;
    hDispDlg = CreateDispDialog(hwnd, hInst);
    // The preview belongs to the bar, and goes with it.
    hTitleDispDlg = CreateTitleDispDialog(hDispDlg, hInst);
    CheckMenuItem(GetMenu(hwnd), IDM_DRAGON, MF_CHECKED);
    GETALLWINDOWHWND(WinTable);
    for (n = 35; n >= 0; n--) {
        if (WinTable[n].hwnd == 0)
            continue;
        GetWindowRect(WinTable[n].hwnd, &rect);
        TRUEPOINTTOVIRTUAL(rect, &WinTable[n], nVirtualWidth, nVirtualHeight);
        WinTable[n].hwndInsertAfter = CreateTile(hwnd, hInst, (INT)(n + 1), WinTable[n]);
    }
    SetWindowPos(hTitleWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
}

// The keys 2, 3 and 4 act as the size buttons, but only for a new factor;
// every character is ours.
static void SelectSizeKey(WPARAM wChar)
{
    INT nFactor;

    switch (wChar) {
    case '2':
        nFactor = 2;
        break;
    case '3':
        nFactor = 3;
        break;
    case '4':
        nFactor = 4;
        break;
    default:
        return;
    }
    if (nFactor != nScreenSize)
        TitleButtonAction(hTitleWnd, nFactor - 1, &nScreenSize);
}

// Both painters draw everything; the device context clips to what needs it.
static void PaintMainWindow(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc;

    hdc = BeginPaint(hwnd, &ps);
    if (bIconicMap)
        DrawIconMap(hwnd, hdc, hBlackPen);
    else
        DrawMap(hdc, hBlackPen);
    EndPaint(hwnd, &ps);
}

LRESULT WNDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        LoadApColor();
        InitMainWindow(hwnd);
        return 0;

    case WM_DESTROY:
        // The window-event hook is freed without a test: freeing a handle
        // that was never installed changes nothing.
        if (hhkMouse)
            FREEHOOK(hhkMouse);
        FREEHOOK(hhkCBT);
        // A window destroyed while it was being made tracks nothing yet:
        // the profile keeps what the last full run saved.
        if (hMainWnd)
            SaveApColor();
        PostQuitMessage(0);
        return 0;

    case WM_SIZE:
        // With drag mode OFF the edge bar stands in for the map while we
        // are an icon, topmost, where it last stood.
        if (wParam == SIZE_MINIMIZED && bDragMode == 0)
            SetWindowPos(hDispDlg, HWND_TOPMOST, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE);
        return 0;

    case WM_PAINT:
        PaintMainWindow(hwnd);
        return 0;

    case WM_QUERYENDSESSION:
        CHECKSTATEWINDOW(WinTable, nScreenX, nScreenY);
        SaveApColor();
        break;

    case WM_CHAR:
        SelectSizeKey(wParam);
        return 0;

    case WM_QUERYOPEN:
        // The icon opens: the next paint draws the full map.
        bIconicMap = 0;
        break;

    case WM_SYSCOMMAND:
        // The flag changes before we become an icon, so that the icon's
        // first paint already draws the icon form.
        if (wParam == SC_MINIMIZE) {
            bIconicMap = 1;
            ShowWindow(hwnd, SW_SHOWMINIMIZED);
            return 0;
        }
        // Windows left on other screens come back before we go.
        if (wParam == SC_CLOSE)
            CHECKSTATEWINDOW(WinTable, nScreenX, nScreenY);
        break;

    case WM_KEYUP:
        // Every key release gives us back the activation, arrow or not.
        ScrollScreen(hwnd, wParam);
        SetActiveWindow(hwnd);
        return 0;

    case WM_COMMAND:
        DoMenuCommand(hwnd, wParam, lParam);
        return 0;

    case WM_RBUTTONDOWN:
        MapDragStart(lParam);
        return 0;

    case WM_MOUSEMOVE:
        MapDragMove(hwnd, wParam, lParam);
        return 0;

    case WM_RBUTTONUP:
        MapDragEnd(lParam);
        return 0;

    case WM_WINCREATE:
    case WM_DESKCLICK:
    case WM_WINDESTROY:
    case WM_WINMOVESIZE:
    case WM_WINACTIVATE:
    case WM_ALLMOVED:
    case WM_WINZOOMED:
    case WM_WINMINIMIZE:
    case WM_WINRESTORE:
        return DoNotification(hwnd, msg, wParam, lParam);
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// A second copy ends at once, without a word and without waking the first.
// A main window that could not be made, or that was destroyed while it was
// being made, ends the program before any hook is installed.
INT WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, INT nCmdShow)
{
    MSG msg;

    if (FindWindow(NULL, "KORVANE"))
        return 0;
    hInst = hInstance;
    if (!hPrevInstance) {
        if (!RegisterMainClass(hInstance))
            return 0;
        if (!RegisterTileClass(hInstance))
            return 0;
    }
    nClientTop = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU);
    hMainWnd = CreateWindow(szMainClass, "KorVane", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                            0, 24, 201, nClientTop + 74 + 201, 0, 0, hInstance, NULL);
    if (hMainWnd == 0 || !IsWindow(hMainWnd))
        return 0;
    ShowWindow(hMainWnd, SW_SHOWMINIMIZED);
    UpdateWindow(hMainWnd);
    if (hhkMouse == 0)
        hhkMouse = SETMOUSEHOOK(hInst, (LPSTR)"MouseProc", WH_MOUSE);
    if (hhkCBT == 0)
        hhkCBT = SETCBTHOOK(hInst, (LPSTR)"CBTProc", WH_CBT);

    while (GetMessage(&msg, 0, 0, 0)) {
        if (hDispDlg && IsDialogMessage(hDispDlg, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (INT)msg.wParam;
}

// Every procedure that the platform calls back is exported by its
// upper-case name.
static const EXPORTENTRY KorvaneExports[] = {
    {1, "WNDPROC", EXPORT_PROC(WNDPROC)},
    {2, "VIRTUALPROC", EXPORT_PROC(VIRTUALPROC)},
    {3, "WNDCHILDPROC", EXPORT_PROC(WNDCHILDPROC)},
    {4, "DISPPROC", EXPORT_PROC(DISPPROC)},
    {5, "TITLEDISPPROC", EXPORT_PROC(TITLEDISPPROC)},
    {6, "ABOUTPROC", EXPORT_PROC(ABOUTPROC)},
};

static const LPCSTR KorvaneImports[] = {"PANLIB", "AUXLIB", NULL};

WIN16EXPORT const MODULEDEF Win16Module = {
    "KORVANE",
    "KORVANE virtual screen utility, version 1.15",
    MODULE_PROGRAM,
    0,
    KorvaneImports,
    KorvaneExports,
    EXPORT_COUNT(KorvaneExports),
    WinMain,
    NULL,
    &Win16Resources,
};
