// KORVANE: the About box.
//
// A modal dialog over the main window with the program's icon, name and
// version. Only its OK button closes it: the cancel command that Escape
// sends is ignored, and the box has no system menu.

#include <win16.h>

#include "korvane.h"

// What the last About box ended with: 0, or -1 when it could not be made.
INT nAboutResult = 0;

INT ShowAboutBox(HWND hWnd, HINSTANCE hInstance)
{
    FARPROC lpfnAboutProc;

    lpfnAboutProc = MakeProcInstance((FARPROC)ABOUTPROC, hInstance);
    nAboutResult = DialogBox(hInstance, "ABOUT", hWnd, (DLGPROC)lpfnAboutProc);
    FreeProcInstance(lpfnAboutProc);
    return nAboutResult;
}

BOOL ABOUTPROC(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    PAINTSTRUCT ps;

    switch (msg) {
    case WM_INITDIALOG:
        // The focus is placed here, so the dialog manager must not move it.
        SetFocus(GetDlgItem(hDlg, 768));
        return FALSE;

    case WM_PAINT:
        // The controls draw themselves.
        BeginPaint(hDlg, &ps);
        EndPaint(hDlg, &ps);
        return TRUE;

    case WM_COMMAND:
        if (wParam == 768)
            EndDialog(hDlg, 0);
        return TRUE;
    }
    return FALSE;
}
