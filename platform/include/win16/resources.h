// Compiled resources: the table that the resource compiler (win16-rc) writes
// for a module, and the resource type numbers.
//
// A module built with a resource script links one generated source file that
// defines `Win16Resources`; the module's MODULEDEF points its lpResources at
// it. Each module has its own table: the symbol has hidden visibility.
#pragma once

#include "win16/types.h"

#define RT_CURSOR 1
#define RT_BITMAP 2
#define RT_ICON 3
#define RT_MENU 4
#define RT_DIALOG 5
#define RT_STRING 6
#define RT_FONTDIR 7
#define RT_FONT 8
#define RT_ACCELERATOR 9
#define RT_RCDATA 10
#define RT_GROUP_CURSOR 12
#define RT_GROUP_ICON 14
#define RT_VERSION 16

// Version resources: the usual resource number and the values of the fixed
// part's flags, operating system and file type.
#define VS_VERSION_INFO 1
#define VS_FF_DEBUG 0x00000001L
#define VS_FF_PRERELEASE 0x00000002L
#define VS_FF_PATCHED 0x00000004L
#define VS_FF_PRIVATEBUILD 0x00000008L
#define VS_FF_INFOINFERRED 0x00000010L
#define VS_FF_SPECIALBUILD 0x00000020L
#define VS_FFI_FILEFLAGSMASK 0x0000003FL
#define VOS_UNKNOWN 0x00000000L
#define VOS_DOS 0x00010000L
#define VOS__WINDOWS16 0x00000001L
#define VOS_DOS_WINDOWS16 0x00010001L
#define VFT_UNKNOWN 0x00000000L
#define VFT_APP 0x00000001L
#define VFT_DLL 0x00000002L
#define VFT_DRV 0x00000003L
#define VFT_FONT 0x00000004L
#define VFT_VXD 0x00000005L
#define VFT_STATIC_LIB 0x00000007L
#define VFT2_UNKNOWN 0x00000000L

// One resource. A named resource has lpszName set (matched without regard to
// case) and wId 0; a numbered one has lpszName NULL and its number in wId.
typedef struct tagRESOURCEENTRY {
    WORD wType;
    LPCSTR lpszName;
    WORD wId;
    const BYTE* lpData;
    DWORD cbData;
} RESOURCEENTRY;

typedef struct tagRESOURCETABLE {
    const RESOURCEENTRY* lpEntries;
    WORD nEntries;
} RESOURCETABLE;

// Defined by the source file that win16-rc generates for the module.
#ifdef __cplusplus
extern "C" {
#endif
extern __attribute__((visibility("hidden"))) const RESOURCETABLE Win16Resources;
#ifdef __cplusplus
}
#endif
