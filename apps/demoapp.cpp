// DEMOAPP: an ordinary program of the simulated desktop. Each instance owns
// one overlapped top-level window whose title and outer rectangle come from
// its command line, paints its client area white (or in the colour its
// Colour command chose, kept in the window's extra long) with the title in
// the middle, and carries out the host's DEMOAPP_WM_ACTION requests on itself
// through the platform API, as any program would. Nothing lives in module
// globals but constants, so any number of instances can run at once.
#include <win16.h>

#include "demoapp_command_line.h"
#include "demoapp_menu.h"
#include "demoapp_protocol.h"

static const char szClassName[] = "DEMOAPP";

/* The window's extra long holds a chosen colour with this bit set; 0 means
 * none was chosen and the window stays white. */
#define DEMO_COLOUR_CHOSEN 0x01000000L

static COLORREF DemoWindowColour(HWND hwnd) {
    LONG lColour = GetWindowLong(hwnd, 0);
    return (lColour & DEMO_COLOUR_CHOSEN) ? (COLORREF)(lColour & 0x00FFFFFFL) : RGB(255, 255, 255);
}

// Paints the client area white (or in its chosen colour) and writes the
// window's title in its middle. White comes from the stock brush, so that
// an uncoloured window makes and frees no brush each time it paints.
static void PaintDemoWindow(HWND hwnd) {
    PAINTSTRUCT ps;
    RECT rcClient;
    char szTitle[DEMOAPP_MAX_TITLE + 1];
    HDC hdc = BeginPaint(hwnd, &ps);
    GetClientRect(hwnd, &rcClient);
    if (GetWindowLong(hwnd, 0) & DEMO_COLOUR_CHOSEN) {
        HBRUSH hbr = CreateSolidBrush(DemoWindowColour(hwnd));
        FillRect(hdc, &rcClient, hbr);
        DeleteObject(hbr);
    } else {
        FillRect(hdc, &rcClient, (HBRUSH)GetStockObject(WHITE_BRUSH));
    }
    GetWindowText(hwnd, szTitle, sizeof(szTitle));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(0, 0, 0));
    DrawText(hdc, szTitle, -1, &rcClient, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    EndPaint(hwnd, &ps);
}

// Takes the new title from the global block the host filled, then frees it.
static void RetitleDemoWindow(HWND hwnd, HGLOBAL hText) {
    LPSTR lpszText = (LPSTR)GlobalLock(hText);
    if (lpszText != NULL) {
        SetWindowText(hwnd, lpszText);
        GlobalUnlock(hText);
        InvalidateRect(hwnd, NULL, TRUE);
    }
    GlobalFree(hText);
}

// Carries out one of the host's requests (see demoapp_protocol.h).
static void DoDemoAction(HWND hwnd, WPARAM wAction, LPARAM lParam) {
    INT nFirst = (INT)LOWORD(lParam);
    INT nSecond = (INT)HIWORD(lParam);
    switch (wAction) {
        case DEMOAPP_ACTION_ACTIVATE: SetActiveWindow(hwnd); break;
        case DEMOAPP_ACTION_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
        case DEMOAPP_ACTION_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); break;
        case DEMOAPP_ACTION_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
        case DEMOAPP_ACTION_SHOW: ShowWindow(hwnd, SW_SHOW); break;
        case DEMOAPP_ACTION_HIDE: ShowWindow(hwnd, SW_HIDE); break;
        case DEMOAPP_ACTION_MOVE: SetWindowPos(hwnd, HWND_TOP, nFirst, nSecond, 0, 0, SWP_NOSIZE | SWP_NOZORDER); break;
        case DEMOAPP_ACTION_SIZE: SetWindowPos(hwnd, HWND_TOP, 0, 0, nFirst, nSecond, SWP_NOMOVE | SWP_NOZORDER); break;
        case DEMOAPP_ACTION_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0L); break;
        case DEMOAPP_ACTION_DESTROY: DestroyWindow(hwnd); break;
        case DEMOAPP_ACTION_TITLE: RetitleDemoWindow(hwnd, (HGLOBAL)LOWORD(lParam)); break;
        default: break;
    }
}

