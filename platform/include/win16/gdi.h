// GDI: device contexts, drawing objects, drawing and bitmaps.
#pragma once

#include "win16/types.h"

// ---- Records ----------------------------------------------------------------

#define LF_FACESIZE 32

// The fields stand in the order of CreateFont's arguments, so the two ways of asking for a font
// must stay in step.
typedef struct tagLOGFONT {
    INT lfHeight;  // negative: the character height; positive: the cell height
    INT lfWidth;
    // In tenths of a degree: 900 is a quarter turn.
    INT lfEscapement;
    INT lfOrientation;
    INT lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    // Room for 31 characters and the closing zero.
    char lfFaceName[LF_FACESIZE];
} LOGFONT, *LPLOGFONT;

typedef struct tagLOGPEN {
    UINT lopnStyle;
    // The width is in x; y plays no part.
    POINT lopnWidth;
    COLORREF lopnColor;
} LOGPEN, *LPLOGPEN;

typedef struct tagLOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    INT lbHatch;
} LOGBRUSH, *LPLOGBRUSH;

typedef struct tagBITMAP {
    INT bmType;
    INT bmWidth;
    INT bmHeight;
    // Rows are padded to whole 16-bit words: 17 pixels at 1 bit each need 3 bytes, so a row takes
    // 4.
    INT bmWidthBytes;
    BYTE bmPlanes;
    BYTE bmBitsPixel;
    void* bmBits;
} BITMAP, *LPBITMAP;

typedef struct tagTEXTMETRIC {
    // Ascent plus descent, with the internal leading already inside. Lines of text step by
    // tmHeight + tmExternalLeading.
    INT tmHeight;
    INT tmAscent;
    INT tmDescent;
    INT tmInternalLeading;
    INT tmExternalLeading;
    INT tmAveCharWidth;
    INT tmMaxCharWidth;
    INT tmWeight;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    // As Windows defines it, the lowest bit set here means variable pitch, the reverse of
    // FIXED_PITCH in lfPitchAndFamily.
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
    INT tmOverhang;
    INT tmDigitizedAspectX;
    INT tmDigitizedAspectY;
} TEXTMETRIC, *LPTEXTMETRIC;

// ---- Constants --------------------------------------------------------------

#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
// Stock number 9 is not assigned, so a loop over these numbers must allow for the gap.
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16

#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6

#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2

#define TRANSPARENT 1
#define OPAQUE 2

// Modes for shrinking a bitmap: the first ANDs dropped rows into kept ones, so black survives; the
// second ORs them, so white survives; the third just drops them.
#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define STRETCH_ANDSCANS BLACKONWHITE
#define STRETCH_ORSCANS WHITEONBLACK
#define STRETCH_DELETESCANS COLORONCOLOR

// The third and fourth hex digits are a truth table over pattern 0xF0, source 0xCC and destination
// 0xAA. SRCAND is 0xCC & 0xAA = 0x88, and SRCINVERT is 0xCC ^ 0xAA = 0x66.
#define SRCCOPY 0x00CC0020L
#define SRCPAINT 0x00EE0086L
#define SRCAND 0x008800C6L
#define SRCINVERT 0x00660046L
#define SRCERASE 0x00440328L
#define NOTSRCCOPY 0x00330008L
#define NOTSRCERASE 0x001100A6L
#define MERGECOPY 0x00C000CAL
#define MERGEPAINT 0x00BB0226L
#define PATCOPY 0x00F00021L
#define PATPAINT 0x00FB0A09L
#define PATINVERT 0x005A0049L
#define DSTINVERT 0x00550009L
#define BLACKNESS 0x00000042L
#define WHITENESS 0x00FF0062L

// Each code less one is a truth table over pen 1100 and destination 1010: R2_XORPEN is 7, and 7 -
// 1 = 0110, their exclusive or.
#define R2_BLACK 1
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16

#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_HEAVY 900

#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define SHIFTJIS_CHARSET 128
#define OEM_CHARSET 255

#define OUT_DEFAULT_PRECIS 0
#define OUT_STRING_PRECIS 1
#define OUT_CHARACTER_PRECIS 2
#define OUT_STROKE_PRECIS 3
#define CLIP_DEFAULT_PRECIS 0
#define CLIP_CHARACTER_PRECIS 1
#define CLIP_STROKE_PRECIS 2
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
// Pitch and family share one byte, pitch in the low bits and family in the high four: FIXED_PITCH
// | FF_MODERN is 0x31.
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50

