// KORVANE: the status panel under the map.
//
// A child window of class TITLENAME with three screen-size buttons, the
// memory button, the name of the window last pointed at and a meter of the
// free system resources. The panel also owns the bitmaps and fonts that the
// edge bar and the title preview draw with; they live from its WM_CREATE to
// its WM_DESTROY.

#include <string.h>

#include <win16.h>

#include "korvane.h"

HWND hTitleWnd = 0;
char szTitleName[40];
RECT rcTitleButton[4];
UINT nFreeResource = 0;

HBITMAP hSize2Bit = 0;
HBITMAP hSize3Bit = 0;
HBITMAP hSize4Bit = 0;
HBITMAP hMemBit = 0;
HBITMAP hSized2Bit = 0;
HBITMAP hSized3Bit = 0;
HBITMAP hSized4Bit = 0;
HBITMAP hMemdBit = 0;
HBITMAP hDragBit = 0;
HBITMAP hUpArrowBit = 0;
HBITMAP hDownArrowBit = 0;
HBITMAP hLeftArrowBit = 0;
HBITMAP hRightArrowBit = 0;
HFONT hSmallFont = 0;
HFONT hLargeFont = 0;
HPEN hDarkGrayPen = 0;
HPEN hWhitePen = 0;
HBRUSH hGreenBrush = 0;
HBRUSH hYellowBrush = 0;
HBRUSH hRedBrush = 0;

static const char szTitleClass[] = "TITLENAME";

// Thirty blanks: drawn opaque in the face colour, they wipe the name box.
static const char szBlanks[] = "                              ";

#define TEXT_FORMAT (DT_SINGLELINE | DT_VCENTER | DT_CENTER)
#define FACE_COLOR 0x00C0C0C0L

BOOL RegisterTitleClass(HINSTANCE hInstance)
{
    WNDCLASS wc;

    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WNDCHILDPROC;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = hInstance;
    wc.hIcon = 0;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(LTGRAY_BRUSH);
    wc.lpszMenuName = "";
    wc.lpszClassName = szTitleClass;
    return RegisterClass(&wc);
}

// The panel stands one pixel left of our client area, so that its left
// border falls outside it, directly under the 201-pixel map.
HWND CreateTitleWindow(HWND hParent, HINSTANCE hInstance)
{
    HWND hWnd;

    RegisterTitleClass(hInstance);
    hWnd = CreateWindow(szTitleClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER,
                        -1, 201, 201, 74, hParent, 0, hInstance, NULL);
    ShowWindow(hWnd, SW_SHOWNORMAL);
    UpdateWindow(hWnd);
    return hWnd;
}

// Bold Arial at a character height of nHeight pixels, drawn without
// smoothing.
static HFONT MakePanelFont(INT nHeight)
{
    LOGFONT lf;

    memset(&lf, 0, sizeof(LOGFONT));
    lf.lfHeight = nHeight;
    lf.lfWidth = 0;
    lf.lfEscapement = 0;
    lf.lfOrientation = 0;
    lf.lfWeight = FW_BOLD;
    lf.lfItalic = 0;
    lf.lfUnderline = 0;
    lf.lfStrikeOut = 0;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfOutPrecision = OUT_STROKE_PRECIS;
    lf.lfClipPrecision = CLIP_STROKE_PRECIS;
    lf.lfQuality = DRAFT_QUALITY;
    lf.lfPitchAndFamily = FF_SCRIPT | 0x08 | FIXED_PITCH;
    lstrcpy(lf.lfFaceName, "Arial");
    return CreateFontIndirect(&lf);
}

// Without its fonts the panel cannot show anything, so the program ends:
// destroying the main window during its own creation stops the start-up.
static BOOL FontFailed(HWND hWnd, HFONT hFont)
{
    if (hFont)
        return FALSE;
    MessageBox(hWnd, "Can't Create a Font", NULL, MB_OK);
    DestroyWindow(GetParent(hWnd));
    return TRUE;
}

