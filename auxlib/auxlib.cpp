// AUXLIB: general routines shared by KORVANE and PANLIB.
//
// Stretching a bitmap into a rectangle, finding which of several rectangles
// holds a point, working out where a window stands centred on the screen,
// and five small file routines. The library keeps no state between calls;
// each routine works only on what it is given and on the window, drawing and
// file services of the system, and every file it opens it closes again
// before it returns.

#include <string.h>

#include <win16.h>
#include <win16/resources.h>

#include "auxlib.h"

// Our own instance handle, kept from LIBMAIN for the life of the library.
HINSTANCE hCommonDll = 0;

// The data segment is unlocked when there is a local heap, so that the
// system may move it while the library is idle; then the instance is kept.
INT LIBMAIN(HINSTANCE hInstance, WORD wDataSeg, WORD cbHeapSize, LPSTR lpszCmdLine)
{
    if (cbHeapSize != 0)
        UnlockSegment(0xFFFF);
    hCommonDll = hInstance;
    return 1;
}

// Nothing was taken at load time, so there is nothing to give back.
INT WEP(INT nParameter)
{
    return 1;
}

// The bitmap goes through a memory context of our own, created and deleted
// here; the caller's context is left in WHITEONBLACK mode, so that shrunk
// button faces keep their light lines.
INT DRAWBITMAP(HDC hdc, HBITMAP hDrawBit, RECT rect)
{
    HDC hMemoryDC;
    HBITMAP hOldBit;
    BITMAP Bitmap;
    INT bstate;

    // A handle that is no bitmap leaves Bitmap as it was: zero extents,
    // and nothing is drawn.
    memset(&Bitmap, 0, sizeof(BITMAP));
    hMemoryDC = CreateCompatibleDC(hdc);
    SetStretchBltMode(hdc, WHITEONBLACK);
    hOldBit = SelectObject(hMemoryDC, hDrawBit);
    GetObject(hDrawBit, sizeof(BITMAP), &Bitmap);
    bstate = StretchBlt(hdc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                        hMemoryDC, 0, 0, Bitmap.bmWidth, Bitmap.bmHeight, SRCCOPY);
    SelectObject(hMemoryDC, hOldBit);
    DeleteDC(hMemoryDC);
    return bstate;
}

// As DRAWBITMAP, but the source is the part rect2 of the bitmap, so the
// bitmap's own size is never asked for.
INT DRAWBITMAPAREA(HDC hdc, HBITMAP hDrawBit, RECT rect, RECT rect2)
{
    HDC hMemoryDC;
    HBITMAP hOldBit;
    INT bstate;

    hMemoryDC = CreateCompatibleDC(hdc);
    SetStretchBltMode(hdc, WHITEONBLACK);
    hOldBit = SelectObject(hMemoryDC, hDrawBit);
    bstate = StretchBlt(hdc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                        hMemoryDC, rect2.left, rect2.top, rect2.right - rect2.left, rect2.bottom - rect2.top,
                        SRCCOPY);
    SelectObject(hMemoryDC, hOldBit);
    DeleteDC(hMemoryDC);
    return bstate;
}

// The right and bottom edges lie outside a rectangle, and the rectangle with
// the lowest index wins where several hold the point.
INT CLICKJUDGE(POINT point, LPRECT lpRect, WORD wCount)
{
    WORD i;

    for (i = 0; i < wCount; i++) {
        if (lpRect[i].left <= point.x && point.x < lpRect[i].right &&
            lpRect[i].top <= point.y && point.y < lpRect[i].bottom)
            return (INT)(i + 1);
    }
    return 0;
}

// Half of the free space on each axis is added to the caller's point, so a
// caller may centre on the current screen (point preset to 0, 0) or on any
// screen-sized area of the virtual desktop. The halves are 16-bit divisions
// that truncate toward zero, and the screen size is asked for every time.
void SETWINDOWCENTER(HWND hWnd, LPPOINT pPoint)
{
    RECT rect;
    INT x;
    INT y;

    GetWindowRect(hWnd, &rect);
    x = rect.right - rect.left;
    y = rect.bottom - rect.top;
    pPoint->x += (INT)(GetSystemMetrics(SM_CXSCREEN) - x) / 2;
    pPoint->y += (INT)(GetSystemMetrics(SM_CYSCREEN) - y) / 2;
}

