// AUXLIB: the common routines that KORVANE and PANLIB both import by name.
//
// A module that calls these routines includes this header and lists "AUXLIB"
// among its imports; the loader binds the calls when it loads the module.
#pragma once

#include <win16.h>

WIN16EXPORT INT LIBMAIN(HINSTANCE hInstance, WORD wDataSeg, WORD cbHeapSize, LPSTR lpszCmdLine);
WIN16EXPORT INT WEP(INT nParameter);

// Draws the whole bitmap stretched or shrunk so that it fills rect exactly.
WIN16EXPORT INT DRAWBITMAP(HDC hdc, HBITMAP hDrawBit, RECT rect);
// Draws the part rect2 of the bitmap (bitmap pixels) stretched into rect.
WIN16EXPORT INT DRAWBITMAPAREA(HDC hdc, HBITMAP hDrawBit, RECT rect, RECT rect2);
// Returns the 1-based index of the first of wCount rectangles holding point, or 0.
WIN16EXPORT INT CLICKJUDGE(POINT point, LPRECT lpRect, WORD wCount);
// Adds to *pPoint the offsets at which hWnd would stand centred on the screen.
WIN16EXPORT void SETWINDOWCENTER(HWND hWnd, LPPOINT pPoint);

// The file routines open the file, do their one job and close it again.
// Reads wSize bytes at wPos into lpBuff: the count read, or -1.
WIN16EXPORT INT FREAD(LPSTR lpFilename, WORD wPos, WORD wSize, LPSTR lpBuff);
// Writes wSize bytes at wPos, creating a missing file: the count written, or -1.
WIN16EXPORT INT FWRITE(LPSTR lpFilename, WORD wPos, WORD wSize, LPSTR lpBuff);
// wMode 1 empties the file, any other mode deletes it: 1, or -1.
WIN16EXPORT INT FCLEAR(LPSTR lpFilename, WORD wMode);
// 1 if OpenFile's search finds the file, else 0.
WIN16EXPORT INT FEXIST(LPSTR lpFilename);
// Creates an empty file (emptying one that exists): 1, or 0 on failure.
WIN16EXPORT INT FCREAT(LPSTR lpFilename);