static void SetButtonRect(INT n, INT left, INT top, INT right, INT bottom)
{
    SetRect(&rcTitleButton[n], left, top, right, bottom);
}

static void CreateTitleObjects(HWND hWnd)
{
    hSize2Bit = LoadBitmap(hInst, "Size2");
    hSize3Bit = LoadBitmap(hInst, "Size3");
    hSize4Bit = LoadBitmap(hInst, "Size4");
    hMemBit = LoadBitmap(hInst, "MemBit1");
    hSized2Bit = LoadBitmap(hInst, "Sized2");
    hSized3Bit = LoadBitmap(hInst, "Sized3");
    hSized4Bit = LoadBitmap(hInst, "Sized4");
    hMemdBit = LoadBitmap(hInst, "MemBitd1");
    hDragBit = LoadBitmap(hInst, "DragBit");
    hUpArrowBit = LoadBitmap(0, MAKEINTRESOURCE(OBM_UPARROW));
    hDownArrowBit = LoadBitmap(0, MAKEINTRESOURCE(OBM_DNARROW));
    hLeftArrowBit = LoadBitmap(0, MAKEINTRESOURCE(OBM_LFARROW));
    hRightArrowBit = LoadBitmap(0, MAKEINTRESOURCE(OBM_RGARROW));

    hSmallFont = MakePanelFont(-13);
    if (FontFailed(hWnd, hSmallFont))
        return;
    hLargeFont = MakePanelFont(-15);
    if (FontFailed(hWnd, hLargeFont))
        return;

    hDarkGrayPen = CreatePen(PS_SOLID, 1, 0x00808080L);
    hWhitePen = (HPEN)GetStockObject(WHITE_PEN);
    hGreenBrush = CreateSolidBrush(0x0000FF00L);
    hYellowBrush = CreateSolidBrush(0x0000FFFFL);
    hRedBrush = CreateSolidBrush(0x000000FFL);

    SetButtonRect(0, 130, 2, 148, 20);
    SetButtonRect(1, 150, 2, 168, 20);
    SetButtonRect(2, 170, 2, 188, 20);
    SetButtonRect(3, 130, 24, 148, 42);
    SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
}

// Each object once; a handle that was never made is 0 and deletes nothing.
static void DeleteTitleObjects(void)
{
    DeleteObject(hSmallFont);
    DeleteObject(hLargeFont);
    DeleteObject(hDarkGrayPen);
    DeleteObject(hGreenBrush);
    DeleteObject(hYellowBrush);
    DeleteObject(hRedBrush);
    DeleteObject(hSize2Bit);
    DeleteObject(hSize3Bit);
    DeleteObject(hSize4Bit);
    DeleteObject(hMemBit);
    DeleteObject(hSized2Bit);
    DeleteObject(hSized3Bit);
    DeleteObject(hSized4Bit);
    DeleteObject(hMemdBit);
    DeleteObject(hDragBit);
    DeleteObject(hUpArrowBit);
    DeleteObject(hDownArrowBit);
    DeleteObject(hLeftArrowBit);
    DeleteObject(hRightArrowBit);
}

// The button of the current factor is drawn pressed, the other two raised.
void DrawSizeButtons(HDC hdc, LPRECT lprcButtons, INT nSize)
{
    switch (nSize) {
    case 2:
        DRAWBITMAP(hdc, hSized2Bit, lprcButtons[0]);
        DRAWBITMAP(hdc, hSize3Bit, lprcButtons[1]);
        DRAWBITMAP(hdc, hSize4Bit, lprcButtons[2]);
        break;
    case 3:
        DRAWBITMAP(hdc, hSize2Bit, lprcButtons[0]);
        DRAWBITMAP(hdc, hSized3Bit, lprcButtons[1]);
        DRAWBITMAP(hdc, hSize4Bit, lprcButtons[2]);
        break;
    case 4:
        DRAWBITMAP(hdc, hSize2Bit, lprcButtons[0]);
        DRAWBITMAP(hdc, hSize3Bit, lprcButtons[1]);
        DRAWBITMAP(hdc, hSized4Bit, lprcButtons[2]);
        break;
    }
}

