// COMMDLG: the colour dialog.
#pragma once

#include "win16/types.h"

typedef UINT (*COMMDLGHOOKPROC)(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

typedef struct tagCHOOSECOLOR {
    // Callers set this to sizeof(CHOOSECOLOR); the pointer fields make the size depend on the
    // host.
    DWORD lStructSize;
    HWND hwndOwner;
    HWND hInstance;
    // Carries the chosen colour out and, with CC_RGBINIT set, the first selection in.
    COLORREF rgbResult;
    COLORREF* lpCustColors;
    DWORD Flags;
    LPARAM lCustData;
    COMMDLGHOOKPROC lpfnHook;
    LPCSTR lpTemplateName;
} CHOOSECOLOR, *LPCHOOSECOLOR;

#define CC_RGBINIT 0x00000001L
#define CC_FULLOPEN 0x00000002L
#define CC_PREVENTFULLOPEN 0x00000004L
#define CC_SHOWHELP 0x00000008L
#define CC_ENABLEHOOK 0x00000010L
#define CC_ENABLETEMPLATE 0x00000020L
#define CC_ENABLETEMPLATEHANDLE 0x00000040L

WIN16API BOOL ChooseColor(LPCHOOSECOLOR lpcc);