// System bitmaps for LoadBitmap(NULL, MAKEINTRESOURCE(...)).
#define OBM_CLOSE 32754
#define OBM_UPARROW 32753
#define OBM_DNARROW 32752
#define OBM_RGARROW 32751
#define OBM_LFARROW 32750
#define OBM_REDUCE 32749
#define OBM_ZOOM 32748
#define OBM_RESTORE 32747
#define OBM_CHECK 32760

#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5
// The region and clip calls report failure as 0, while an empty region is a success with value 1.
// Being a macro, ERROR also replaces that word in the code of every file that includes this
// header.
#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3

// ---- Device contexts --------------------------------------------------------

WIN16API HDC CreateCompatibleDC(HDC hdc);
WIN16API BOOL DeleteDC(HDC hdc);
WIN16API INT SaveDC(HDC hdc);
// A positive number names a level returned by SaveDC; -1 means the most recent save. Levels saved
// after the restored one are discarded.
WIN16API BOOL RestoreDC(HDC hdc, INT nSavedDC);
WIN16API INT GetDeviceCaps(HDC hdc, INT iCapability);

#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMCOLORS 24
#define LOGPIXELSX 88
#define LOGPIXELSY 90

// ---- Objects ----------------------------------------------------------------

WIN16API HGDIOBJ GetStockObject(INT fnObject);
WIN16API HPEN CreatePen(INT fnPenStyle, INT nWidth, COLORREF clrref);
WIN16API HPEN CreatePenIndirect(const LOGPEN* lplgpn);
WIN16API HBRUSH CreateSolidBrush(COLORREF clrref);
WIN16API HBRUSH CreateBrushIndirect(const LOGBRUSH* lplb);
WIN16API HFONT CreateFont(INT nHeight, INT nWidth, INT nEscapement, INT nOrientation, INT fnWeight,
                          BYTE fbItalic, BYTE fbUnderline, BYTE fbStrikeOut, BYTE fbCharSet,
                          BYTE fbOutputPrecision, BYTE fbClipPrecision, BYTE fbQuality,
                          BYTE fbPitchAndFamily, LPCSTR lpszFace);
WIN16API HFONT CreateFontIndirect(const LOGFONT* lplf);
WIN16API HBITMAP CreateCompatibleBitmap(HDC hdc, INT nWidth, INT nHeight);
WIN16API HBITMAP CreateBitmap(INT nWidth, INT nHeight, UINT cbPlanes, UINT cbBits, const void* lpvBits);
WIN16API HBITMAP LoadBitmap(HINSTANCE hinst, LPCSTR lpszBitmap);
// Returns the object it replaces; callers keep it and select it back before deleting their own.
WIN16API HGDIOBJ SelectObject(HDC hdc, HGDIOBJ hgdiobj);
WIN16API BOOL DeleteObject(HGDIOBJ hgdiobj);
WIN16API INT GetObject(HGDIOBJ hgdiobj, INT cbBuffer, void* lpvObject);
WIN16API BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC lptm);
// Width is in the low word and height in the high word: 80 by 16 comes back as 0x00100050.
WIN16API DWORD GetTextExtent(HDC hdc, LPCSTR lpszString, INT cbString);

// ---- Regions ----------------------------------------------------------------

WIN16API HRGN CreateRectRgn(INT nLeftRect, INT nTopRect, INT nRightRect, INT nBottomRect);
WIN16API HRGN CreateRectRgnIndirect(LPCRECT lprc);
// hrgnDest must already be a region, since its contents are replaced and no new handle is made.
// RGN_COPY reads just hrgnSrc1.
WIN16API INT CombineRgn(HRGN hrgnDest, HRGN hrgnSrc1, HRGN hrgnSrc2, INT fnCombineMode);
// A region of 0 removes the clip, so drawing reaches the whole surface again.
WIN16API INT SelectClipRgn(HDC hdc, HRGN hrgn);
WIN16API INT IntersectClipRect(HDC hdc, INT nLeft, INT nTop, INT nRight, INT nBottom);
WIN16API INT ExcludeClipRect(HDC hdc, INT nLeft, INT nTop, INT nRight, INT nBottom);
WIN16API INT GetClipBox(HDC hdc, LPRECT lprc);

