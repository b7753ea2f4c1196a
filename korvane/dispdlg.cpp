// KORVANE: the edge bar and its title preview.
//
// The edge bar is a small bordered popup with five buttons in a row: the
// first opens the main window from its icon, the four arrows scroll the view
// by one screen as the arrow keys on the map do. While the mouse rests on an
// arrow, the title preview under the bar names a window that the scroll
// would bring onto the screen. Both popups are made from the one dialog
// template DISPDIALOG and size themselves when they are made.

#include <win16.h>

#include "korvane.h"

HWND hTitleDispDlg = 0;
RECT rcDispButton[5];
INT nDispButton = 0;

#define TEXT_FORMAT (DT_SINGLELINE | DT_VCENTER | DT_CENTER)

// Both popups are made hidden; the main window shows the bar when the user
// asks for it. Without the bar or the preview the program goes on.
static HWND CreateDispWindow(HWND hOwner, HINSTANCE hInstance, FARPROC lpfnProc)
{
    FARPROC lpfnInstance;
    HWND hDlg;

    lpfnInstance = MakeProcInstance(lpfnProc, hInstance);
    hDlg = CreateDialog(hInstance, "DISPDIALOG", hOwner, (DLGPROC)lpfnInstance);
    if (hDlg == 0) {
        MessageBox(hOwner, "Can't Create Dialog", NULL, MB_OK);
        return 0;
    }
    ShowWindow(hDlg, SW_HIDE);
    UpdateWindow(hDlg);
    return hDlg;
}

HWND CreateDispDialog(HWND hOwner, HINSTANCE hInstance)
{
    return CreateDispWindow(hOwner, hInstance, (FARPROC)DISPPROC);
}

HWND CreateTitleDispDialog(HWND hOwner, HINSTANCE hInstance)
{
    return CreateDispWindow(hOwner, hInstance, (FARPROC)TITLEDISPPROC);
}

// The restore button is 40 pixels wide, the arrows are squares of the
// caption height; the bar goes to the screen's top left corner with the
// outer size of the five together.
static void InitDispDialog(HWND hDlg)
{
    INT c;

    c = GetSystemMetrics(SM_CYCAPTION);
    SetRect(&rcDispButton[0], 0, 0, 40, c);
    SetRect(&rcDispButton[1], 40, 0, c + 40, c);
    SetRect(&rcDispButton[2], c + 40, 0, 2 * c + 40, c);
    SetRect(&rcDispButton[3], 2 * c + 40, 0, 3 * c + 40, c);
    SetRect(&rcDispButton[4], 3 * c + 40, 0, 4 * c + 40, c);
    MoveWindow(hDlg, 0, 0, 4 * c + 40, c, TRUE);
}

// Each bitmap is stretched into its button.
void PaintDispDialog(HDC hdc)
{
    DRAWBITMAP(hdc, hDragBit, rcDispButton[0]);
    DRAWBITMAP(hdc, hUpArrowBit, rcDispButton[1]);
    DRAWBITMAP(hdc, hDownArrowBit, rcDispButton[2]);
    DRAWBITMAP(hdc, hLeftArrowBit, rcDispButton[3]);
    DRAWBITMAP(hdc, hRightArrowBit, rcDispButton[4]);
}

// Hidden, and moved to the screen's top left corner.
static void HideTitlePreview(void)
{
    SetWindowPos(hTitleDispDlg, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_HIDEWINDOW);
}

// The screen that a press of arrow button n would bring into view, in
// screen coordinates: the up arrow moves every window up, so the windows of
// the screen below come into view. The last column and row stop one short
// of the neighbouring screen.
static void PreviewTarget(INT n, LPRECT lprcTarget)
{
    INT W;
    INT H;

    W = nScreenX;
    H = nScreenY;
    switch (n) {
    case 2:
        SetRect(lprcTarget, 0, H, W - 1, 2 * H - 1);
        break;
    case 3:
        SetRect(lprcTarget, 0, -H, W - 1, -1);
        break;
    case 4:
        SetRect(lprcTarget, W, 0, 2 * W - 1, H - 1);
        break;
    default:
        SetRect(lprcTarget, -W, 0, -1, H - 1);
        break;
    }
}

