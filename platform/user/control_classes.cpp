// The platform's global window classes for dialogs and their controls.
#include "win16.h"
#include "user/control.h"
#include "user/dialog.h"
#include "user/task_switching.h"
#include "user/user_internal.h"

namespace win16 {

namespace {

// Registers the window classes for dialogs, their controls and the switch box, and holds the font,
// focus and message handling that controls have in common. RegisterControlClasses sends most
// classes through RegisterGlobalClass, which adds CS_GLOBALCLASS and leaves the fields it does not
// set at zero. The button and list box procedures offer messages to HandleCommonControlMessage
// first and go on only when it returns false. The font it stores for WM_SETFONT lies in the
// window's extra bytes, where SelectControlFont finds it when painting, so those bytes must be
// reserved at registration.
void RegisterGlobalClass(LPCSTR name, UINT style, WINDOWPROC procedure, INT extraBytes, HBRUSH background) {
    WNDCLASS description{};
    description.style = style | CS_GLOBALCLASS;
    description.lpfnWndProc = procedure;
    description.cbWndExtra = extraBytes;
    description.hbrBackground = background;
    description.lpszClassName = name;
    Windows().RegisterClass(description, 0, true);
}

}  // namespace

void RegisterControlClasses() {
    // Dialogs and static controls stand on the window colour, as on Windows
    // 3.1; buttons paint their whole face themselves.
    const auto windowColour = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterGlobalClass(kDialogClassName, CS_DBLCLKS | CS_SAVEBITS, DialogWindowProcedure, kDialogExtraBytes,
                        windowColour);
    RegisterGlobalClass("button", CS_DBLCLKS, ButtonProcedure, kControlExtraBytes, 0);
    RegisterGlobalClass("static", 0, StaticProcedure, kControlExtraBytes, 0);
    // Without CS_DBLCLKS no WM_LBUTTONDBLCLK would arrive, and so no LBN_DBLCLK would go out.
    RegisterGlobalClass("ListBox", CS_DBLCLKS, ListBoxProcedure, kControlExtraBytes, 0);
    RegisterSwitchBoxClass();
}

HGDIOBJ SelectControlFont(HWND control, HDC hdc) {
    const HFONT font = static_cast<HFONT>(GetWindowWord(control, kControlFontOffset));
    return SelectObject(hdc, font != 0 ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
}

// Every dot lies between the box's edges, so each coordinate handed to
// PatBlt is within 16 bits.
void DrawDottedFocusRect(HDC hdc, const Box& box) {
    if (box.Empty()) return;
    for (int x = box.left; x < box.right; x += 2) {
        PatBlt(hdc, x, box.top, 1, 1, DSTINVERT);
        PatBlt(hdc, x, box.bottom - 1, 1, 1, DSTINVERT);
    }
    // The sides leave out the corner rows, since inverting a dot twice would erase it. For a box
    // from 0 to 5 the sides get y = 2 only; 0 and 4 belong to the rows above.
    for (int y = box.top + 2; y < box.bottom - 1; y += 2) {
        PatBlt(hdc, box.left, y, 1, 1, DSTINVERT);
        PatBlt(hdc, box.right - 1, y, 1, 1, DSTINVERT);
    }
}

bool HandleCommonControlMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    // Nothing is stored here: the controls ask IsWindowEnabled for their text colour when they
    // paint.
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, FALSE);
        result = 0;
        return true;
    case WM_SETTEXT:
        result = DefWindowProc(hwnd, message, wParam, lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return true;
    case WM_SETFONT:
        SetWindowWord(hwnd, kControlFontOffset, wParam);
        if (lParam != 0) InvalidateRect(hwnd, nullptr, FALSE);
        result = 0;
        return true;
    case WM_GETFONT:
        result = GetWindowWord(hwnd, kControlFontOffset);
        return true;
    default:
        return false;
    }
}

}  // namespace win16
