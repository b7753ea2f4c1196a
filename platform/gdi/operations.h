// The GDI operations behind the API functions, one for each, taking the
// desktop's Graphics explicitly. The WIN16API entry points forward here with
// System::Current().graphics(); tests call these directly on a Graphics of
// their own. Arguments and results are those of the API functions.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "gdi/graphics.h"
#include "win16/gdi.h"
#include "win16/user.h"

namespace win16::gdi {

// Device contexts.
HDC CreateCompatibleDC(Graphics& g, HDC hdc);
BOOL DeleteDC(Graphics& g, HDC hdc);
INT SaveDC(Graphics& g, HDC hdc);
BOOL RestoreDC(Graphics& g, HDC hdc, INT level);
INT GetDeviceCaps(Graphics& g, HDC hdc, INT capability);

// Objects.
HGDIOBJ GetStockObject(Graphics& g, INT index);
HPEN CreatePen(Graphics& g, INT style, INT width, COLORREF color);
HPEN CreatePenIndirect(Graphics& g, const LOGPEN* pen);
HBRUSH CreateSolidBrush(Graphics& g, COLORREF color);
HBRUSH CreateBrushIndirect(Graphics& g, const LOGBRUSH* brush);
HFONT CreateFontIndirect(Graphics& g, const LOGFONT* font);
HBITMAP CreateCompatibleBitmap(Graphics& g, HDC hdc, INT width, INT height);
HBITMAP CreateBitmap(Graphics& g, INT width, INT height, UINT planes, UINT bitsPerPixel, const void* bits);
// A bitmap from the bytes of a .bmp file; 0 when they are not one.
HBITMAP CreateBitmapFromFile(Graphics& g, std::span<const std::uint8_t> bytes);
// One of the system's OBM_ bitmaps; 0 for an unknown number.
HBITMAP LoadSystemBitmap(Graphics& g, WORD id);
HGDIOBJ SelectObject(Graphics& g, HDC hdc, HGDIOBJ object);
BOOL DeleteObject(Graphics& g, HGDIOBJ object);
INT GetObject(Graphics& g, HGDIOBJ object, INT size, void* buffer);
BOOL GetTextMetrics(Graphics& g, HDC hdc, LPTEXTMETRIC metrics);
DWORD GetTextExtent(Graphics& g, HDC hdc, LPCSTR text, INT length);

// Regions and clipping.
HRGN CreateRectRgn(Graphics& g, INT left, INT top, INT right, INT bottom);
INT CombineRgn(Graphics& g, HRGN destination, HRGN first, HRGN second, INT mode);
INT SelectClipRgn(Graphics& g, HDC hdc, HRGN region);
INT IntersectClipRect(Graphics& g, HDC hdc, INT left, INT top, INT right, INT bottom);
INT ExcludeClipRect(Graphics& g, HDC hdc, INT left, INT top, INT right, INT bottom);
INT GetClipBox(Graphics& g, HDC hdc, LPRECT box);

// Attributes. Setters return the previous value, or the failure value
// (CLR_INVALID-style 0xFFFFFFFF for colours, 0 otherwise) for a bad DC.
COLORREF SetBkColor(Graphics& g, HDC hdc, COLORREF color);
COLORREF GetBkColor(Graphics& g, HDC hdc);
INT SetBkMode(Graphics& g, HDC hdc, INT mode);
INT GetBkMode(Graphics& g, HDC hdc);
COLORREF SetTextColor(Graphics& g, HDC hdc, COLORREF color);
COLORREF GetTextColor(Graphics& g, HDC hdc);
INT SetROP2(Graphics& g, HDC hdc, INT mode);
INT SetStretchBltMode(Graphics& g, HDC hdc, INT mode);
DWORD SetWindowOrg(Graphics& g, HDC hdc, INT x, INT y);
DWORD SetViewportOrg(Graphics& g, HDC hdc, INT x, INT y);

// Drawing.
DWORD MoveTo(Graphics& g, HDC hdc, INT x, INT y);
BOOL LineTo(Graphics& g, HDC hdc, INT x, INT y);
BOOL Rectangle(Graphics& g, HDC hdc, INT left, INT top, INT right, INT bottom);
BOOL Ellipse(Graphics& g, HDC hdc, INT left, INT top, INT right, INT bottom);
COLORREF SetPixel(Graphics& g, HDC hdc, INT x, INT y, COLORREF color);
COLORREF GetPixel(Graphics& g, HDC hdc, INT x, INT y);
BOOL TextOut(Graphics& g, HDC hdc, INT x, INT y, LPCSTR text, INT length);
BOOL PatBlt(Graphics& g, HDC hdc, INT left, INT top, INT width, INT height, DWORD rop);
BOOL BitBlt(Graphics& g, HDC destination, INT x, INT y, INT width, INT height, HDC source, INT sourceX,
            INT sourceY, DWORD rop);
BOOL StretchBlt(Graphics& g, HDC destination, INT x, INT y, INT width, INT height, HDC source, INT sourceX,
                INT sourceY, INT sourceWidth, INT sourceHeight, DWORD rop);

// The drawing half of USER's painting functions.
INT FillRect(Graphics& g, HDC hdc, LPCRECT rect, HBRUSH brush);
// Fills a rectangle with a solid colour without making a brush object, for
// the platform's own drawing of frames and controls.
void FillSolid(Graphics& g, HDC hdc, const RECT& rect, COLORREF color);
INT FrameRect(Graphics& g, HDC hdc, LPCRECT rect, HBRUSH brush);
void InvertRect(Graphics& g, HDC hdc, LPCRECT rect);
INT DrawText(Graphics& g, HDC hdc, LPCSTR text, INT length, LPRECT rect, UINT format);
BOOL DrawIcon(Graphics& g, HDC hdc, INT x, INT y, HICON icon);

// The Windows 3.1 default colours of the COLOR_ display elements; 0 for an
// unknown element.
DWORD GetSysColor(INT element);

}  // namespace win16::gdi
