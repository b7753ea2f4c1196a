// Activation, focus, capture and enabling.
#include "kernel/low_memory.h"
#include "kernel/scheduler.h"
#include "user/hooks.h"
#include "user/modal_loop.h"
#include "user/stacking_order.h"
#include "user/user_internal.h"

namespace win16 {

// With no WH_CBT hook installed the answer is 0, which ActivateWindow reads as permission; a
// nonzero answer refuses the activation.
LRESULT CallCbtHook(INT code, WPARAM wParam, LPARAM lParam) {
    HookRegistry& hooks = System::Current().hooks();
    if (!hooks.Any(WH_CBT)) return 0;
    return hooks.CallFirst(WH_CBT, CurrentTaskHandle(), code, wParam, lParam);
}

// The test for a window picked by ActivateNextWindow. ActivateWindow asks for less, only a
// top-level window that is not being destroyed, so a program can still activate a hidden or
// disabled window by name.
static bool CanBeActive(const Window& window) {
    const WindowManager& windows = Windows();
    return windows.IsTopLevel(window) && !window.destroying && window.IsVisibleFlag() && !window.IsDisabled();
}

// Returns true when the window was active already or the change ran to its end, and false when the
// window does not qualify, a hook refuses or the window vanishes midway. The messages run program
// code that may destroy the target, which is why it is looked up again by handle. The last
// messages can destroy it too, so a caller that goes on using the window after a true result looks
// it up again, as SetFocus does.
bool ActivateWindow(Window& window, bool byMouse) {
    WindowManager& windows = Windows();
    if (!windows.IsTopLevel(window) || window.destroying) return false;
    if (window.handle == Activation().active) return true;
    const HWND handle = window.handle;
    const HWND previous = Activation().active;
    {
        // The hook sees this record only through the address in lParam, so the block keeps it
        // alive until the call returns.
        LowRecord<CBTACTIVATESTRUCT> record;
        record->fMouse = byMouse ? TRUE : FALSE;
        record->hWndActive = previous;
        if (CallCbtHook(HCBT_ACTIVATE, handle, LPARAM_FROM_PTR(record.get())) != 0) return false;
    }
    if (windows.Find(handle) == nullptr) return false;
    // The old window is told first, while it is still recorded as active: GetActiveWindow called
    // from these handlers answers with the old window.
    if (Window* old = windows.Find(previous)) {
        SendToWindow(*old, WM_NCACTIVATE, FALSE, 0);
        SendToWindow(previous, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(handle, old->IsMinimized() ? 1 : 0));
        // WM_ACTIVATEAPP marks a change of program, so a switch between two windows of one task
        // does not send it.
        if (Window* stillOld = windows.Find(previous); stillOld != nullptr && stillOld->task != window.task)
            SendToWindow(previous, WM_ACTIVATEAPP, FALSE, static_cast<LPARAM>(window.task));
    }
    Window* target = windows.Find(handle);
    if (target == nullptr) return false;
    Activation().active = handle;
    // A menu or tracking loop of another window closes when that window
    // loses the activation.
    if (Window* captured = windows.Find(GetCapture()); captured != nullptr && windows.TopLevelOf(*captured) != target)
        CancelCaptureLoop();
    // The window comes to the top as SetWindowPos puts it there, repainting
    // what it uncovers.
    if (StackingOrder(windows).WouldChange(*target, HWND_TOP)) {
        // The zeros for position and size are ignored because of SWP_NOMOVE and SWP_NOSIZE;
        // SWP_NOACTIVATE keeps the restacking from asking for another activation.
        ApplyWindowPos(*target, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        target = windows.Find(handle);
        if (target == nullptr) return false;
    }
    // A previous window that no longer exists counts as one of another program, and WM_ACTIVATEAPP
    // then carries task 0.
    Window* old = windows.Find(previous);
    if (old == nullptr || old->task != target->task)
        SendToWindow(*target, WM_ACTIVATEAPP, TRUE, static_cast<LPARAM>(old != nullptr ? old->task : 0));
    SendToWindow(handle, WM_NCACTIVATE, TRUE, 0);
    if (Window* now = windows.Find(handle)) {
        SendToWindow(*now, WM_ACTIVATE, byMouse ? WA_CLICKACTIVE : WA_ACTIVE,
                     MAKELPARAM(previous, now->IsMinimized() ? 1 : 0));
    }
    // The keyboard follows the activation: a focus left in another window
    // goes, so that an activated icon, which holds no focus, gets the keys.
    if (Window* focused = windows.Find(Activation().focus); focused != nullptr && Activation().active == handle &&
                                                       windows.TopLevelOf(*focused)->handle != handle)
        SetFocusTo(nullptr);
    System::Current().scheduler().NoteActivity();
    return true;
}

// Finds a successor for `except`, the window that goes, in this order: its owner, the first usable
// window that is not minimized, the first usable icon. With icon A, window B and icon C in the
// list, B is taken; without B it is A. A null `except` rules nothing out.
void ActivateNextWindow(const Window* except) {
    WindowManager& windows = Windows();
    // An owned window that goes hands the activation back to its owner,
    // icon or not, before any other window is considered.
    if (except != nullptr && except->owner != 0) {
        if (Window* owner = windows.Find(except->owner); owner != nullptr && owner != except && CanBeActive(*owner)) {
            ActivateWindow(*owner, false);
            return;
        }
    }
    Window* fallback = nullptr;
    for (HWND handle : windows.TopLevelWindows()) {
        Window& candidate = *windows.Find(handle);
        if (&candidate == except || !CanBeActive(candidate)) continue;
        // Windows destroys owned windows along with their owner, so one owned by `except` is no
        // lasting successor.
        if (except != nullptr && candidate.owner == except->handle) continue;
        if (!candidate.IsMinimized()) {
            // The walk ends here, since activating a window can change the order being walked.
            ActivateWindow(candidate, false);
            return;
        }
        if (fallback == nullptr) fallback = &candidate;
    }
    if (fallback != nullptr) {
        ActivateWindow(*fallback, false);
        return;
    }
    // Nothing can be active: the previous window loses activation.
    if (Window* old = windows.Find(Activation().active); old != nullptr && old == except) {
        // Cleared before the messages go out, so that their handlers already find no active
        // window. This happens only if `except` itself was active; otherwise the activation stays
        // where it is.
        Activation().active = 0;
        SendToWindow(*old, WM_NCACTIVATE, FALSE, 0);
        SendToWindow(old->handle, WM_ACTIVATE, WA_INACTIVE, 0);
        SetFocusTo(nullptr);
    }
}

// Moves the focus, or takes it away for null, without testing whether the window is enabled or
// lies in the active window; SetFocus does that first. The new focus is recorded before
// WM_KILLFOCUS is sent, so a handler that calls GetFocus sees the next window.
void SetFocusTo(Window* window) {
    WindowManager& windows = Windows();
    const HWND previous = Activation().focus;
    const HWND next = window != nullptr ? window->handle : 0;
    if (previous == next) return;
    Activation().focus = next;
    if (windows.Find(previous) != nullptr) SendToWindow(previous, WM_KILLFOCUS, next, 0);
    // A WM_KILLFOCUS handler may itself move the focus. If it goes from A to B and A's handler
    // sets it to C, the inner call has already informed C, and B gets no WM_SETFOCUS here because
    // the focus is no longer B.
    if (next != 0 && Activation().focus == next && windows.Find(next) != nullptr) SendToWindow(next, WM_SETFOCUS, previous, 0);
}

}  // namespace win16

using namespace win16;

// Returns the window that was active before the call, even when a hook refused the change; 0 means
// that hwnd is unknown or not top-level.
WIN16API HWND SetActiveWindow(HWND hwnd) {
    WindowManager& windows = Windows();
    const HWND previous = Activation().active;
    Window* window = LookupWindow(hwnd);
    if (window == nullptr || !windows.IsTopLevel(*window)) return 0;
    ActivateWindow(*window, false);
    return previous;
}

WIN16API HWND GetActiveWindow(void) { return Activation().active; }

WIN16API HWND SetFocus(HWND hwnd) {
    WindowManager& windows = Windows();
    // Read before any activation below, so the result is the focus at the time of the call even if
    // activating moves it.
    const HWND previous = Activation().focus;
    if (hwnd == 0) {
        SetFocusTo(nullptr);
        return previous;
    }
    Window* window = LookupWindow(hwnd);
    if (window == nullptr || window->destroying) return 0;
    if (!windows.IsReallyEnabled(*window)) return 0;
    // The focus lies inside the active window: focusing a window of another
    // top-level window activates that one first.
    Window* top = windows.TopLevelOf(*window);
    if (top != nullptr && top->handle != Activation().active) {
        if (!ActivateWindow(*top, false)) return 0;
        // Activation sends messages that may have destroyed the window, so the earlier pointer is
        // not used again.
        window = LookupWindow(hwnd);
        if (window == nullptr) return 0;
    }
    SetFocusTo(window);
    return previous;
}

WIN16API HWND GetFocus(void) { return Activation().focus; }

WIN16API HWND SetCapture(HWND hwnd) {
    const HWND previous = Activation().capture;
    // An unknown handle leaves the capture with its present holder.
    if (LookupWindow(hwnd) == nullptr) return previous;
    Activation().capture = hwnd;
    return previous;
}

WIN16API void ReleaseCapture(void) { Activation().capture = 0; }
WIN16API HWND GetCapture(void) { return Activation().capture; }

// The result tells whether the window was disabled before, not whether the call succeeded.
// Enabling a disabled window gives TRUE. A call that changes nothing returns early and sends no
// WM_ENABLE.
WIN16API BOOL EnableWindow(HWND hwnd, BOOL fEnable) {
    Window* window = LookupWindow(hwnd);
    if (window == nullptr) return FALSE;
    const BOOL wasDisabled = window->IsDisabled() ? TRUE : FALSE;
    if (fEnable) {
        if (!wasDisabled) return FALSE;
        window->style &= ~static_cast<DWORD>(WS_DISABLED);
    } else {
        if (wasDisabled) return TRUE;
        // Set before the focus is taken away, so that a WM_KILLFOCUS handler already finds the
        // window disabled.
        window->style |= WS_DISABLED;
        WindowManager& windows = Windows();
        if (Window* focused = windows.Find(Activation().focus)) {
            // Climbs from the focused window through its parents, so disabling a dialog also takes
            // the focus from a control inside it.
            for (Window* w = focused; w != nullptr; w = windows.Find(w->parent)) {
                if (w == window) {
                    SetFocusTo(nullptr);
                    break;
                }
            }
        }
        if (Activation().capture == hwnd) Activation().capture = 0;
    }
    // Sent by handle, because the loss of the focus may have run code that destroyed the window.
    SendToWindow(hwnd, WM_ENABLE, fEnable ? TRUE : FALSE, 0);
    return wasDisabled;
}

WIN16API BOOL IsWindowEnabled(HWND hwnd) {
    Window* window = LookupWindow(hwnd);
    return window != nullptr && !window->IsDisabled() ? TRUE : FALSE;
}
