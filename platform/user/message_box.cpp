// MessageBox: a modal dialog, built in dialog units from the text's size,
// with the buttons that the style names in a row under the text. The
// caption is "Error" when none is given, as on Windows 3.1.
#include <algorithm>
#include <string>
#include <vector>

#include "win16.h"
#include "user/dialog.h"
#include "user/user_internal.h"

namespace win16 {

namespace {

struct ButtonChoice {
    WORD id;
    const char* text;
};

std::vector<ButtonChoice> ButtonsFor(UINT style) {
    switch (style & 0x000F) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default: return {{IDOK, "OK"}};
    }
}

// The default button: the first, or the second or third with
// MB_DEFBUTTON2 (0x100) and MB_DEFBUTTON3 (0x200).
std::size_t DefaultIndex(UINT style, std::size_t count) {
    const std::size_t wanted = (style >> 8) & 0x3;
    return wanted < count ? wanted : 0;
}

// A width and height in dialog units.
struct Extent {
    int cx = 0, cy = 0;
};

// The text's extent in dialog units, lines broken at the newlines.
Extent TextExtentInUnits(const std::string& text, const POINT& base) {
    const HDC hdc = GetDC(0);
    const HGDIOBJ previous = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    RECT extent = Box{0, 0, GetSystemMetrics(SM_CXSCREEN) * 3 / 4, 0}.ToRect();
    DrawText(hdc, text.c_str(), -1, &extent, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
    SelectObject(hdc, previous);
    ReleaseDC(0, hdc);
    return Extent{(extent.right * 4 + base.x - 1) / base.x, (extent.bottom * 8 + base.y - 1) / base.y};
}

// The layout is worked out in full ints; a template keeps its dialog units
// in 16 bits, so each box is narrowed to them as it is stored.
void Place(DialogControlTemplate& control, const Box& units) {
    control.x = static_cast<INT>(units.left);
    control.y = static_cast<INT>(units.top);
    control.cx = static_cast<INT>(units.Width());
    control.cy = static_cast<INT>(units.Height());
}

DialogTemplate MessageBoxTemplate(const std::string& text, const std::string& caption, UINT style) {
    constexpr int kMargin = 8, kButtonWidth = 40, kButtonHeight = 14, kGap = 6;
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_ABSALIGN;
    t.caption = caption;
    const Extent textSize = TextExtentInUnits(text, DialogBaseUnits(t));
    const auto buttons = ButtonsFor(style);
    const int count = static_cast<int>(buttons.size());
    const int rowWidth = count * kButtonWidth + (count - 1) * kGap;
    const int width = std::max(textSize.cx, rowWidth) + 2 * kMargin;
    t.cx = static_cast<INT>(width);
    t.cy = static_cast<INT>(textSize.cy + kButtonHeight + 3 * kMargin);
    DialogControlTemplate label;
    label.className = "static";
    label.text = text;
    label.id = 0xFFFF;
    label.style = WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX;
    const int labelLeft = (width - textSize.cx) / 2;
    Place(label, Box{labelLeft, kMargin, labelLeft + textSize.cx, kMargin + textSize.cy});
    t.controls.push_back(label);
    const std::size_t defaultIndex = DefaultIndex(style, buttons.size());
    Box place{(width - rowWidth) / 2, textSize.cy + 2 * kMargin, 0, 0};
    place.right = place.left + kButtonWidth;
    place.bottom = place.top + kButtonHeight;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        DialogControlTemplate button;
        button.className = "button";
        button.text = buttons[i].text;
        button.id = buttons[i].id;
        button.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        Place(button, place);
        t.controls.push_back(button);
        place.Translate(kButtonWidth + kGap, 0);
    }
    return t;
}

// The focus starts on the default button; the dialog is still hidden, so
// it is named for the dialog's activation to give.
void FocusDefaultButton(HWND dialog) {
    const LRESULT defId = SendMessage(dialog, DM_GETDEFID, 0, 0);
    auto state = ReadDialogState(dialog);
    if (!state || HIWORD(defId) != DC_HASDEFID) return;
    state->savedFocus = GetDlgItem(dialog, LOWORD(defId));
    WriteDialogState(dialog, *state);
}

// Any button ends the box with its id. Escape and the close command are
// IDCANCEL: with a Cancel button that is its answer; a box with only OK
// answers IDOK; any other box has no cancel and stays open.
BOOL MessageBoxProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        CentreDialogOnScreen(hwnd);
        FocusDefaultButton(hwnd);
        return FALSE;
    case WM_COMMAND:
        if (wParam == IDCANCEL && GetDlgItem(hwnd, IDCANCEL) == 0) {
            if (GetDlgItem(hwnd, IDOK) != 0 && GetDlgItem(hwnd, IDYES) == 0) EndDialog(hwnd, IDOK);
            return TRUE;
        }
        if (GetDlgItem(hwnd, static_cast<INT>(wParam)) != 0) EndDialog(hwnd, static_cast<INT>(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

}  // namespace win16

using namespace win16;

WIN16API INT MessageBox(HWND hwndParent, LPCSTR lpszText, LPCSTR lpszTitle, UINT fuStyle) {
    if (hwndParent != 0 && !IsWindow(hwndParent)) return 0;
    const std::string text = lpszText != nullptr ? lpszText : "";
    const std::string caption = lpszTitle != nullptr ? lpszTitle : "Error";
    const DialogTemplate t = MessageBoxTemplate(text, caption, fuStyle);
    const INT result = DialogBoxFromTemplate(t, 0, hwndParent, MessageBoxProcedure, 0);
    return result < 0 ? 0 : result;
}
