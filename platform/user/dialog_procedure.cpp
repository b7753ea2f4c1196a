// What a dialog does by itself: the default processing behind a dialog
// procedure that returns FALSE, and the keyboard interface of
// IsDialogMessage (Enter, Escape, Tab and Shift+Tab).
#include <vector>

#include "win16.h"
#include "user/dialog.h"
#include "user/user_internal.h"

namespace win16 {

namespace {

// Decides what happens to a dialog's messages on two levels. IsDialogMessage sees them before
// dispatch and turns Tab, Escape and Enter into focus moves or WM_COMMAND, after asking the
// control whether it wants the key. DefDlgProc then offers a dispatched message to the dialog
// procedure and falls back on DefaultDialogProcessing when that returns FALSE. Both levels share
// GetNextDlgTabItem for the tab order and the DialogState for the saved focus and the default
// button.
bool IsInside(HWND dialog, HWND hwnd) { return hwnd != 0 && (hwnd == dialog || IsChild(dialog, hwnd)); }

// Children of the dialog that Tab stops at, in tab order.
std::vector<HWND> TabStops(HWND dialog) {
    std::vector<HWND> stops;
    Window* window = LookupWindow(dialog);
    if (window == nullptr) return stops;
    for (HWND child : window->children) {
        Window* control = LookupWindow(child);
        // Hidden and disabled controls are passed over. The list is built anew for each request,
        // so it follows controls as they are shown or enabled.
        if (control == nullptr || !control->IsVisibleFlag() || control->IsDisabled()) continue;
        if (control->style & WS_TABSTOP) stops.push_back(child);
    }
    return stops;
}

// The control the dialog's default button is, or 0: DM_SETDEFID's choice,
// else the first BS_DEFPUSHBUTTON among the controls.
WORD DefaultButtonId(HWND dialog, const DialogState& state) {
    if (state.defaultId != 0) return state.defaultId;
    Window* window = LookupWindow(dialog);
    if (window == nullptr) return 0;
    for (HWND child : window->children) {
        // The controls are asked by message instead of by class, so a program's own control can
        // act as the default button.
        if (SendMessage(child, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) return LookupWindow(child)->id;
    }
    return 0;
}

void SetDefaultId(HWND dialog, DialogState& state, WORD id) {
    // Must be found before defaultId changes, since DefaultButtonId would then return the new id.
    const WORD previous = DefaultButtonId(dialog, state);
    state.defaultId = id;
    WriteDialogState(dialog, state);
    const HWND old = GetDlgItem(dialog, previous);
    // Moving the default from 1 to 2 makes button 1 plain again and then gives button 2 the
    // default style. Setting the same id again skips the first step.
    if (old != 0 && previous != id && (SendMessage(old, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
        SendMessage(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    const HWND next = GetDlgItem(dialog, id);
    // Only a plain push button reports this code; another kind of control keeps its style, though
    // its id is still stored.
    if (next != 0 && (SendMessage(next, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON))
        SendMessage(next, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

// Looks to the procedure like a click on the control. With no such control the handle is 0 and the
// command is still sent, so Escape works without a Cancel button.
void SendCommand(HWND dialog, WORD id) {
    SendMessage(dialog, WM_COMMAND, id, MAKELPARAM(GetDlgItem(dialog, id), BN_CLICKED));
}

// Gives the focus back to the control that had it, else the first tab stop.
void RestoreFocus(HWND dialog, const DialogState& state) {
    HWND target = state.savedFocus;
    // The saved control may have been destroyed or disabled in the meantime.
    if (target == 0 || !IsChild(dialog, target) || !IsWindowEnabled(target)) target = GetNextDlgTabItem(dialog, 0, FALSE);
    if (target != 0) SetFocus(target);
}

LRESULT DefaultDialogProcessing(HWND dialog, DialogState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ACTIVATE:
        if (wParam == WA_INACTIVE) {
            const HWND focus = GetFocus();
            // A focus outside the dialog is not recorded, so the control saved earlier stays
            // remembered.
            if (focus != 0 && IsChild(dialog, focus)) {
                state.savedFocus = focus;
                WriteDialogState(dialog, state);
            }
        } else if (!IsIconic(dialog)) {
            // The focus goes to the dialog itself first; the WM_SETFOCUS this causes passes it on
            // to the saved control. A minimised dialog takes no focus.
            SetFocus(dialog);
        }
        return 0;
    case WM_SETFOCUS:
        RestoreFocus(dialog, state);
        return 0;
    case WM_CLOSE:
        // Closing a dialog is its cancel command; the procedure decides.
        SendCommand(dialog, IDCANCEL);
        return 0;
    case WM_NCDESTROY:
        // By now the child controls are destroyed and no longer use the font. Clearing the handle
        // in the stored state keeps it from being deleted twice.
        if (state.ownsFont && state.font != 0) DeleteObject(state.font);
        state.font = 0;
        WriteDialogState(dialog, state);
        return DefWindowProc(dialog, message, wParam, lParam);
    case WM_GETFONT:
        return state.font;
    case DM_GETDEFID: {
        const WORD id = DefaultButtonId(dialog, state);
        // The id is in the low word and DC_HASDEFID in the high word, by which a caller tells an
        // answer from none.
        return id != 0 ? MAKELONG(id, DC_HASDEFID) : 0;
    }
    case DM_SETDEFID:
        SetDefaultId(dialog, state, static_cast<WORD>(wParam));
        return TRUE;
    case WM_NEXTDLGCTL: {
        // With lParam set, wParam is the control's handle; otherwise it gives the direction,
        // nonzero meaning backwards from the focus.
        const HWND target = lParam != 0 ? static_cast<HWND>(wParam)
                                        : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0 ? TRUE : FALSE);
        if (target != 0) SetFocus(target);
        return 0;
    }
    default:
        return DefWindowProc(dialog, message, wParam, lParam);
    }
}

// Messages whose handled result is the procedure's own return value rather
// than the message result it leaves in the window.
bool ReturnsProcedureValue(UINT message) {
    return message == WM_INITDIALOG || message == WM_CTLCOLOR || message == WM_GETDLGCODE;
}

}  // namespace

LRESULT DialogWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefDlgProc(hwnd, message, wParam, lParam);
}

}  // namespace win16

using namespace win16;

WIN16API LRESULT DefDlgProc(HWND hwndDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    auto state = ReadDialogState(hwndDlg);
    if (!state) return DefWindowProc(hwndDlg, uMsg, wParam, lParam);
    if (state->procedure != nullptr) {
        // Cleared first, so that a procedure returning TRUE without setting a result yields 0 and
        // not one left by an earlier message.
        SetWindowLong(hwndDlg, kDialogMessageResult, 0);
        const BOOL handled = state->procedure(hwndDlg, uMsg, wParam, lParam);
        // Returned even when FALSE, because CreateDialogFromTemplate reads it as the answer on who
        // sets the focus.
        if (uMsg == WM_INITDIALOG) return handled;
        if (handled) return ReturnsProcedureValue(uMsg) ? handled : GetWindowLong(hwndDlg, kDialogMessageResult);
        // The procedure may have ended or changed the dialog meanwhile.
        state = ReadDialogState(hwndDlg);
        if (!state) return 0;
    }
    // Without a procedure nobody has placed the focus, so TRUE leaves that to the manager.
    if (uMsg == WM_INITDIALOG) return TRUE;
    return DefaultDialogProcessing(hwndDlg, *state, uMsg, wParam, lParam);
}

WIN16API HWND GetNextDlgTabItem(HWND hwndDlg, HWND hwndCtrl, BOOL fPrevious) {
    const std::vector<HWND> stops = TabStops(hwndDlg);
    if (stops.empty()) return 0;
    // The list's size serves as "not found", for a control that is 0 or not a tab stop.
    std::size_t position = stops.size();
    for (std::size_t i = 0; i < stops.size(); ++i)
        if (stops[i] == hwndCtrl) position = i;
    const std::size_t count = stops.size();
    if (position == count) return fPrevious ? stops.back() : stops.front();
    // Wraps at both ends: of three stops, back from 0 gives (0 + 3 - 1) % 3 = 2, and on from 2
    // gives 3 % 3 = 0. Adding the count first keeps the unsigned value from going below zero. A
    // single stop leads to itself.
    return fPrevious ? stops[(position + count - 1) % count] : stops[(position + 1) % count];
}

// TRUE means the message is finished, dispatched if need be, so the caller must not dispatch it
// again.
WIN16API BOOL IsDialogMessage(HWND hwndDlg, LPMSG lpmsg) {
    if (lpmsg == nullptr || !IsWindow(hwndDlg) || !IsInside(hwndDlg, lpmsg->hwnd)) return FALSE;
    if (lpmsg->message == WM_KEYDOWN) {
        const LRESULT code = SendMessage(lpmsg->hwnd, WM_GETDLGCODE, lpmsg->wParam, 0);
        if (!(code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE))) {
            switch (lpmsg->wParam) {
            case VK_TAB:
                // Leaves the switch, so the key is translated and dispatched to the control like
                // any other.
                if (code & DLGC_WANTTAB) break;
                if (const HWND next = GetNextDlgTabItem(hwndDlg, GetFocus(), GetKeyState(VK_SHIFT) < 0)) SetFocus(next);
                return TRUE;
            case VK_ESCAPE:
                SendCommand(hwndDlg, IDCANCEL);
                return TRUE;
            case VK_RETURN: {
                // A focused push button answers Enter itself; otherwise the
                // default button does, or IDOK when there is none.
                const HWND focus = GetFocus();
                WORD id = IDOK;
                if (focus != 0 && IsChild(hwndDlg, focus) && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
                    id = static_cast<WORD>(GetDlgCtrlID(focus));
                } else {
                    // Sent as a message so that the dialog procedure can name a default button of
                    // its own.
                    const LRESULT defId = SendMessage(hwndDlg, DM_GETDEFID, 0, 0);
                    if (HIWORD(defId) == DC_HASDEFID) id = LOWORD(defId);
                }
                SendCommand(hwndDlg, id);
                return TRUE;
            }
            default:
                break;
            }
        }
    }
    // A control that took the key press but did not ask for characters does not get the character
    // that follows from it.
    if (lpmsg->message == WM_CHAR && (lpmsg->wParam == '\t' || lpmsg->wParam == '\r' || lpmsg->wParam == 27)) {
        const LRESULT code = SendMessage(lpmsg->hwnd, WM_GETDLGCODE, lpmsg->wParam, 0);
        if (!(code & (DLGC_WANTALLKEYS | DLGC_WANTCHARS))) return TRUE;
    }
    TranslateMessage(lpmsg);
    DispatchMessage(lpmsg);
    return TRUE;
}

WIN16API HWND GetDlgItem(HWND hwndDlg, INT idControl) {
    Window* window = LookupWindow(hwndDlg);
    if (window == nullptr) return 0;
    for (HWND child : window->children) {
        Window* control = LookupWindow(child);
        // The first match among the direct children wins when ids repeat. The cast lets -1 find a
        // control whose id is 65535.
        if (control != nullptr && control->id == static_cast<WORD>(idControl)) return child;
    }
    return 0;
}

WIN16API INT GetDlgCtrlID(HWND hwnd) {
    Window* window = LookupWindow(hwnd);
    return window != nullptr && window->IsChild() ? static_cast<INT>(window->id) : 0;
}

WIN16API void SetDlgItemText(HWND hwndDlg, INT idControl, LPCSTR lpsz) {
    if (const HWND control = GetDlgItem(hwndDlg, idControl)) SetWindowText(control, lpsz);
}

WIN16API INT GetDlgItemText(HWND hwndDlg, INT idControl, LPSTR lpsz, INT cbMax) {
    const HWND control = GetDlgItem(hwndDlg, idControl);
    if (control == 0) {
        // A caller that ignores the returned 0 still finds an empty string, if the buffer has room
        // for one.
        if (lpsz != nullptr && cbMax > 0) lpsz[0] = '\0';
        return 0;
    }
    return GetWindowText(control, lpsz, cbMax);
}

WIN16API LRESULT SendDlgItemMessage(HWND hwndDlg, INT idDlgItem, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    const HWND control = GetDlgItem(hwndDlg, idDlgItem);
    // A missing control gives 0, which looks the same as a control that answers 0.
    return control != 0 ? SendMessage(control, uMsg, wParam, lParam) : 0;
}
