// Dialogs from templates: creation in dialog units, WM_INITDIALOG and its
// focus rule, the modal loop, and the API calls that make and end dialogs.
#include <string>

#include "gdi/box.h"
#include "kernel/module_loader.h"
#include "win16.h"
#include "user/dialog.h"
#include "user/modal_loop.h"
#include "user/stacking_order.h"
#include "user/user_internal.h"

namespace win16 {

namespace {

// Turns a dialog template into a window with controls, and runs it modally when asked.
// CreateDialogFromTemplate measures the font, sizes and creates the window hidden, stores a
// DialogState in the window record, then makes the controls and sends WM_INITDIALOG. That state is
// the shared link: EndDialog marks it as ended, and RunModalDialog reads it again before each
// message and destroys the dialog afterwards. The API functions at the end load a template
// resource and pass it into this path.
Window* DialogWindow(HWND dialog) {
    Window* window = LookupWindow(dialog);
    // The number of extra bytes decides what counts as a dialog, not the class name. For a window
    // with fewer than 40, reads yield nothing and writes do nothing.
    if (window == nullptr || window->extra.size() < static_cast<std::size_t>(kDialogExtraBytes)) return nullptr;
    return window;
}

}  // namespace

// The result is a copy. A change takes effect only through WriteDialogState, and a copy held
// across a sent message may be out of date, so read again after calling out.
std::optional<DialogState> ReadDialogState(HWND dialog) {
    Window* window = DialogWindow(dialog);
    if (window == nullptr) return std::nullopt;
    return window->dialog;
}

// Replaces the whole state, not single fields, and does nothing when the window is gone.
void WriteDialogState(HWND dialog, const DialogState& state) {
    if (Window* window = DialogWindow(dialog)) window->dialog = state;
}

namespace {

// Dialog font sizes are points; the screen has 96 pixels per logical inch.
constexpr INT kPixelsPerInch = 96;

HFONT CreateTemplateFont(const DialogTemplate& dialogTemplate) {
    // Font size 0 means the template sets no font. The 0 handle makes BaseUnitsOf measure the
    // system font and leaves the controls without a WM_SETFONT.
    if (dialogTemplate.fontSize == 0) return 0;
    // Adding 36, half of 72, rounds to the nearest pixel: 8 points give (768 + 36) / 72 = 11. The
    // negative sign asks CreateFont for a character height instead of a cell height.
    const INT height = static_cast<INT>(-((dialogTemplate.fontSize * kPixelsPerInch + 36) / 72));
    return CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, dialogTemplate.fontFace.c_str());
}

POINT BaseUnitsOf(HFONT font) {
    const HDC hdc = GetDC(0);
    const HGDIOBJ previous = SelectObject(hdc, font != 0 ? font : GetStockObject(SYSTEM_FONT));
    TEXTMETRIC metrics{};
    GetTextMetrics(hdc, &metrics);
    // The old font must be back in the device context before callers delete the measured one,
    // since a selected font must not be deleted.
    SelectObject(hdc, previous);
    ReleaseDC(0, hdc);
    // Metrics left at zero would shrink the whole dialog to nothing, so 8 by 16 stands in for
    // them.
    return POINT{metrics.tmAveCharWidth > 0 ? metrics.tmAveCharWidth : INT{8},
                 metrics.tmHeight > 0 ? metrics.tmHeight : INT{16}};
}

// A dialog unit turns into a 16-bit pixel count, as MapDialogRect and the
// controls' places hand it out.
INT ToPixelsX(INT units, const POINT& base) { return static_cast<INT>(units * base.x / 4); }
INT ToPixelsY(INT units, const POINT& base) { return static_cast<INT>(units * base.y / 8); }

// The dialog's outer rectangle on the screen: the template's position is
// relative to the owner's client area (to the screen with DS_ABSALIGN or
// without an owner), its size that of the client area.
Box DialogRectangle(const DialogTemplate& t, DWORD exStyle, HWND owner, const POINT& base) {
    POINT origin{0, 0};
    if (owner != 0 && !(t.style & DS_ABSALIGN)) ClientToScreen(owner, &origin);
    FrameStyle frame;
    frame.style = t.style;
    frame.exStyle = exStyle;
    frame.hasMenuBar = !t.menuName.empty();
    const Box insets = Box::FromRect(FrameInsets(frame));
    const int left = origin.x + ToPixelsX(t.x, base);
    const int top = origin.y + ToPixelsY(t.y, base);
    return Box{left, top, left + insets.left + ToPixelsX(t.cx, base) + insets.right,
               top + insets.top + ToPixelsY(t.cy, base) + insets.bottom};
}

HMENU TemplateMenu(const DialogTemplate& t, HINSTANCE instance) {
    if (t.menuName.empty()) return 0;
    return LoadMenu(instance, t.menuName.c_str());
}

// Controls are kept in creation order among their siblings, so that the
// first control is the dialog's first child and the tab order follows it.
bool CreateControls(HWND dialog, const DialogTemplate& t, HINSTANCE instance, const POINT& base, HFONT font) {
    for (const DialogControlTemplate& control : t.controls) {
        // For a child window the menu argument carries the control's id, hence the cast. WS_CHILD
        // is added whatever the template says.
        const HWND child = CreateWindowEx(
            control.exStyle, control.className.c_str(), control.text.c_str(), control.style | WS_CHILD,
            ToPixelsX(control.x, base), ToPixelsY(control.y, base), ToPixelsX(control.cx, base),
            ToPixelsY(control.cy, base), dialog, static_cast<HMENU>(control.id), instance, nullptr);
        // Controls made so far are left in place; the caller destroys the dialog and they go with
        // it.
        if (child == 0) return false;
        if (Window* window = LookupWindow(child)) StackingOrder(Windows()).Place(*window, HWND_BOTTOM);
        if (font != 0) SendMessage(child, WM_SETFONT, font, 0);
    }
    return true;
}

// No tab stop has handle 0, so the search starts outside the list and yields its first entry, or 0
// when the list is empty.
HWND FirstTabStop(HWND dialog) { return GetNextDlgTabItem(dialog, 0, FALSE); }

// After WM_INITDIALOG: TRUE asks the manager to focus the first tab stop;
// FALSE means the procedure placed the focus itself. A hidden dialog only
// remembers the control, and gives it the focus when it is activated.
void ApplyInitialFocus(HWND dialog, bool managerSetsFocus, bool willShow) {
    auto state = ReadDialogState(dialog);
    if (!state) return;
    const HWND first = FirstTabStop(dialog);
    if (managerSetsFocus) {
        // Stored before SetFocus, so that messages sent during the focus change already find the
        // control in the state.
        state->savedFocus = first;
        WriteDialogState(dialog, *state);
        if (willShow && first != 0) SetFocus(first);
        return;
    }
    // The procedure either focused a control or named one in the state.
    const HWND focus = GetFocus();
    // A focus inside the dialog wins. Otherwise a saved control is kept if it is still a child,
    // and the first tab stop is the last resort.
    if (focus != 0 && IsChild(dialog, focus)) state->savedFocus = focus;
    else if (state->savedFocus == 0 || !IsChild(dialog, state->savedFocus)) state->savedFocus = first;
    WriteDialogState(dialog, *state);
}

}  // namespace