// ---- Attributes -------------------------------------------------------------

WIN16API COLORREF SetBkColor(HDC hdc, COLORREF clrref);
WIN16API COLORREF GetBkColor(HDC hdc);
WIN16API INT SetBkMode(HDC hdc, INT fnBkMode);
WIN16API INT GetBkMode(HDC hdc);
WIN16API COLORREF SetTextColor(HDC hdc, COLORREF clrref);
WIN16API COLORREF GetTextColor(HDC hdc);
WIN16API INT SetROP2(HDC hdc, INT fnDrawMode);
WIN16API INT SetStretchBltMode(HDC hdc, INT fnStretchMode);
WIN16API DWORD SetWindowOrg(HDC hdc, INT nXOrigin, INT nYOrigin);
// A device coordinate is logical - window origin + viewport origin: x 30 with origins 10 and 5
// lands on 25.
WIN16API DWORD SetViewportOrg(HDC hdc, INT nXOrigin, INT nYOrigin);

// ---- Drawing ----------------------------------------------------------------

WIN16API DWORD MoveTo(HDC hdc, INT nXPos, INT nYPos);
// The end point is not drawn: from (0,0) to (5,0) sets x 0 to 4. The current position still moves
// there.
WIN16API BOOL LineTo(HDC hdc, INT nXEnd, INT nYEnd);
WIN16API BOOL Rectangle(HDC hdc, INT nLeftRect, INT nTopRect, INT nRightRect, INT nBottomRect);
WIN16API BOOL Ellipse(HDC hdc, INT nLeftRect, INT nTopRect, INT nRightRect, INT nBottomRect);
WIN16API COLORREF SetPixel(HDC hdc, INT nXPos, INT nYPos, COLORREF clrref);
WIN16API COLORREF GetPixel(HDC hdc, INT nXPos, INT nYPos);
WIN16API BOOL TextOut(HDC hdc, INT nXStart, INT nYStart, LPCSTR lpszString, INT cbString);
// Takes a width and height, unlike Rectangle, which takes edges. There is no source, so just the
// operations without one fit.
WIN16API BOOL PatBlt(HDC hdc, INT nLeftRect, INT nTopRect, INT nWidth, INT nHeight, DWORD fdwRop);
WIN16API BOOL BitBlt(HDC hdcDest, INT nXDest, INT nYDest, INT nWidth, INT nHeight, HDC hdcSrc, INT nXSrc,
                     INT nYSrc, DWORD fdwRop);
WIN16API BOOL StretchBlt(HDC hdcDest, INT nXOriginDest, INT nYOriginDest, INT nWidthDest, INT nHeightDest,
                         HDC hdcSrc, INT nXOriginSrc, INT nYOriginSrc, INT nWidthSrc, INT nHeightSrc,
                         DWORD fdwRop);

// ---- Rectangles -------------------------------------------------------------

WIN16API void SetRect(LPRECT lprc, INT nLeft, INT nTop, INT nRight, INT nBottom);
WIN16API void SetRectEmpty(LPRECT lprc);
WIN16API void CopyRect(LPRECT lprcDst, LPCRECT lprcSrc);
WIN16API void OffsetRect(LPRECT lprc, INT x, INT y);
// Moves every edge, so 10 to 20 grown by 2 becomes 8 to 22, 4 wider; negative amounts shrink.
WIN16API void InflateRect(LPRECT lprc, INT xAmt, INT yAmt);
// Boxes that merely touch, such as 0 to 10 and 10 to 20, share no pixel and give FALSE with an
// empty result.
WIN16API BOOL IntersectRect(LPRECT lprcDst, LPCRECT lprcSrc1, LPCRECT lprcSrc2);
WIN16API BOOL UnionRect(LPRECT lprcDst, LPCRECT lprcSrc1, LPCRECT lprcSrc2);
WIN16API BOOL IsRectEmpty(LPCRECT lprc);
// Points on the left and top edges are inside, those on the right and bottom are not, so adjoining
// boxes never both claim a point.
WIN16API BOOL PtInRect(LPCRECT lprc, POINT pt);
WIN16API BOOL EqualRect(LPCRECT lprc1, LPCRECT lprc2);