WIN16EXPORT BOOL DemoAboutProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_COMMAND:
            if (wParam == IDOK || wParam == IDCANCEL) EndDialog(hDlg, (INT)wParam);
            return TRUE;
        default:
            return FALSE;
    }
}

// Lets the user pick the window's colour, starting from the current one.
static void ChooseDemoColour(HWND hwnd) {
    COLORREF rgbCustom[16];
    CHOOSECOLOR cc;
    int i;
    for (i = 0; i < 16; i++) rgbCustom[i] = RGB(255, 255, 255);
    cc.lStructSize = sizeof(cc);
    cc.hwndOwner = hwnd;
    cc.hInstance = 0;
    cc.rgbResult = DemoWindowColour(hwnd);
    cc.lpCustColors = rgbCustom;
    cc.Flags = CC_RGBINIT;
    cc.lCustData = 0;
    cc.lpfnHook = NULL;
    cc.lpTemplateName = NULL;
    if (ChooseColor(&cc)) {
        SetWindowLong(hwnd, 0, (LONG)cc.rgbResult | DEMO_COLOUR_CHOSEN);
        InvalidateRect(hwnd, NULL, TRUE);
    }
}

// Carries out a command of the window's menu.
static void DoDemoCommand(HWND hwnd, WPARAM wCommand) {
    switch (wCommand) {
        case IDM_ABOUT:
            DialogBox((HINSTANCE)GetWindowWord(hwnd, GWW_HINSTANCE), "DEMOABOUT", hwnd, DemoAboutProc);
            break;
        case IDM_COLOUR: ChooseDemoColour(hwnd); break;
        case IDM_EXIT: SendMessage(hwnd, WM_CLOSE, 0, 0L); break;
        default: break;
    }
}

WIN16EXPORT LRESULT DemoAppWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_ERASEBKGND:
            // WM_PAINT fills the whole client area, so erasing it first
            // would only write every pixel twice. The class keeps its white
            // brush for anyone who erases the window otherwise.
            return 1;
        case WM_PAINT:
            PaintDemoWindow(hwnd);
            return 0;
        case WM_COMMAND:
            DoDemoCommand(hwnd, wParam);
            return 0;
        case DEMOAPP_WM_ACTION:
            DoDemoAction(hwnd, wParam, lParam);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

static BOOL RegisterDemoClass(HINSTANCE hInstance) {
    WNDCLASS wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = DemoAppWndProc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = sizeof(LONG);
    wc.hInstance = hInstance;
    wc.hIcon = LoadIcon(0, IDI_APPLICATION);
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszMenuName = "DEMOMENU";
    wc.lpszClassName = szClassName;
    return RegisterClass(&wc) != 0;
}

static INT DemoAppWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdLine, INT nCmdShow) {
    DEMOAPPARGS args;
    MSG msg;
    HWND hwnd;
    if (!hPrevInstance && !RegisterDemoClass(hInstance)) return 1;
    ParseDemoCommandLine(lpszCmdLine, &args);
    hwnd = CreateWindow(szClassName, args.szTitle, WS_OVERLAPPEDWINDOW, (INT)args.x, (INT)args.y, (INT)args.cx,
                        (INT)args.cy, 0, 0, hInstance, NULL);
    if (!hwnd) return 1;
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (INT)msg.wParam;
}

static const LPCSTR aszImports[] = {NULL};

static const EXPORTENTRY aExports[] = {
    {1, "DEMOAPPWNDPROC", EXPORT_PROC(DemoAppWndProc)},
};

WIN16EXPORT const MODULEDEF Win16Module = {
    "DEMOAPP",
    "Demo application for the simulated desktop",
    MODULE_PROGRAM,
    0,
    aszImports,
    aExports,
    EXPORT_COUNT(aExports),
    DemoAppWinMain,
    NULL,
    &Win16Resources,
};
