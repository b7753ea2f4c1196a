// KORVANE: scrolling the virtual screen from the main window.
//
// The view never moves: to scroll is to move every tracked window by the
// same offset. The arrow keys move them one screen at a time; a drag with
// the right button on the empty map moves the tiles with the mouse at once
// and the windows once, when the button comes up.

#include <win16.h>

#include "korvane.h"

INT bMapDrag = 0;               // 1 while a right-button drag on the map is in progress
POINT MapStartPoint;            // where the right button went down
POINT MapLastPoint;             // the point up to which the tiles have been moved
POINT MapNowPoint;              // the point of the latest mouse move taken into account

// The windows of the table, in table order, 0 for free entries.
static void TableWindows(HWND FAR *phWnd)
{
    INT k;

    for (k = 0; k < 36; k++)
        phWnd[k] = WinTable[k].hwnd;
}

// A point of a mouse message: x in the low word, y in the high word.
static void MessagePoint(LPARAM lParam, LPPOINT lpPoint)
{
    lpPoint->x = (INT)LOWORD(lParam);
    lpPoint->y = (INT)HIWORD(lParam);
}

// Every window moves by one screen in the direction of the arrow, and the
// tiles follow; other keys do nothing.
void ScrollScreen(HWND hwnd, WPARAM wKey)
{
    HWND hWindows[36];
    INT nX;
    INT nY;

    switch (wKey) {
    case VK_LEFT:
        nX = (INT)-nScreenX;
        nY = 0;
        break;
    case VK_UP:
        nX = 0;
        nY = (INT)-nScreenY;
        break;
    case VK_RIGHT:
        nX = nScreenX;
        nY = 0;
        break;
    case VK_DOWN:
        nX = 0;
        nY = nScreenY;
        break;
    default:
        return;
    }
    TableWindows(hWindows);
    MOVEALLWINDOW(hWindows, nX, nY);
    SETALLWINDOWPOS(WinTable, nVirtualWidth, nVirtualHeight);
    InvalidateRect(hwnd, NULL, TRUE);
}

// A drag whose release never reached us (it came up over a tile, say) left
// the tiles displaced: they go back to their windows before a new drag.
void MapDragStart(LPARAM lParam)
{
    if (bMapDrag == 1) {
        SETALLWINDOWPOS(WinTable, nVirtualWidth, nVirtualHeight);
        SetWindowPos(hTitleWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    }
    bMapDrag = 1;
    MessagePoint(lParam, &MapStartPoint);
    MapLastPoint = MapStartPoint;
}

// With the right button alone held, all tiles move together by the
// mouse's travel since the last move, each keeping its size and place
// among the tiles.
void MapDragMove(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    HDWP hdwp;
    RECT m;
    RECT r;
    INT dx;
    INT dy;
    INT k;

    if (bMapDrag != 1 || wParam != MK_RBUTTON)
        return;
    MessagePoint(lParam, &MapNowPoint);
    dx = (INT)(MapNowPoint.x - MapLastPoint.x);
    dy = (INT)(MapNowPoint.y - MapLastPoint.y);
    if (dx == 0 && dy == 0)
        return;
    GetWindowRect(hwnd, &m);
    hdwp = BeginDeferWindowPos(36);
    for (k = 0; k < 36; k++) {
        if (WinTable[k].hwnd == 0 || !IsWindow(WinTable[k].hwndInsertAfter))
            continue;
        GetWindowRect(WinTable[k].hwndInsertAfter, &r);
        hdwp = DeferWindowPos(hdwp, WinTable[k].hwndInsertAfter, HWND_TOP, (INT)(r.left - m.left + dx - 1),
                              (INT)(r.top - m.top - nClientTop + dy - 1), 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    EndDeferWindowPos(hdwp);
    MapLastPoint = MapNowPoint;
}

// The windows move once, by the screen distance between the two ends of
// the drag, each end converted on its own. The tiles stay where the drag
// put them.
void MapDragEnd(LPARAM lParam)
{
    HWND hWindows[36];
    WINDOWPOS a;
    WINDOWPOS b;
    POINT pt;

    if (bMapDrag == 0)
        return;
    bMapDrag = 0;
    TableWindows(hWindows);
    MessagePoint(lParam, &pt);
    VIRTUALTOTRUEPOINT(MapStartPoint, &a, nVirtualWidth, nVirtualHeight);
    VIRTUALTOTRUEPOINT(pt, &b, nVirtualWidth, nVirtualHeight);
    MOVEALLWINDOW(hWindows, (INT)(b.x - a.x), (INT)(b.y - a.y));
    if (hTitleWnd)
        InvalidateRect(hTitleWnd, NULL, TRUE);
}
