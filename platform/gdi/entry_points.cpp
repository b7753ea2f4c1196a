// The GDI functions of the platform API, and the drawing half of USER's
// painting functions. Each forwards to its operation on the current
// desktop's Graphics.
#include "gdi/operations.h"
#include "kernel/module_loader.h"
#include "system/system.h"

namespace {

// Looked up anew on each call instead of being stored, so a call works on whichever desktop is
// current at that moment.
win16::Graphics& G() { return win16::System::Current().graphics(); }

// The resource type that LoadBitmap asks the module for; it is RT_BITMAP in the Windows resource
// format.
constexpr WORD kBitmapResource = 2;

}  // namespace

namespace gdi = win16::gdi;

// The operations share their names with these global functions, so the gdi:: qualifier is what
// selects the version that takes a Graphics.
WIN16API HDC CreateCompatibleDC(HDC hdc) { return gdi::CreateCompatibleDC(G(), hdc); }
WIN16API BOOL DeleteDC(HDC hdc) { return gdi::DeleteDC(G(), hdc); }
WIN16API INT SaveDC(HDC hdc) { return gdi::SaveDC(G(), hdc); }
// nSavedDC refers to the states put aside by SaveDC; both calls must name the same DC to pair up.
WIN16API BOOL RestoreDC(HDC hdc, INT nSavedDC) { return gdi::RestoreDC(G(), hdc, nSavedDC); }
WIN16API INT GetDeviceCaps(HDC hdc, INT iCapability) { return gdi::GetDeviceCaps(G(), hdc, iCapability); }

WIN16API HGDIOBJ GetStockObject(INT fnObject) { return gdi::GetStockObject(G(), fnObject); }
WIN16API HPEN CreatePen(INT fnPenStyle, INT nWidth, COLORREF clrref) {
    return gdi::CreatePen(G(), fnPenStyle, nWidth, clrref);
}
// The indirect form hands the caller's structure over whole, where CreatePen passes the separate
// values.
WIN16API HPEN CreatePenIndirect(const LOGPEN* lplgpn) { return gdi::CreatePenIndirect(G(), lplgpn); }
WIN16API HBRUSH CreateSolidBrush(COLORREF clrref) { return gdi::CreateSolidBrush(G(), clrref); }
WIN16API HBRUSH CreateBrushIndirect(const LOGBRUSH* lplb) { return gdi::CreateBrushIndirect(G(), lplb); }

WIN16API HFONT CreateFont(INT nHeight, INT nWidth, INT nEscapement, INT nOrientation, INT fnWeight, BYTE fbItalic,
                          BYTE fbUnderline, BYTE fbStrikeOut, BYTE fbCharSet, BYTE fbOutputPrecision,
                          BYTE fbClipPrecision, BYTE fbQuality, BYTE fbPitchAndFamily, LPCSTR lpszFace) {
    // The values are matched to LOGFONT by position, so their order here must follow the
    // structure's fields. The final empty braces zero the face name.
    LOGFONT font{nHeight,     nWidth,      nEscapement,       nOrientation,     fnWeight,
                 fbItalic,    fbUnderline, fbStrikeOut,       fbCharSet,        fbOutputPrecision,
                 fbClipPrecision, fbQuality, fbPitchAndFamily, {}};
    // Stops at LF_FACESIZE - 1 characters so that the zero already in the last place ends the
    // name; longer names are cut. A null or empty face leaves the name empty, and the font is then
    // chosen by pitch and family.
    for (int i = 0; lpszFace && lpszFace[i] && i < LF_FACESIZE - 1; ++i) font.lfFaceName[i] = lpszFace[i];
    return gdi::CreateFontIndirect(G(), &font);
}
WIN16API HFONT CreateFontIndirect(const LOGFONT* lplf) { return gdi::CreateFontIndirect(G(), lplf); }

