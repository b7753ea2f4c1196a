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