// The labels and the name box; the blanks wipe the previous name first.
static void PaintTitleText(HDC hdc, HFONT hFont, LPSTR lpszName)
{
    RECT rcName;
    HFONT hOldFont;

    SetBkColor(hdc, FACE_COLOR);
    hOldFont = (HFONT)SelectObject(hdc, hFont);
    TextOut(hdc, 4, 6, "Screen Size", 11);
    TextOut(hdc, 4, 30, "Window Name", 11);
    SetRect(&rcName, 5, 48, 195, 70);
    DrawText(hdc, szBlanks, -1, &rcName, TEXT_FORMAT);
    DrawText(hdc, lpszName, -1, &rcName, TEXT_FORMAT);
    SelectObject(hdc, hOldFont);
}

// The meter's frame M lies right of the memory button, under the size-3
// and size-4 buttons; the bar grows from its left edge with the free
// resources, and the percentage stands over it.
static void PaintResourceMeter(HDC hdc)
{
    RECT rcMeter;
    RECT rcText;
    UINT nLength;
    HBRUSH hOldBrush;
    HFONT hOldFont;
    char szPercent[8];

    rcMeter.left = rcTitleButton[1].left;
    rcMeter.top = rcTitleButton[3].top;
    rcMeter.right = rcTitleButton[2].right;
    rcMeter.bottom = rcTitleButton[3].bottom;
    nLength = (UINT)((UINT)(rcMeter.right - rcMeter.left) * nFreeResource) / 100;
    if (nFreeResource > 50)
        hOldBrush = (HBRUSH)SelectObject(hdc, hGreenBrush);
    else if (nFreeResource > 30)
        hOldBrush = (HBRUSH)SelectObject(hdc, hYellowBrush);
    else
        hOldBrush = (HBRUSH)SelectObject(hdc, hRedBrush);
    Rectangle(hdc, rcMeter.left, rcMeter.top, rcMeter.left + nLength, rcMeter.bottom);
    SelectObject(hdc, hOldBrush);

    wsprintf(szPercent, "%d%c", nFreeResource, '%');
    SetRect(&rcText, rcMeter.left, rcMeter.top + 1, rcMeter.right, rcMeter.bottom + 1);
    hOldFont = (HFONT)SelectObject(hdc, hLargeFont);
    SetBkMode(hdc, TRANSPARENT);
    DrawText(hdc, szPercent, -1, &rcText, TEXT_FORMAT);
    SetBkMode(hdc, OPAQUE);
    SelectObject(hdc, hOldFont);
}

// The name box and the meter as sunken frames: the highlight at the
// bottom and right, the shadow at the top and left, over the bar's outline.
static void PaintSunkenFrames(HDC hdc)
{
    HPEN hOldPen;

    hOldPen = (HPEN)SelectObject(hdc, hWhitePen);
    MoveTo(hdc, 195, 45);
    LineTo(hdc, 195, 68);
    MoveTo(hdc, 5, 68);
    LineTo(hdc, 195, 68);
    MoveTo(hdc, 150, 42);
    LineTo(hdc, 188, 42);
    LineTo(hdc, 188, 24);
    SelectObject(hdc, hDarkGrayPen);
    MoveTo(hdc, 5, 45);
    LineTo(hdc, 195, 45);
    MoveTo(hdc, 5, 45);
    LineTo(hdc, 5, 68);
    MoveTo(hdc, 150, 24);
    LineTo(hdc, 150, 42);
    MoveTo(hdc, 150, 24);
    LineTo(hdc, 188, 24);
    SelectObject(hdc, hOldPen);
}