// Takes a DC as the model for the bitmap's format, where CreateBitmap is told the planes and bits
// outright.
WIN16API HBITMAP CreateCompatibleBitmap(HDC hdc, INT nWidth, INT nHeight) {
    return gdi::CreateCompatibleBitmap(G(), hdc, nWidth, nHeight);
}
WIN16API HBITMAP CreateBitmap(INT nWidth, INT nHeight, UINT cbPlanes, UINT cbBits, const void* lpvBits) {
    return gdi::CreateBitmap(G(), nWidth, nHeight, cbPlanes, cbBits, lpvBits);
}
// A null instance asks for one of the system's OBM_ bitmaps.
WIN16API HBITMAP LoadBitmap(HINSTANCE hinst, LPCSTR lpszBitmap) {
    // A null name is the same as resource number 0, so neither branch below has to deal with it.
    if (!lpszBitmap) return 0;
    // System bitmaps are known by number alone, so a text name without an instance gives 0. The
    // number travels in the pointer's value, and the cast goes through uintptr_t because a pointer
    // cannot be cast directly to a type as small as WORD.
    if (hinst == 0)
        return IS_INTRESOURCE(lpszBitmap)
                   ? gdi::LoadSystemBitmap(G(), static_cast<WORD>(reinterpret_cast<uintptr_t>(lpszBitmap)))
                   : 0;
    // The result of the lookup goes straight into the bitmap's creation, so a resource that cannot
    // be found is left for CreateBitmapFromFile to deal with.
    return gdi::CreateBitmapFromFile(G(), win16::LoadModuleResource(hinst, kBitmapResource, lpszBitmap));
}
// One entry serves the different kinds of object; the kind is not examined here, and the handle is
// passed on as it came.
WIN16API HGDIOBJ SelectObject(HDC hdc, HGDIOBJ hgdiobj) { return gdi::SelectObject(G(), hdc, hgdiobj); }
WIN16API BOOL DeleteObject(HGDIOBJ hgdiobj) { return gdi::DeleteObject(G(), hgdiobj); }
WIN16API INT GetObject(HGDIOBJ hgdiobj, INT cbBuffer, void* lpvObject) {
    return gdi::GetObject(G(), hgdiobj, cbBuffer, lpvObject);
}
WIN16API BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC lptm) { return gdi::GetTextMetrics(G(), hdc, lptm); }
// The length is passed explicitly, as it is for TextOut, so both can be given the same part of a
// longer string.
WIN16API DWORD GetTextExtent(HDC hdc, LPCSTR lpszString, INT cbString) {
    return gdi::GetTextExtent(G(), hdc, lpszString, cbString);
}

WIN16API HRGN CreateRectRgn(INT nLeftRect, INT nTopRect, INT nRightRect, INT nBottomRect) {
    return gdi::CreateRectRgn(G(), nLeftRect, nTopRect, nRightRect, nBottomRect);
}
WIN16API HRGN CreateRectRgnIndirect(LPCRECT lprc) {
    // Uses the same operation as CreateRectRgn, so equal coordinates give equal regions. The null
    // test has to be here because the fields are read before the call.
    return lprc ? gdi::CreateRectRgn(G(), lprc->left, lprc->top, lprc->right, lprc->bottom) : 0;
}
// The destination is a region handle like the two sources, and the INT returned describes the
// outcome instead of being a new handle.
WIN16API INT CombineRgn(HRGN hrgnDest, HRGN hrgnSrc1, HRGN hrgnSrc2, INT fnCombineMode) {
    return gdi::CombineRgn(G(), hrgnDest, hrgnSrc1, hrgnSrc2, fnCombineMode);
}
// Takes a region, while the two functions below change the clip by a rectangle given as
// coordinates.
WIN16API INT SelectClipRgn(HDC hdc, HRGN hrgn) { return gdi::SelectClipRgn(G(), hdc, hrgn); }
WIN16API INT IntersectClipRect(HDC hdc, INT nLeft, INT nTop, INT nRight, INT nBottom) {
    return gdi::IntersectClipRect(G(), hdc, nLeft, nTop, nRight, nBottom);
}
WIN16API INT ExcludeClipRect(HDC hdc, INT nLeft, INT nTop, INT nRight, INT nBottom) {
    return gdi::ExcludeClipRect(G(), hdc, nLeft, nTop, nRight, nBottom);
}
WIN16API INT GetClipBox(HDC hdc, LPRECT lprc) { return gdi::GetClipBox(G(), hdc, lprc); }

WIN16API COLORREF SetBkColor(HDC hdc, COLORREF clrref) { return gdi::SetBkColor(G(), hdc, clrref); }
WIN16API COLORREF GetBkColor(HDC hdc) { return gdi::GetBkColor(G(), hdc); }
WIN16API INT SetBkMode(HDC hdc, INT fnBkMode) { return gdi::SetBkMode(G(), hdc, fnBkMode); }
WIN16API INT GetBkMode(HDC hdc) { return gdi::GetBkMode(G(), hdc); }
WIN16API COLORREF SetTextColor(HDC hdc, COLORREF clrref) { return gdi::SetTextColor(G(), hdc, clrref); }
WIN16API COLORREF GetTextColor(HDC hdc) { return gdi::GetTextColor(G(), hdc); }
// The mode set here governs the brush interiors of Rectangle and Ellipse. FillRect, FrameRect and
// PatBlt do not consult it, since they bring their own operation.
WIN16API INT SetROP2(HDC hdc, INT fnDrawMode) { return gdi::SetROP2(G(), hdc, fnDrawMode); }
WIN16API INT SetStretchBltMode(HDC hdc, INT fnStretchMode) { return gdi::SetStretchBltMode(G(), hdc, fnStretchMode); }
WIN16API DWORD SetWindowOrg(HDC hdc, INT nXOrigin, INT nYOrigin) {
    return gdi::SetWindowOrg(G(), hdc, nXOrigin, nYOrigin);
}
WIN16API DWORD SetViewportOrg(HDC hdc, INT nXOrigin, INT nYOrigin) {
    return gdi::SetViewportOrg(G(), hdc, nXOrigin, nYOrigin);
}