POINT DialogBaseUnits(const DialogTemplate& dialogTemplate) {
    const HFONT font = CreateTemplateFont(dialogTemplate);
    const POINT base = BaseUnitsOf(font);
    if (font != 0) DeleteObject(font);
    return base;
}

void CentreDialogOnScreen(HWND dialog) {
    RECT rect;
    GetWindowRect(dialog, &rect);
    const Box box = Box::FromRect(rect);
    const RECT centred = box.Translated((GetSystemMetrics(SM_CXSCREEN) - box.Width()) / 2 - box.left,
                                        (GetSystemMetrics(SM_CYSCREEN) - box.Height()) / 2 - box.top)
                             .WrappedRect();
    SetWindowPos(dialog, 0, centred.left, centred.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND CreateDialogFromTemplate(const DialogTemplate& t, HINSTANCE instance, HWND owner, DLGPROC procedure,
                              LPARAM initParam, DialogShow show) {
    if (owner != 0 && !IsWindow(owner)) return 0;
    const HFONT font = CreateTemplateFont(t);
    const POINT base = BaseUnitsOf(font);
    const DWORD exStyle = t.exStyle | ((t.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0);
    // CreateWindowEx takes the place and size as 16-bit values: a dialog
    // past the plane's end stands at the 16-bit sums of its parts.
    const Box rect = DialogRectangle(t, exStyle, owner, base);
    const RECT place = rect.WrappedRect();
    const std::string className = t.className.empty() ? std::string(kDialogClassName) : t.className;
    const HWND dialog = CreateWindowEx(exStyle, className.c_str(), t.caption.c_str(), t.style & ~WS_VISIBLE,
                                       place.left, place.top, rect.Width(), rect.Height(), owner,
                                       TemplateMenu(t, instance), instance, nullptr);
    Window* window = LookupWindow(dialog);
    if (window == nullptr || window->extra.size() < static_cast<std::size_t>(kDialogExtraBytes)) {
        if (dialog != 0) DestroyWindow(dialog);
        if (font != 0) DeleteObject(font);
        return 0;
    }
    DialogState state;
    state.procedure = procedure;
    state.font = font;
    state.ownsFont = font != 0;
    state.baseX = base.x;
    state.baseY = base.y;
    WriteDialogState(dialog, state);
    if (!CreateControls(dialog, t, instance, base, font)) {
            DestroyWindow(dialog);
        return 0;
    }
    const bool willShow = show == DialogShow::AsTemplateSays && (t.style & WS_VISIBLE);
    const LRESULT handled = SendMessage(dialog, WM_INITDIALOG, FirstTabStop(dialog), initParam);
    if (!IsWindow(dialog)) return 0;
    ApplyInitialFocus(dialog, handled != 0, willShow);
    if (willShow) {
        ShowWindow(dialog, SW_SHOWNORMAL);
        UpdateWindow(dialog);
    }
    return dialog;
}

INT RunModalDialog(HWND dialog, HWND owner) {
    if (owner != 0) {
        Window* ownerWindow = LookupWindow(owner);
        // The owner given may be a control, so its top-level window is the one disabled. A dead
        // handle counts as no owner.
        owner = ownerWindow != nullptr ? Windows().TopLevelOf(*ownerWindow)->handle : 0;
    }
    // An owner that was already disabled, perhaps by another modal dialog, must stay so
    // afterwards.
    const bool ownerWasEnabled = owner != 0 && IsWindowEnabled(owner);
    if (ownerWasEnabled) EnableWindow(owner, FALSE);
    ShowWindow(dialog, SW_SHOWNORMAL);
    UpdateWindow(dialog);
    {
        // The quit message, should it come, belongs to the program's own
        // loop: the modal loop puts it back as it ends.
        ModalLoop loop(dialog, LoopCapture::Leave, LoopScheduling::Shared);
        MSG message;
        // If the procedure called EndDialog during WM_INITDIALOG, the state is already ended and
        // no message is fetched. A destroyed dialog has no state, which ends the loop too.
        for (auto state = ReadDialogState(dialog); state && !state->ended; state = ReadDialogState(dialog)) {
            if (!loop.Next(message)) break;
            // IsDialogMessage dispatches what belongs to the dialog; only messages for other
            // windows are left to dispatch here.
            if (!IsDialogMessage(dialog, &message)) {
                TranslateMessage(&message);
                DispatchMessage(&message);
            }
        }
    }
    auto state = ReadDialogState(dialog);
    // Leaving the loop without EndDialog, by a quit or by the dialog's destruction, gives -1.
    const INT result = state && state->ended ? state->result : INT{-1};
    // The owner comes back before the dialog goes, so activation returns to it.
    if (ownerWasEnabled && IsWindow(owner)) EnableWindow(owner, TRUE);
    if (IsWindow(dialog)) {
        if (owner != 0 && IsWindow(owner) && GetActiveWindow() == dialog) SetActiveWindow(owner);
        DestroyWindow(dialog);
    }
    return result;
}

INT DialogBoxFromTemplate(const DialogTemplate& t, HINSTANCE instance, HWND owner, DLGPROC procedure,
                          LPARAM initParam) {
    const HWND dialog = CreateDialogFromTemplate(t, instance, owner, procedure, initParam, DialogShow::Hidden);
    if (dialog == 0) return -1;
    return RunModalDialog(dialog, owner);
}

}  // namespace win16

using namespace win16;

namespace {

std::optional<DialogTemplate> LoadDialogTemplate(HINSTANCE instance, LPCSTR name) {
    if (name == nullptr) return std::nullopt;
    const auto bytes = LoadModuleResource(instance, RT_DIALOG, name);
    if (bytes.empty()) return std::nullopt;
    return ParseDialogTemplate(bytes);
}

}  // namespace

WIN16API HWND CreateDialogParam(HINSTANCE hinst, LPCSTR lpszDlgTemp, HWND hwndOwner, DLGPROC dlgprc,
                                LPARAM lParamInit) {
    const auto dialogTemplate = LoadDialogTemplate(hinst, lpszDlgTemp);
    if (!dialogTemplate) return 0;
    return CreateDialogFromTemplate(*dialogTemplate, hinst, hwndOwner, dlgprc, lParamInit,
                                    DialogShow::AsTemplateSays);
}

WIN16API HWND CreateDialog(HINSTANCE hinst, LPCSTR lpszDlgTemp, HWND hwndOwner, DLGPROC dlgprc) {
    return CreateDialogParam(hinst, lpszDlgTemp, hwndOwner, dlgprc, 0);
}

WIN16API INT DialogBoxParam(HINSTANCE hinst, LPCSTR lpszDlgTemp, HWND hwndOwner, DLGPROC dlgprc,
                            LPARAM lParamInit) {
    const auto dialogTemplate = LoadDialogTemplate(hinst, lpszDlgTemp);
    // Failure is -1 here but 0 in CreateDialogParam, as 0 is an ordinary result for EndDialog to
    // pass.
    if (!dialogTemplate) return -1;
    return DialogBoxFromTemplate(*dialogTemplate, hinst, hwndOwner, dlgprc, lParamInit);
}

WIN16API INT DialogBox(HINSTANCE hinst, LPCSTR lpszDlgTemp, HWND hwndOwner, DLGPROC dlgprc) {
    return DialogBoxParam(hinst, lpszDlgTemp, hwndOwner, dlgprc, 0);
}

WIN16API void EndDialog(HWND hwndDlg, INT nResult) {
    auto state = ReadDialogState(hwndDlg);
    if (!state) return;
    // Only marks the dialog as ended; RunModalDialog destroys it once the current message has been
    // handled.
    state->ended = true;
    state->result = nResult;
    WriteDialogState(hwndDlg, *state);
    // The modal loop may be waiting in GetMessage, perhaps in another task.
    PostMessage(hwndDlg, WM_NULL, 0, 0);
}

// Converts in place with the base units saved at creation. At base 8 by 16 the rectangle (4, 8,
// 44, 22) becomes (8, 16, 88, 44).
WIN16API void MapDialogRect(HWND hwndDlg, LPRECT lprc) {
    auto state = ReadDialogState(hwndDlg);
    if (!state || lprc == nullptr) return;
    const POINT base{state->baseX, state->baseY};
    lprc->left = ToPixelsX(lprc->left, base);
    lprc->right = ToPixelsX(lprc->right, base);
    lprc->top = ToPixelsY(lprc->top, base);
    lprc->bottom = ToPixelsY(lprc->bottom, base);
}