// Everything is painted each time; the update region decides what reaches
// the screen, so the meter changes only where its own area was invalid.
void PaintTitleWindow(HWND hWnd, HDC hdc, HFONT hFont, LPSTR lpszName)
{
    nFreeResource = GetFreeSystemResources(GFSR_SYSTEMRESOURCES);
    DrawSizeButtons(hdc, rcTitleButton, nScreenSize);
    DRAWBITMAP(hdc, hMemBit, rcTitleButton[3]);
    PaintTitleText(hdc, hFont, lpszName);
    PaintResourceMeter(hdc);
    PaintSunkenFrames(hdc);
}

// The free memory replaces the window name until the name box is painted
// again; the memory button is drawn down until the next button release.
static void ShowFreeSpace(HWND hWnd)
{
    DWORD dwFree;
    HDC hdc;
    HFONT hOldFont;
    RECT rcText;
    char szText[40];

    dwFree = GetFreeSpace(0);
    hdc = GetDC(hWnd);
    DRAWBITMAP(hdc, hMemdBit, rcTitleButton[3]);
    hOldFont = (HFONT)SelectObject(hdc, hSmallFont);
    SetBkColor(hdc, FACE_COLOR);
    SetTextColor(hdc, 0x00FF0000L);
    wsprintf(szText, "Free Space=%ldKByte", dwFree / 1024L);
    SetRect(&rcText, 6, 46, 195, 68);
    DrawText(hdc, szBlanks, -1, &rcText, TEXT_FORMAT);
    DrawText(hdc, szText, -1, &rcText, TEXT_FORMAT);
    SelectObject(hdc, hOldFont);
    ReleaseDC(hWnd, hdc);
}

// Buttons 1 to 3 choose the factor 2 to 4, also when it is already chosen:
// the tiles are re-mapped at the new scale and the map's current screen
// and the size buttons are repainted. Button 4 shows the free memory.
void TitleButtonAction(HWND hWnd, INT nButton, INT FAR *pnSize)
{
    RECT rect;

    switch (nButton) {
    case 1:
    case 2:
    case 3:
        *pnSize = nButton + 1;
        SetVirtualSize(*pnSize, nScreenX, &nVirtualWidth, &nVirtualHeight);
        CHANGEVIRTUALWINDOW(WinTable, nVirtualWidth, nVirtualHeight);
        SetRect(&rect, 100, 100, 160, 160);
        InvalidateRect(hMainWnd, &rect, TRUE);
        SetRect(&rect, rcTitleButton[0].left, rcTitleButton[0].top, rcTitleButton[2].right, rcTitleButton[2].bottom);
        InvalidateRect(hTitleWnd, &rect, TRUE);
        break;
    case 4:
        ShowFreeSpace(hWnd);
        break;
    }
}

// The memory button comes up at every release over the panel, wherever
// the press was.
static void ReleaseMemoryButton(HWND hWnd)
{
    HDC hdc;

    hdc = GetDC(hWnd);
    DRAWBITMAP(hdc, hMemBit, rcTitleButton[3]);
    ReleaseDC(hWnd, hdc);
}

LRESULT WNDCHILDPROC(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    PAINTSTRUCT ps;
    HDC hdc;
    POINT point;

    switch (msg) {
    case WM_CREATE:
        CreateTitleObjects(hWnd);
        return 0;

    case WM_DESTROY:
        DeleteTitleObjects();
        return 0;

    case WM_PAINT:
        hdc = BeginPaint(hWnd, &ps);
        PaintTitleWindow(hWnd, hdc, hSmallFont, szTitleName);
        EndPaint(hWnd, &ps);
        return 0;

    case WM_LBUTTONDOWN:
        point.x = (INT)LOWORD(lParam);
        point.y = (INT)HIWORD(lParam);
        TitleButtonAction(hWnd, CLICKJUDGE(point, rcTitleButton, 4), &nScreenSize);
        return 0;

    case WM_LBUTTONUP:
        ReleaseMemoryButton(hWnd);
        return 0;
    }
    return DefWindowProc(hWnd, msg, wParam, lParam);
}