// Sets the starting point for the next LineTo, which in turn leaves the position at its own end
// point.
WIN16API DWORD MoveTo(HDC hdc, INT nXPos, INT nYPos) { return gdi::MoveTo(G(), hdc, nXPos, nYPos); }
WIN16API BOOL LineTo(HDC hdc, INT nXEnd, INT nYEnd) { return gdi::LineTo(G(), hdc, nXEnd, nYEnd); }
// Takes two opposite corners, unlike PatBlt and BitBlt, which take one corner and a size.
WIN16API BOOL Rectangle(HDC hdc, INT nLeftRect, INT nTopRect, INT nRightRect, INT nBottomRect) {
    return gdi::Rectangle(G(), hdc, nLeftRect, nTopRect, nRightRect, nBottomRect);
}
WIN16API BOOL Ellipse(HDC hdc, INT nLeftRect, INT nTopRect, INT nRightRect, INT nBottomRect) {
    return gdi::Ellipse(G(), hdc, nLeftRect, nTopRect, nRightRect, nBottomRect);
}
WIN16API COLORREF SetPixel(HDC hdc, INT nXPos, INT nYPos, COLORREF clrref) {
    return gdi::SetPixel(G(), hdc, nXPos, nYPos, clrref);
}
WIN16API COLORREF GetPixel(HDC hdc, INT nXPos, INT nYPos) { return gdi::GetPixel(G(), hdc, nXPos, nYPos); }
WIN16API BOOL TextOut(HDC hdc, INT nXStart, INT nYStart, LPCSTR lpszString, INT cbString) {
    return gdi::TextOut(G(), hdc, nXStart, nYStart, lpszString, cbString);
}
// Only operations without a source work here; those that need one have to go through BitBlt or
// StretchBlt.
WIN16API BOOL PatBlt(HDC hdc, INT nLeftRect, INT nTopRect, INT nWidth, INT nHeight, DWORD fdwRop) {
    return gdi::PatBlt(G(), hdc, nLeftRect, nTopRect, nWidth, nHeight, fdwRop);
}
WIN16API BOOL BitBlt(HDC hdcDest, INT nXDest, INT nYDest, INT nWidth, INT nHeight, HDC hdcSrc, INT nXSrc, INT nYSrc,
                     DWORD fdwRop) {
    return gdi::BitBlt(G(), hdcDest, nXDest, nYDest, nWidth, nHeight, hdcSrc, nXSrc, nYSrc, fdwRop);
}
// Has a separate size for the source, where BitBlt uses one size for both sides.
WIN16API BOOL StretchBlt(HDC hdcDest, INT nXOriginDest, INT nYOriginDest, INT nWidthDest, INT nHeightDest,
                         HDC hdcSrc, INT nXOriginSrc, INT nYOriginSrc, INT nWidthSrc, INT nHeightSrc, DWORD fdwRop) {
    return gdi::StretchBlt(G(), hdcDest, nXOriginDest, nYOriginDest, nWidthDest, nHeightDest, hdcSrc, nXOriginSrc,
                           nYOriginSrc, nWidthSrc, nHeightSrc, fdwRop);
}

// The brush is an argument, so the one selected into the DC is neither used nor changed.
WIN16API INT FillRect(HDC hdc, LPCRECT lprc, HBRUSH hbr) { return gdi::FillRect(G(), hdc, lprc, hbr); }
WIN16API INT FrameRect(HDC hdc, LPCRECT lprc, HBRUSH hbr) { return gdi::FrameRect(G(), hdc, lprc, hbr); }
// Has no result, so an unknown DC or a null rectangle simply leaves the screen alone.
WIN16API void InvertRect(HDC hdc, LPCRECT lprc) { gdi::InvertRect(G(), hdc, lprc); }
// The rectangle is not const, unlike that of FillRect, so the operation is able to write a result
// into it.
WIN16API INT DrawText(HDC hdc, LPCSTR lpsz, INT cb, LPRECT lprc, UINT fuFormat) {
    return gdi::DrawText(G(), hdc, lpsz, cb, lprc, fuFormat);
}
WIN16API BOOL DrawIcon(HDC hdc, INT x, INT y, HICON hicon) { return gdi::DrawIcon(G(), hdc, x, y, hicon); }
// The one function here that needs no Graphics. FillRect uses the same operation for its system
// colour brushes, so both see the same colours.
WIN16API DWORD GetSysColor(INT nDisplayElement) { return gdi::GetSysColor(nDisplayElement); }
