// KORVANE: the map tiles.
//
// Each tracked window has a tile, a bordered child window of the main window
// of class VIRTUAL, filled with a colour of its own. Its control ID is the
// index of its window table entry plus 1, so WinTable[ID - 1] holds the
// application window and the tile itself. Through the tile the user works
// on the window: the mouse over it shows the window's name, a click raises
// the window, a drag moves it, a double click brings it here, and the right
// button chooses the tile's colour.

#include <win16.h>

#include "korvane.h"

INT bTileDrag = 0;              // 1 from a left press on a tile until that drag's end is handled
RECT TileStartRect;             // the dragged tile's relX and relY at the press

BOOL RegisterTileClass(HINSTANCE hInstance)
{
    WNDCLASS wc;

    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = VIRTUALPROC;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 8;
    wc.hInstance = hInstance;
    wc.hIcon = 0;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszMenuName = "";
    wc.lpszClassName = "VIRTUAL";
    return RegisterClass(&wc);
}

// The tile's WM_CREATE already looks its entry up by nID, so the caller
// stores the application window in the entry before.
HWND CreateTile(HWND hWndParent, HINSTANCE hInstance, INT nID, WINDOWPOS wp)
{
    HWND hTile;

    hTile = CreateWindow("VIRTUAL", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER, wp.x, wp.y, wp.cx,
                         wp.cy, hWndParent, (HMENU)nID, hInstance, NULL);
    if (hTile) {
        SetWindowPos(hTile, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
        UpdateWindow(hTile);
    }
    return hTile;
}

// The window table entry of a tile; 0 for a window whose ID is no entry's.
static LPWINDOWPOS TileEntry(HWND hwnd)
{
    INT nID;

    nID = (INT)GetWindowWord(hwnd, GWW_ID);
    if (nID < 1 || nID > 36)
        return 0;
    return &WinTable[nID - 1];
}

// The first profile record with this title, as the profile keeps titles,
// gives the colour; titles that the profile does not know get white tiles.
static void CreateTileBrush(HWND hwnd, LPWINDOWPOS lpEntry)
{
    char szTitle[40];
    COLORREF crColor;
    HBRUSH hBrush;

    szTitle[0] = 0;
    GetWindowText(lpEntry->hwnd, szTitle, 40);
    crColor = FindApColor(szTitle);
    hBrush = CreateSolidBrush(crColor);
    SetWindowLong(hwnd, GWL_TILECOLOR, (LONG)crColor);
    SetWindowWord(hwnd, GWW_TILEBRUSH, hBrush);
}

static void PaintTile(HWND hwnd)
{
    PAINTSTRUCT ps;
    RECT rect;
    HDC hdc;

    hdc = BeginPaint(hwnd, &ps);
    GetClientRect(hwnd, &rect);
    FillRect(hdc, &rect, (HBRUSH)GetWindowWord(hwnd, GWW_TILEBRUSH));
    EndPaint(hwnd, &ps);
}

// relX and relY: the tile's position measured from the main window's
// window rectangle, less the caption and menu bar.
static void TileRelative(HWND hwnd, LPPOINT lpPoint)
{
    RECT r;
    RECT m;

    GetWindowRect(hwnd, &r);
    GetWindowRect(hMainWnd, &m);
    lpPoint->x = (INT)(r.left - m.left);
    lpPoint->y = (INT)(r.top - m.top - nClientTop);
}

// The press starts the platform's move loop, which lets the user drag the
// tile's outline inside the main window and drops the tile where the
// button comes up.
static void StartTileDrag(HWND hwnd)
{
    RECT m;

    bTileDrag = 1;
    GetWindowRect(hwnd, &TileStartRect);
    GetWindowRect(hMainWnd, &m);
    TileStartRect.left -= m.left;
    TileStartRect.top -= (INT)(m.top + nClientTop);
    PostMessage(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
}

// The move loop holds the mouse while it runs, so the first mouse event
// over the tile after it is the end of the drag. A tile that did not move
// was clicked: its window comes up behind the main window without being
// activated. A tile dropped below the map goes back; one dropped on the map
// moves its window to the matching place, just below the main window.
static void EndTileDrag(HWND hwnd, LPWINDOWPOS lpEntry)
{
    POINT pt;

    bTileDrag = 0;
    TileRelative(hwnd, &pt);
    if (pt.x == TileStartRect.left && pt.y == TileStartRect.top) {
        SetWindowPos(lpEntry->hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
        SetWindowPos(hMainWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
        if (IsIconic(hMainWnd))
            InvalidateRect(hMainWnd, NULL, TRUE);
    } else if (pt.y > 201) {
        SetWindowPos(hwnd, HWND_TOP, TileStartRect.left - 1, TileStartRect.top - 1, 0, 0, SWP_NOSIZE);
    } else {
        VIRTUALTOTRUEPOINT(pt, lpEntry, nVirtualWidth, nVirtualHeight);
        SetWindowPos(lpEntry->hwnd, hMainWnd, lpEntry->x, lpEntry->y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    }
    SetWindowPos(hTitleWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
}

// Empty titles and titles that begin with a space leave the name as it is.
static void ShowTileName(LPWINDOWPOS lpEntry)
{
    char szTitle[40];
    RECT r;

    szTitle[0] = 0;
    GetWindowText(lpEntry->hwnd, szTitle, 40);
    if (szTitle[0] == 0 || szTitle[0] == ' ')
        return;
    if (lstrcmp(szTitle, szTitleName) == 0)
        return;
    lstrcpy(szTitleName, szTitle);
    SetRect(&r, 6, 46, 195, 66);
    if (hTitleWnd)
        InvalidateRect(hTitleWnd, &r, TRUE);
}

// In Replace mode the topmost window lying on the current screen first
// goes to the screen the double-clicked window comes from. Then that window
// comes here: maximised ones to (-4, -4), the others centred.
static void BringTileWindowHere(HWND hwnd, LPWINDOWPOS lpEntry)
{
    WINDOWPOS Census[36];
    HWND hTarget;
    RECT rect;
    POINT p;
    INT i;
    INT k;

    hTarget = lpEntry->hwnd;
    bTileDrag = 0;
    // The sweep removes the tile of a window that is gone.
    if (!IsWindow(hTarget))
        return;
    if (nReplaceCheck == MF_CHECKED) {
        GETALLWINDOWHWND(Census);
        for (i = 0; i < 36; i++) {
            if (Census[i].hwnd == 0)
                continue;
            if (!ReplaceWindow(hTarget, Census[i].hwnd))
                continue;
            for (k = 0; k < 36; k++) {
                if (WinTable[k].hwnd == Census[i].hwnd) {
                    GetWindowRect(WinTable[k].hwnd, &rect);
                    TRUEPOINTTOVIRTUAL(rect, &WinTable[k], nVirtualWidth, nVirtualHeight);
                    SetWindowPos(WinTable[k].hwndInsertAfter, HWND_TOP, WinTable[k].x, WinTable[k].y, 0, 0,
                                 SWP_NOSIZE);
                    break;
                }
            }
            break;
        }
    }
    p.x = 0;
    p.y = 0;
    if (IsZoomed(hTarget)) {
        p.x = -4;
        p.y = -4;
    } else {
        SETWINDOWCENTER(hTarget, &p);
    }
    SetWindowPos(hTarget, HWND_TOP, p.x, p.y, 0, 0, SWP_NOSIZE);
    GetWindowRect(hTarget, &rect);
    TRUEPOINTTOVIRTUAL(rect, lpEntry, nVirtualWidth, nVirtualHeight);
    SetWindowPos(hwnd, HWND_TOP, lpEntry->x, lpEntry->y, 0, 0, SWP_NOSIZE);
}

// The origin of the screen-sized cell of the virtual desktop that holds
// nEdge. An edge of exactly 0, or of a negative multiple of the screen,
// yields the cell one screen further back. Every step is a 16-bit value,
// the negated edge too.
static INT CellOrigin(INT nEdge, INT nScreen)
{
    INT nBack;

    if (nEdge > 0)
        return (INT)((nEdge / nScreen) * nScreen);
    nBack = (INT)-nEdge;
    return (INT)-(INT)((nBack / nScreen + 1) * nScreen);
}

// hOther goes, centred and at its size, to the cell of hTarget, provided
// that it lies on the current screen (give or take a maximised frame).
BOOL ReplaceWindow(HWND hTarget, HWND hOther)
{
    RECT o;
    RECT t;
    POINT p;

    if (hOther == hTarget)
        return 0;
    GetWindowRect(hOther, &o);
    if (!(o.left >= -4 && o.right <= nScreenX + 4 && o.top >= -4 && o.bottom <= nScreenY + 4))
        return 0;
    GetWindowRect(hTarget, &t);
    p.x = CellOrigin(t.left, nScreenX);
    p.y = CellOrigin(t.top, nScreenY);
    if (IsZoomed(hTarget)) {
        p.x += nScreenX;
        p.y += nScreenY;
    }
    SETWINDOWCENTER(hOther, &p);
    MoveWindow(hOther, p.x, p.y, (INT)(o.right - o.left), (INT)(o.bottom - o.top), TRUE);
    return 1;
}

// The custom colours always show the current colour first and white in
// the others; a cancelled dialog changes nothing. Other programs run while
// the dialog is open, so the tile's window may close and the sweep destroy
// the tile meanwhile: a brush made for a tile that is gone would belong to
// nobody.
static void ChooseTileColor(HWND hwnd)
{
    COLORREF crCustom[16];
    CHOOSECOLOR cc;
    COLORREF crColor;
    BYTE FAR *lpByte;
    HBRUSH hBrush;
    UINT i;

    crColor = (COLORREF)GetWindowLong(hwnd, GWL_TILECOLOR);
    crCustom[0] = crColor;
    for (i = 1; i < 16; i++)
        crCustom[i] = 0x00FFFFFF;
    lpByte = (BYTE FAR *)&cc;
    for (i = 0; i < sizeof(cc); i++)
        lpByte[i] = 0;
    cc.lStructSize = sizeof(CHOOSECOLOR);
    cc.hwndOwner = hwnd;
    cc.rgbResult = crColor;
    cc.lpCustColors = crCustom;
    cc.Flags = CC_RGBINIT;
    if (ChooseColor(&cc) && IsWindow(hwnd)) {
        DeleteObject((HGDIOBJ)GetWindowWord(hwnd, GWW_TILEBRUSH));
        hBrush = CreateSolidBrush(cc.rgbResult);
        SetWindowLong(hwnd, GWL_TILECOLOR, (LONG)cc.rgbResult);
        SetWindowWord(hwnd, GWW_TILEBRUSH, hBrush);
        InvalidateRect(hwnd, NULL, TRUE);
    }
}

// The tile consumes every WM_SETCURSOR, so it never sets a cursor of its
// own; the high word of lParam is the mouse message that caused it.
static void TileMouseEvent(HWND hwnd, LPWINDOWPOS lpEntry, LPARAM lParam)
{
    if (LOWORD(lParam) != HTCLIENT)
        return;
    if (HIWORD(lParam) == WM_LBUTTONDOWN)
        StartTileDrag(hwnd);
    else if (bTileDrag)
        EndTileDrag(hwnd, lpEntry);
}

LRESULT VIRTUALPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LPWINDOWPOS lpEntry;

    lpEntry = TileEntry(hwnd);
    if (lpEntry == 0)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_CREATE:
        CreateTileBrush(hwnd, lpEntry);
        return 0;

    case WM_DESTROY:
        DeleteObject((HGDIOBJ)GetWindowWord(hwnd, GWW_TILEBRUSH));
        return 0;

    case WM_PAINT:
        PaintTile(hwnd);
        return 0;

    case WM_SETCURSOR:
        TileMouseEvent(hwnd, lpEntry, lParam);
        return 0;

    case WM_MOUSEMOVE:
        ShowTileName(lpEntry);
        return 0;

    case WM_LBUTTONDBLCLK:
        BringTileWindowHere(hwnd, lpEntry);
        return 0;

    case WM_RBUTTONUP:
        ChooseTileColor(hwnd);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}
