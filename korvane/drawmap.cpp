// KORVANE: painting the map of the virtual desktop.
//
// The map is the main window's client area: screen point (0, 0) lies at map
// point (100, 100), and 100 map pixels stand for nVirtualWidth screen pixels
// across and nVirtualHeight down. The full form draws the current screen and
// three guide lines; the tracked windows are tiles, child windows that paint
// themselves over it. As an icon the children are hidden with us, so the
// icon form draws the windows itself.

#include <win16.h>

#include "korvane.h"

// The current screen's outline starts on the centre lines at (100, 100); a
// window at screen (0, 0) has its tile one pixel inside it, at (101, 101).
void DrawMap(HDC hdc, HPEN hPen)
{
    HBRUSH hOldBrush;
    HPEN hOldPen;
    RECT r;
    WINDOWPOS rec;

    hOldBrush = (HBRUSH)SelectObject(hdc, hGrayBrush);
    SetRect(&r, 0, 0, nScreenX, nScreenY);
    TRUEPOINTTOVIRTUAL(r, &rec, nVirtualWidth, nVirtualHeight);
    Rectangle(hdc, rec.x - 1, rec.y - 1, rec.x + rec.cx, rec.y + rec.cy);
    SelectObject(hdc, hOldBrush);

    // The horizontal centre line ends far beyond the map, at the screen
    // width, so that it runs to the right edge of the client area; the
    // bottom line lies on the row where the status panel begins.
    hOldPen = (HPEN)SelectObject(hdc, hPen);
    MoveTo(hdc, 100, 0);
    LineTo(hdc, 100, 201);
    MoveTo(hdc, 0, 100);
    LineTo(hdc, nScreenX, 100);
    MoveTo(hdc, 0, 201);
    LineTo(hdc, 200, 201);
    SelectObject(hdc, hOldPen);
}

// One icon pixel stands for D / half the icon's size screen pixels, where
// D is twice the screen width whatever the screen-size factor: the icon
// always shows two screen widths on each side of the current screen.
// Products and quotients are 32-bit and every division truncates toward
// zero, so a window left of or above the screen moves toward the centre.
static void DrawIconWindow(HDC hdc, HWND hWnd, HWND hTile, INT hw, INT hh, LONG lDivisor)
{
    HBRUSH hBrush;
    HBRUSH hOldBrush;
    RECT r;
    INT x;
    INT y;
    INT w;
    INT h;

    hBrush = (HBRUSH)GetWindowWord(hTile, GWW_TILEBRUSH);
    GetWindowRect(hWnd, &r);
    x = (INT)((LONG)hw * r.left / lDivisor) + hw;
    y = (INT)((LONG)hh * r.top / lDivisor) + hh;
    w = (INT)((LONG)hw * ((LONG)r.right - (LONG)r.left) / lDivisor);
    h = (INT)((LONG)hh * ((LONG)r.bottom - (LONG)r.top) / lDivisor);
    hOldBrush = (HBRUSH)SelectObject(hdc, hBrush);
    Rectangle(hdc, x, y, x + w + 1, y + h + 1);
    SelectObject(hdc, hOldBrush);
}

// The windows are drawn from the last census entry to the first, the
// bottom-most first, so that they cover one another as on the screen. A
// window that our table does not hold is not drawn.
void DrawIconMap(HWND hWnd, HDC hdc, HPEN hPen)
{
    WINDOWPOS Census[36];
    HBRUSH hOldBrush;
    HPEN hOldPen;
    RECT rect;
    INT W;
    INT H;
    INT hw;
    INT hh;
    INT sw;
    INT sh;
    INT i;
    INT j;
    LONG lDivisor;

    GetWindowRect(hWnd, &rect);
    W = rect.right - rect.left;
    H = rect.bottom - rect.top;
    hw = W / 2;
    hh = H / 2;
    lDivisor = (LONG)2 * nScreenX;

    hOldBrush = (HBRUSH)SelectObject(hdc, hGrayBrush);
    sw = (INT)((LONG)hw * nScreenX / lDivisor);
    sh = (INT)((LONG)hh * nScreenY / lDivisor);
    Rectangle(hdc, hw, hh, hw + sw + 1, hh + sh + 1);
    SelectObject(hdc, hOldBrush);
    hOldPen = (HPEN)SelectObject(hdc, hPen);
    MoveTo(hdc, hw, 0);
    LineTo(hdc, hw, H);
    MoveTo(hdc, 0, hh);
    LineTo(hdc, W, hh);
    SelectObject(hdc, hOldPen);

    GETALLWINDOWHWND(Census);
    for (i = 35; i >= 0; i--) {
        if (Census[i].hwnd == 0)
            continue;
        for (j = 0; j < 36; j++) {
            if (WinTable[j].hwnd == Census[i].hwnd)
                break;
        }
        if (j == 36)
            continue;
        DrawIconWindow(hdc, WinTable[j].hwnd, WinTable[j].hwndInsertAfter, hw, hh, lDivisor);
    }
}
