// Basic types, records and helper macros of the platform API.
//
// The widths are those of 16-bit Windows: handles, `INT`, `UINT`, `BOOL` and
// `WPARAM` are 16 bits; `LONG`, `LPARAM`, `LRESULT`, `COLORREF` and `HHOOK`
// are 32 bits. Programs use these names for every value the platform gives or
// takes, so their arithmetic wraps as it would on the real system.
#pragma once

#include <assert.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define WIN16_EXTERN_C extern "C"
#else
#define WIN16_EXTERN_C
#endif

// Every platform call is a C function exported from the platform library.
#define WIN16API WIN16_EXTERN_C __attribute__((visibility("default")))
// Every routine a module exports to the platform or to other modules.
#define WIN16EXPORT WIN16_EXTERN_C __attribute__((visibility("default")))

// Calling-convention and pointer-size words of 16-bit sources. They carry no
// meaning on this platform and are kept so programs read as they always have.
#define FAR
#define NEAR
#define PASCAL
#define CALLBACK
#define WINAPI
#define EXPORT
#define _export
#define VOID void
#define CONST const

typedef int16_t INT;
typedef uint16_t UINT;
typedef int16_t BOOL;
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef float FLOAT;
typedef char CHAR;

typedef UINT WPARAM;
typedef LONG LPARAM;
typedef LONG LRESULT;
typedef DWORD COLORREF;
typedef DWORD HHOOK;

typedef char* LPSTR;
typedef const char* LPCSTR;
typedef char* PSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef BYTE* LPBYTE;
typedef WORD* LPWORD;
typedef DWORD* LPDWORD;
typedef INT* LPINT;
typedef LONG* LPLONG;
typedef COLORREF* LPCOLORREF;

// All handles are 16-bit numbers; 0 is never a valid handle.
typedef WORD HANDLE;
typedef HANDLE HWND;
typedef HANDLE HINSTANCE;
typedef HANDLE HMODULE;
typedef HANDLE HTASK;
typedef HANDLE HDC;
typedef HANDLE HGDIOBJ;
typedef HANDLE HPEN;
typedef HANDLE HBRUSH;
typedef HANDLE HFONT;
typedef HANDLE HBITMAP;
typedef HANDLE HRGN;
typedef HANDLE HMENU;
typedef HANDLE HICON;
typedef HANDLE HCURSOR;
typedef HANDLE HDWP;
typedef HANDLE HGLOBAL;
typedef HANDLE HLOCAL;
typedef HANDLE HRSRC;
typedef HANDLE ATOM;
typedef INT HFILE;

#define TRUE 1
#define FALSE 0
#ifndef NULL
#define NULL 0
#endif

typedef struct tagPOINT {
    INT x;
    INT y;
} POINT, *LPPOINT;

// right and bottom lie one past the last pixel.
typedef struct tagRECT {
    INT left;
    INT top;
    INT right;
    INT bottom;
} RECT, *LPRECT;
typedef const RECT* LPCRECT;

typedef struct tagSIZE {
    INT cx;
    INT cy;
} SIZE, *LPSIZE;

// The addresses of routines: cast to the prototype the caller expects.
typedef void (*FARPROC)(void);

#define LOBYTE(w) ((BYTE)((WORD)(w) & 0xFF))
#define HIBYTE(w) ((BYTE)(((WORD)(w) >> 8) & 0xFF))
#define LOWORD(l) ((WORD)((DWORD)(l) & 0xFFFF))
#define HIWORD(l) ((WORD)(((DWORD)(l) >> 16) & 0xFFFF))
#define MAKEWORD(lo, hi) ((WORD)(((BYTE)(lo)) | ((WORD)((BYTE)(hi))) << 8))
#define MAKELONG(lo, hi) ((LONG)(((WORD)(lo)) | ((DWORD)((WORD)(hi))) << 16))
#define MAKELPARAM(lo, hi) ((LPARAM)MAKELONG(lo, hi))
#define MAKELRESULT(lo, hi) ((LRESULT)MAKELONG(lo, hi))
#define MAKEPOINT(l) (*((POINT*)&(l)))
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) ((BYTE)(rgb))
#define GetGValue(rgb) ((BYTE)(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) ((BYTE)((rgb) >> 16))
#define MAKEINTRESOURCE(i) ((LPCSTR)(uintptr_t)((WORD)(i)))
#define IS_INTRESOURCE(p) (((uintptr_t)(p)) >> 16 == 0)

// Far pointers travel in 32-bit LPARAMs. The platform keeps every stack,
// record and block it hands to programs in the low 4 GB, so these two
// conversions are exact for them. Packing checks it: an address above 4 GB
// would come back as a pointer to something else.
static inline LPARAM LparamFromPointer(const volatile void* pointer) {
    assert((uintptr_t)pointer <= 0xFFFFFFFFu && "a pointer above 4 GB cannot travel in an LPARAM");
    return (LPARAM)(uint32_t)(uintptr_t)pointer;
}
#define LPARAM_FROM_PTR(p) LparamFromPointer(p)
#define PTR_FROM_LPARAM(type, l) ((type)(uintptr_t)(uint32_t)(l))