// The first tracked window in table order that reaches into the target and
// does not reach into the current screen is named in the preview, which
// appears 6 pixels under the bar and roughly centred under the pointer. A
// maximised window loses its frame first, which lies outside its screen.
static void PreviewWindow(INT n, INT x)
{
    RECT rcTarget;
    RECT rcScreen;
    RECT rcWindow;
    RECT rcMeet;
    RECT rcBar;
    HWND hwnd;
    INT i;

    PreviewTarget(n, &rcTarget);
    SetRect(&rcScreen, 0, 0, nScreenX, nScreenY);
    for (i = 0; i < 36; i++) {
        hwnd = WinTable[i].hwnd;
        if (hwnd == 0)
            continue;
        GetWindowRect(hwnd, &rcWindow);
        if (IsZoomed(hwnd))
            InflateRect(&rcWindow, -4, -4);
        if (!IntersectRect(&rcMeet, &rcWindow, &rcTarget))
            continue;
        if (IntersectRect(&rcMeet, &rcWindow, &rcScreen))
            continue;
        GetWindowText(hwnd, szTitleName, 40);
        GetWindowRect(hDispDlg, &rcBar);
        SetWindowPos(hTitleDispDlg, HWND_TOP, (INT)(rcBar.left + x - 100), (INT)(rcBar.bottom + 6), 0, 0,
                     SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        InvalidateRect(hTitleDispDlg, NULL, TRUE);
        return;
    }
    HideTitlePreview();
    szTitleName[0] = 0;
}

// The preview changes only when the mouse goes from one button to another.
static void DispMouseMove(LPARAM lParam)
{
    POINT point;
    INT n;

    point.x = (INT)LOWORD(lParam);
    point.y = (INT)HIWORD(lParam);
    n = CLICKJUDGE(point, rcDispButton, 5);
    if (n == nDispButton)
        return;
    nDispButton = n;
    if (n == 1) {
        HideTitlePreview();
        szTitleName[0] = 0;
        return;
    }
    PreviewWindow(n, point.x);
}

// A click restores the main window or scrolls the view. With drag mode ON
// the bar then hides itself; with it OFF the bar stays, at its home.
static void DispButtonUp(LPARAM lParam)
{
    POINT point;

    point.x = (INT)LOWORD(lParam);
    point.y = (INT)HIWORD(lParam);
    switch (CLICKJUDGE(point, rcDispButton, 5)) {
    case 1:
        if (IsIconic(hMainWnd))
            PostMessage(hMainWnd, WM_SYSCOMMAND, SC_RESTORE, 0);
        break;
    case 2:
        ScrollScreen(hMainWnd, VK_UP);
        break;
    case 3:
        ScrollScreen(hMainWnd, VK_DOWN);
        break;
    case 4:
        ScrollScreen(hMainWnd, VK_LEFT);
        break;
    case 5:
        ScrollScreen(hMainWnd, VK_RIGHT);
        break;
    }
    HideTitlePreview();
    // A main window that a maximised window had hidden comes back before
    // the bar hides, so that it takes the activation from the bar. Were it
    // still hidden, the next window would be activated instead, and when
    // the scroll has just put that window off the screen, the window-event
    // hook would scroll the view straight back to it.
    if (!IsWindowVisible(hMainWnd))
        SetWindowPos(hMainWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
    if (bDragMode == 0)
        SetWindowPos(hDispDlg, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    else
        SetWindowPos(hDispDlg, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_HIDEWINDOW);
}

BOOL DISPPROC(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    PAINTSTRUCT ps;
    HDC hdc;

    switch (msg) {
    case WM_INITDIALOG:
        InitDispDialog(hDlg);
        return FALSE;

    case WM_PAINT:
        hdc = BeginPaint(hDlg, &ps);
        PaintDispDialog(hdc);
        EndPaint(hDlg, &ps);
        return TRUE;

    case WM_MOUSEMOVE:
        DispMouseMove(lParam);
        return TRUE;

    case WM_LBUTTONUP:
        DispButtonUp(lParam);
        return TRUE;

    case WM_RBUTTONDOWN:
        // A right press always puts the bar away; the preview stays.
        SetWindowPos(hDispDlg, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_HIDEWINDOW);
        return TRUE;
    }
    return FALSE;
}

// The preview is 220 by 20 pixels; its text is the shared window name.
// The text rectangle is 12 pixels high and the small font's cell 16, so
// the text is clipped by the preview's client area only: clipped to the
// rectangle, accents and descenders were cut off and "y" read as "v".
BOOL TITLEDISPPROC(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    PAINTSTRUCT ps;
    HDC hdc;
    HFONT hOldFont;
    RECT rect;

    switch (msg) {
    case WM_INITDIALOG:
        SetWindowPos(hDlg, HWND_TOP, 0, 0, 220, 20, SWP_NOMOVE);
        return FALSE;

    case WM_PAINT:
        hdc = BeginPaint(hDlg, &ps);
        hOldFont = (HFONT)SelectObject(hdc, hSmallFont);
        SetRect(&rect, 0, 4, 220, 16);
        DrawText(hdc, szTitleName, -1, &rect, TEXT_FORMAT | DT_NOCLIP);
        SelectObject(hdc, hOldFont);
        EndPaint(hDlg, &ps);
        return TRUE;
    }
    return FALSE;
}
