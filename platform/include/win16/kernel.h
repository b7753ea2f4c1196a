// KERNEL: modules and their exports, tasks, strings, profiles, files, memory.
#pragma once

#include "win16/types.h"

// ---- Modules ---------------------------------------------------------------
//
// A module (program or library) describes itself with one MODULEDEF named
// `Win16Module`, which the loader reads after opening the module's file.
// Imports name other modules; they are loaded (and their LIBMAIN run) first.

typedef struct tagEXPORTENTRY {
    WORD wOrdinal;
    LPCSTR lpszName;
    FARPROC lpfn;
} EXPORTENTRY;

typedef INT (*WINMAINPROC)(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, INT nCmdShow);
typedef INT (*LIBMAINPROC)(HINSTANCE hInstance, WORD wDataSeg, WORD cbHeapSize, LPSTR lpszCmdLine);
typedef INT (*WEPPROC)(INT nParameter);

struct tagRESOURCETABLE;

#define MODULE_PROGRAM 0
#define MODULE_LIBRARY 1

typedef struct tagMODULEDEF {
    LPCSTR lpszName;                          // "PANLIB"
    LPCSTR lpszDescription;                   // the module description
    WORD wKind;                               // MODULE_PROGRAM or MODULE_LIBRARY
    WORD cbHeapSize;                          // the local heap a library asks for
    const LPCSTR* lpImports;                  // module names, ending with NULL
    const EXPORTENTRY* lpExports;             // the export table
    WORD nExports;
    WINMAINPROC lpfnWinMain;                  // programs
    LIBMAINPROC lpfnLibMain;                  // libraries; NULL when there is none
    const struct tagRESOURCETABLE* lpResources;  // compiled resources, or NULL
} MODULEDEF;

#define WIN16_MODULE_SYMBOL "Win16Module"
#define EXPORT_COUNT(table) ((WORD)(sizeof(table) / sizeof((table)[0])))
#define EXPORT_PROC(fn) ((FARPROC)(void*)(fn))

WIN16API FARPROC GetProcAddress(HINSTANCE hModule, LPCSTR lpszProcName);
WIN16API HMODULE GetModuleHandle(LPCSTR lpszModuleName);
WIN16API INT GetModuleFileName(HINSTANCE hInstance, LPSTR lpszFileName, INT cbFileName);
WIN16API INT GetModuleUsage(HINSTANCE hInstance);
WIN16API HINSTANCE LoadLibrary(LPCSTR lpszLibFileName);
WIN16API void FreeLibrary(HINSTANCE hInstance);
WIN16API UINT WinExec(LPCSTR lpszCmdLine, UINT fuCmdShow);
WIN16API FARPROC MakeProcInstance(FARPROC lpProc, HINSTANCE hInstance);
WIN16API void FreeProcInstance(FARPROC lpProc);
WIN16API void UnlockSegment(UINT uSegment);
WIN16API void LockSegment(UINT uSegment);

// ---- Tasks and time -------------------------------------------------------

WIN16API HTASK GetCurrentTask(void);
WIN16API BOOL Yield(void);
WIN16API DWORD GetTickCount(void);
WIN16API DWORD GetCurrentTime(void);

// ---- Strings --------------------------------------------------------------

WIN16API INT lstrcmp(LPCSTR lpszString1, LPCSTR lpszString2);
WIN16API INT lstrcmpi(LPCSTR lpszString1, LPCSTR lpszString2);
WIN16API LPSTR lstrcpy(LPSTR lpszString1, LPCSTR lpszString2);
WIN16API LPSTR lstrcpyn(LPSTR lpszString1, LPCSTR lpszString2, INT cChars);
WIN16API LPSTR lstrcat(LPSTR lpszString1, LPCSTR lpszString2);
WIN16API INT lstrlen(LPCSTR lpszString);
// Formats %d, %i, %u, %x, %X, %ld, %lu, %lx, %c, %s and %% with flags, width
// and precision. Arguments follow C promotion: INT and UINT travel as int,
// LONG and DWORD as 32-bit values; %d prints the low 16 bits as signed.
WIN16API INT wsprintf(LPSTR lpszOutput, LPCSTR lpszFormat, ...);
WIN16API LPSTR AnsiUpper(LPSTR lpszString);
WIN16API LPSTR AnsiLower(LPSTR lpszString);

// ---- Memory ---------------------------------------------------------------

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)
#define LMEM_FIXED 0x0000
#define LMEM_MOVEABLE 0x0002
#define LMEM_ZEROINIT 0x0040

WIN16API HGLOBAL GlobalAlloc(UINT fuAlloc, DWORD cbAlloc);
WIN16API void* GlobalLock(HGLOBAL hglb);
WIN16API BOOL GlobalUnlock(HGLOBAL hglb);
WIN16API HGLOBAL GlobalFree(HGLOBAL hglb);
WIN16API DWORD GlobalSize(HGLOBAL hglb);
WIN16API DWORD GetFreeSpace(UINT fuFlags);

// ---- Profiles ---------------------------------------------------------------

WIN16API INT GetPrivateProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault,
                                     LPSTR lpszReturnBuffer, INT cbReturnBuffer, LPCSTR lpszFilename);
WIN16API UINT GetPrivateProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, INT nDefault, LPCSTR lpszFilename);
WIN16API BOOL WritePrivateProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszString,
                                        LPCSTR lpszFilename);
WIN16API INT GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault,
                              LPSTR lpszReturnBuffer, INT cbReturnBuffer);
WIN16API BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszString);
WIN16API UINT GetWindowsDirectory(LPSTR lpszSysPath, UINT cbSysPath);

// ---- Files ----------------------------------------------------------------

#define HFILE_ERROR ((HFILE)-1)
#define OF_READ 0x0000
#define OF_WRITE 0x0001
#define OF_READWRITE 0x0002
#define OF_SHARE_COMPAT 0x0000
#define OF_SHARE_EXCLUSIVE 0x0010
#define OF_SHARE_DENY_WRITE 0x0020
#define OF_SHARE_DENY_READ 0x0030
#define OF_SHARE_DENY_NONE 0x0040
#define OF_PARSE 0x0100
#define OF_DELETE 0x0200
#define OF_VERIFY 0x0400
#define OF_CANCEL 0x0800
#define OF_CREATE 0x1000
#define OF_PROMPT 0x2000
#define OF_EXIST 0x4000
#define OF_REOPEN 0x8000
#define OFS_MAXPATHNAME 128

typedef struct tagOFSTRUCT {
    BYTE cBytes;
    BYTE fFixedDisk;
    UINT nErrCode;
    BYTE reserved[4];
    char szPathName[OFS_MAXPATHNAME];
} OFSTRUCT, *LPOFSTRUCT;

#define READ 0
#define WRITE 1
#define READ_WRITE 2

WIN16API HFILE OpenFile(LPCSTR lpszFileName, LPOFSTRUCT lpOpenBuff, UINT fuMode);
WIN16API HFILE _lopen(LPCSTR lpszFileName, INT fnOpenMode);
WIN16API HFILE _lcreat(LPCSTR lpszFileName, INT fnAttribute);
WIN16API LONG _llseek(HFILE hf, LONG lOffset, INT nOrigin);
WIN16API UINT _lread(HFILE hf, void* hpvBuffer, UINT cbBuffer);
WIN16API UINT _lwrite(HFILE hf, const void* hpvBuffer, UINT cbBuffer);
WIN16API HFILE _lclose(HFILE hf);