// Reads up to wSize bytes at wPos. A freshly opened file stands at its start,
// so position 0 needs no seek. Fewer bytes come back where the file ends
// first, none where wPos lies at or past its end.
INT FREAD(LPSTR lpFilename, WORD wPos, WORD wSize, LPSTR lpBuff)
{
    HFILE hFile;
    UINT DataSize;

    hFile = _lopen(lpFilename, OF_READ);
    if (hFile == HFILE_ERROR)
        return -1;
    if (wPos != 0 && _llseek(hFile, (LONG)(DWORD)wPos, 0) == -1) {
        _lclose(hFile);
        return -1;
    }
    DataSize = _lread(hFile, lpBuff, wSize);
    _lclose(hFile);
    if (DataSize == (UINT)HFILE_ERROR)
        return -1;
    return (INT)DataSize;
}

// Replaces (or appends) wSize bytes at wPos and never shortens the file. A
// missing file is created empty first. The existence test searches as
// OpenFile does, while the open takes the name as given, so a bare name
// found only in the Windows directory fails here rather than being created
// in the current one.
INT FWRITE(LPSTR lpFilename, WORD wPos, WORD wSize, LPSTR lpBuff)
{
    HFILE hFile;
    UINT DataSize;

    if (FEXIST(lpFilename) == 0 && FCREAT(lpFilename) == 0)
        return -1;
    hFile = _lopen(lpFilename, OF_READWRITE);
    if (hFile == HFILE_ERROR)
        return -1;
    if (wPos != 0 && _llseek(hFile, (LONG)(DWORD)wPos, 0) == -1) {
        _lclose(hFile);
        return -1;
    }
    DataSize = _lwrite(hFile, lpBuff, wSize);
    _lclose(hFile);
    if (DataSize == (UINT)HFILE_ERROR)
        return -1;
    return (INT)DataSize;
}

// Mode 1 empties the file (creating it when missing); any other mode
// deletes it.
INT FCLEAR(LPSTR lpFilename, WORD wMode)
{
    OFSTRUCT Ofstruct;
    HFILE hFile;

    if (wMode == 1) {
        hFile = OpenFile(lpFilename, &Ofstruct, OF_CREATE);
        if (hFile == HFILE_ERROR)
            return -1;
        _lclose(hFile);
        return 1;
    }
    // A delete leaves no file open.
    if (OpenFile(lpFilename, &Ofstruct, OF_DELETE) == HFILE_ERROR)
        return -1;
    return 1;
}

// OF_EXIST opens and closes the file at once, searching for a bare name in
// the current directory and then in the Windows directory.
INT FEXIST(LPSTR lpFilename)
{
    OFSTRUCT Ofstruct;

    if (OpenFile(lpFilename, &Ofstruct, OF_EXIST) == HFILE_ERROR)
        return 0;
    return 1;
}

// Creates an empty, ordinary file, emptying one that is there.
INT FCREAT(LPSTR lpFilename)
{
    HFILE hFile;

    hFile = _lcreat(lpFilename, 0);
    if (hFile == HFILE_ERROR)
        return 0;
    _lclose(hFile);
    return 1;
}

// WEP stands in the resident name table, every other export in the
// non-resident one. Importers bind by name; the ordinals stay as they are
// so that one bound by number finds the same routine.
static const EXPORTENTRY AuxlibExports[] = {
    {2, "WEP", EXPORT_PROC(WEP)},
    {3, "DRAWBITMAP", EXPORT_PROC(DRAWBITMAP)},
    {4, "DRAWBITMAPAREA", EXPORT_PROC(DRAWBITMAPAREA)},
    {5, "CLICKJUDGE", EXPORT_PROC(CLICKJUDGE)},
    {6, "SETWINDOWCENTER", EXPORT_PROC(SETWINDOWCENTER)},
    {7, "FREAD", EXPORT_PROC(FREAD)},
    {8, "FWRITE", EXPORT_PROC(FWRITE)},
    {9, "FCLEAR", EXPORT_PROC(FCLEAR)},
    {10, "FEXIST", EXPORT_PROC(FEXIST)},
    {11, "FCREAT", EXPORT_PROC(FCREAT)},
};

// AUXLIB imports nothing of the system.
static const LPCSTR AuxlibImports[] = {NULL};

WIN16EXPORT const MODULEDEF Win16Module = {
    "AUXLIB",
    "KORVANE common function library, version 1.01",
    MODULE_LIBRARY,
    1024,
    AuxlibImports,
    AuxlibExports,
    EXPORT_COUNT(AuxlibExports),
    NULL,
    LIBMAIN,
    &Win16Resources,
};
