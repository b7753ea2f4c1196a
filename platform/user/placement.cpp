// SetWindowPos, deferred batches, ShowWindow with minimising, maximising and
// restoring. (ApplyWindowPos, their common work, is in placement_change.cpp.)
#include <algorithm>
#include <optional>
#include <vector>

#include "kernel/low_memory.h"
#include "kernel/scheduler.h"
#include "user/metrics.h"
#include "user/painting.h"
#include "user/placement.h"
#include "user/stacking_order.h"
#include "user/user_internal.h"
#include "user/window_moves.h"

namespace win16 {

// The request that takes a window to another state at `place`, whose edges
// are the 16-bit sums of a corner and a size: the size is the 16-bit
// difference of the edges, which gives back the size the sums were made
// from even where they wrapped round the range's end.
static PlacementRequest StateChangeTo(const RECT& place, UINT flags) {
    // A left edge of 32760 and a width of 100 wrap to a right edge of -32676; the 16-bit
    // difference of the two is 100 again.
    const Box box = Box::FromRect(place);
    return PlacementRequest{HWND_TOP, place.left, place.top, box.WrappedWidth(), box.WrappedHeight(), flags, true};
}

// Climbs from the focus window through its parents, so a window counts when it or a descendant at
// any depth has the focus.
static bool IsFocusWithin(const Window& window) {
    WindowManager& windows = Windows();
    for (Window* w = windows.Find(Activation().focus); w != nullptr; w = windows.Find(w->parent)) {
        if (w == &window) return true;
    }
    return false;
}

// ---- Minimise, maximise, restore --------------------------------------------

static bool AskMinMax(Window& window, INT command) {
    // A nonzero answer from the hook refuses the change. A window that no longer exists after the
    // hook counts as refused too, so callers simply return.
    return CallCbtHook(HCBT_MINMAX, window.handle, command) == 0 && LookupWindow(window.handle) != nullptr;
}

// Must run before the style bits change. A window maximised from an icon keeps its older normal
// rectangle, since the icon's own rectangle is never stored here.
static void RememberNormalRect(Window& window) {
    if (!window.IsMinimized() && !window.IsMaximized()) window.restoreRect = window.rect;
}

// Has to come before ApplyWindowPos, which changes WS_VISIBLE: afterwards the flag would already
// match and no message would go out.
static void SendShowWindow(Window& window, bool show) {
    if (window.IsVisibleFlag() != show) SendToWindow(window, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
}

MINMAXINFO AskMinMaxInfo(Window& window) {
    WindowManager& windows = Windows();
    // Only the frame's thickness is read from this layout, so the rectangle's size is arbitrary.
    const FrameLayout layout = ComputeFrameLayout(RECT{0, 0, 100, 100}, windows.StyleOf(window));
    const INT fx = layout.frameX;
    const INT fy = layout.frameY;
    // By default a maximised window's frame lies just off the screen.
    const Box screen{0, 0, windows.ScreenWidth(), windows.ScreenHeight()};
    // With a 640 by 480 screen and a frame 4 thick, the corner is (-4, -4) and the size 648 by
    // 488.
    const Box maximized = screen.Inflated(fx, fy);
    const RECT corner = maximized.WrappedRect();
    LowRecord<MINMAXINFO> info;
    info->ptMaxSize = POINT{maximized.WrappedWidth(), maximized.WrappedHeight()};
    info->ptMaxPosition = POINT{corner.left, corner.top};
    info->ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    // Copied before the message is sent, so a window that changes ptMaxSize in its answer does not
    // thereby change its tracking limit.
    info->ptMaxTrackSize = info->ptMaxSize;
    SendToWindow(window, WM_GETMINMAXINFO, 0, LPARAM_FROM_PTR(info.get()));
    return *info;
}

static RECT MaximizedRect(Window& window) {
    const MINMAXINFO info = AskMinMaxInfo(window);
    const POINT corner = info.ptMaxPosition;
    const POINT size = info.ptMaxSize;
    return Box{corner.x, corner.y, corner.x + size.x, corner.y + size.y}.WrappedRect();
}

static void Minimize(Window& window, INT command) {
    const HWND handle = window.handle;
    // SW_SHOWMINIMIZED alone leaves the icon active; SW_MINIMIZE and SW_SHOWMINNOACTIVE pass the
    // activation to another window if this one had it.
    const bool activate = command == SW_SHOWMINIMIZED;
    if (!window.IsMinimized()) {
        if (!AskMinMax(window, command)) return;
        Window* target = LookupWindow(handle);
        if (target == nullptr) return;
        RememberNormalRect(*target);
        // Read while WS_MAXIMIZE is still set; Restore uses it to choose between the maximised and
        // the normal place.
        target->restoreToMaximized = target->IsMaximized();
        const POINT icon = Windows().ChooseIconPosition(*target);
        SendShowWindow(*target, true);
        // The new style has to be in place before ApplyWindowPos, which takes a state change to
        // mean that the style already names the new state.
        target->style = (target->style | WS_MINIMIZE) & ~static_cast<DWORD>(WS_MAXIMIZE);
        target->iconPosition = icon;
        Windows().NoteTreeChange();
        ApplyWindowPos(*target, PlacementRequest{HWND_TOP, icon.x, icon.y, kIconWidth, kIconHeight,
                                                 SWP_SHOWWINDOW | SWP_NOZORDER | SWP_NOACTIVATE, true});
    } else {
        // Already an icon: it is shown where it stands, without asking the hook and without
        // touching the remembered rectangle.
        SendShowWindow(window, true);
        ApplyWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The messages sent above run the window's own code, which may destroy it, so it is looked up
    // again by handle.
    Window* target = LookupWindow(handle);
    if (target == nullptr) return;
    if (IsFocusWithin(*target)) SetFocusTo(nullptr);
    if (activate) {
        ActivateWindow(*target, false);
        // Activation can bring the focus to the window, so it is taken away once more: an active
        // icon holds no focus.
        if (Activation().active == handle) SetFocusTo(nullptr);
    } else if (Activation().active == handle) {
        ActivateNextWindow(target);
    }
}

static void Maximize(Window& window) {
    const HWND handle = window.handle;
    // A window that is already maximised skips the hook but goes through the rest, so it is asked
    // for its size again, placed and activated.
    if (!window.IsMaximized() && !AskMinMax(window, SW_MAXIMIZE)) return;
    Window* target = LookupWindow(handle);
    if (target == nullptr) return;
    RememberNormalRect(*target);
    const RECT full = MaximizedRect(*target);
    SendShowWindow(*target, true);
    target->style = (target->style | WS_MAXIMIZE) & ~static_cast<DWORD>(WS_MINIMIZE);
    // Cleared so that a choice remembered by an earlier minimise does not outlive it.
    target->restoreToMaximized = false;
    Windows().NoteTreeChange();
    ApplyWindowPos(*target, StateChangeTo(full, SWP_SHOWWINDOW | SWP_NOACTIVATE));
    if (Window* w = LookupWindow(handle)) ActivateWindow(*w, false);
}

static void Restore(Window& window, INT command) {
    const HWND handle = window.handle;
    const bool activate = command != SW_SHOWNOACTIVATE;
    if (!AskMinMax(window, command)) return;
    Window* target = LookupWindow(handle);
    if (target == nullptr) return;
    // Without activation the window also keeps its place in the stacking order; ApplyWindowPos
    // never activates here, as that is done below.
    const UINT flags = static_cast<UINT>(SWP_SHOWWINDOW | SWP_NOACTIVATE | (activate ? 0 : SWP_NOZORDER));
    // A window that went from normal to maximised to icon comes back maximised first; restoreRect
    // is left alone, so a second restore gives the normal rectangle.
    if (target->IsMinimized() && target->restoreToMaximized) {
        target->style &= ~static_cast<DWORD>(WS_MINIMIZE);
        target->restoreToMaximized = false;
        Windows().NoteTreeChange();
        const RECT full = MaximizedRect(*target);
        target->style |= WS_MAXIMIZE;
        Windows().NoteTreeChange();
        ApplyWindowPos(*target, StateChangeTo(full, flags));
    } else {
        const RECT normal = target->restoreRect;
        target->style &= ~static_cast<DWORD>(WS_MINIMIZE | WS_MAXIMIZE);
        Windows().NoteTreeChange();
        ApplyWindowPos(*target, StateChangeTo(normal, flags));
    }
    if (activate) {
        if (Window* w = LookupWindow(handle)) {
            ActivateWindow(*w, false);
            // Minimize leaves the window without focus, so it is given back here, but only if
            // activation has not already put it somewhere.
            if (Activation().active == handle && Activation().focus == 0) SetFocusTo(w);
        }
    }
}

static void ShowInCurrentState(Window& window, bool activate) {
    const HWND handle = window.handle;
    SendShowWindow(window, true);
    ApplyWindowPos(window, HWND_TOP, 0, 0, 0, 0,
                   SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | (activate ? 0 : SWP_NOACTIVATE | SWP_NOZORDER));
    if (activate) {
        // A child window is raised among its siblings but not activated.
        if (Window* w = LookupWindow(handle); w != nullptr && Windows().IsTopLevel(*w)) ActivateWindow(*w, false);
    }
}

}  // namespace win16

using namespace win16;

// FALSE for an unknown window, for the desktop, and when the window is destroyed during
// WM_WINDOWPOSCHANGING; destruction by a later message still gives TRUE.
WIN16API BOOL SetWindowPos(HWND hwnd, HWND hwndInsertAfter, INT x, INT y, INT cx, INT cy, UINT fuFlags) {
    Window* window = LookupWindow(hwnd);
    if (window == nullptr) return FALSE;
    return ApplyWindowPos(*window, hwndInsertAfter, x, y, cx, cy, fuFlags) ? TRUE : FALSE;
}

WIN16API void MoveWindow(HWND hwnd, INT nLeft, INT nTop, INT nWidth, INT nHeight, BOOL fRepaint) {
    SetWindowPos(hwnd, 0, nLeft, nTop, nWidth, nHeight,
                 static_cast<UINT>(SWP_NOZORDER | SWP_NOACTIVATE | (fRepaint ? 0 : SWP_NOREDRAW)));
}

// SWP_NOACTIVATE is left out, so a visible, enabled top-level window is activated as well as
// raised.
WIN16API void BringWindowToTop(HWND hwnd) { SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

WIN16API HDWP BeginDeferWindowPos(INT cWindows) {
    // Refused before the cast, which would turn a negative count into a huge reservation. The
    // count is no limit: a batch may grow past it.
    if (cWindows < 0) return 0;
    return System::Current().placements().Begin(static_cast<std::size_t>(cWindows)).value_or(0);
}

WIN16API HDWP DeferWindowPos(HDWP hdwp, HWND hwnd, HWND hwndInsertAfter, INT x, INT y, INT cx, INT cy, UINT fuFlags) {
    DeferredPlacements& placements = System::Current().placements();
    Window* window = LookupWindow(hwnd);
    if (window == nullptr || hwnd == Windows().DesktopHandle()) {
        // A batch with a bad window is given up, as on Windows.
        placements.Close(hdwp);
        return 0;
    }
    // Only records the request; the window is neither moved nor told until EndDeferWindowPos. An
    // unknown batch gives 0.
    return placements.Add(hdwp, WINDOWPOS{hwnd, hwndInsertAfter, x, y, cx, cy, fuFlags}) ? hdwp : 0;
}

WIN16API void EndDeferWindowPos(HDWP hdwp) {
    // The batch is closed before any message goes out, so a window procedure that uses the same
    // handle meanwhile finds no batch.
    const auto positions = System::Current().placements().Close(hdwp);
    if (!positions) return;
    PaintBatch repaintOnce;
    // What every window shows before any of them moves, so that windows
    // moved by one offset are copied together, in one scroll.
    WindowMoves moves;
    std::vector<HWND> movable;
    for (const WINDOWPOS& p : *positions) {
        const UINT noCopy = SWP_NOMOVE | SWP_NOREDRAW | SWP_NOCOPYBITS;
        // The same test as in RecordBefore. A window that clears one of these flags in
        // WM_WINDOWPOSCHANGING is prepared there instead.
        if (!(p.flags & noCopy)) movable.push_back(p.hwnd);
    }
    moves.PrepareAll(movable);
    LowRecord<WINDOWPOS> record;
    // Carried out in the order they were added; a window destroyed by an earlier one's messages is
    // skipped and the rest go on.
    for (const WINDOWPOS& p : *positions) {
        if (Window* window = LookupWindow(p.hwnd))
            ApplyWindowPos(*window, PlacementRequest{p.hwndInsertAfter, p.x, p.y, p.cx, p.cy, p.flags, false, &moves,
                                                     record.get()});
    }
    // ApplyWindowPos shows only moves it gathered itself, so the batch's moves have to be shown
    // here, after the last window.
    moves.Show();
}

WIN16API BOOL ShowWindow(HWND hwnd, INT nCmdShow) {
    Window* window = LookupWindow(hwnd);
    if (window == nullptr || hwnd == Windows().DesktopHandle()) return FALSE;
    // Read before any message is sent, because the result tells how the window stood before the
    // call, not whether the call succeeded.
    const BOOL wasVisible = window->IsVisibleFlag() ? TRUE : FALSE;
    switch (nCmdShow) {
    case SW_HIDE:
        if (!wasVisible) return FALSE;
        SendShowWindow(*window, false);
        if (Window* w = LookupWindow(hwnd))
            ApplyWindowPos(*w, 0, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        Minimize(*window, nCmdShow);
        break;
    case SW_SHOWMAXIMIZED:
        Maximize(*window);
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWNOACTIVATE:
        // A window in its normal state has nothing to restore: it is shown where it is, with no
        // hook call and no use of restoreRect.
        if (window->IsMinimized() || window->IsMaximized()) Restore(*window, nCmdShow);
        else ShowInCurrentState(*window, nCmdShow != SW_SHOWNOACTIVATE);
        break;
    case SW_SHOW:
        ShowInCurrentState(*window, true);
        break;
    case SW_SHOWNA:
        ShowInCurrentState(*window, false);
        break;
    default:
        return wasVisible;
    }
    return wasVisible;
}

WIN16API BOOL IsIconic(HWND hwnd) {
    Window* window = LookupWindow(hwnd);
    return window != nullptr && window->IsMinimized() ? TRUE : FALSE;
}

WIN16API BOOL IsZoomed(HWND hwnd) {
    Window* window = LookupWindow(hwnd);
    return window != nullptr && window->IsMaximized() ? TRUE : FALSE;
}

WIN16API BOOL IsWindowVisible(HWND hwnd) {
    Window* window = LookupWindow(hwnd);
    // Asks more than the window's own WS_VISIBLE flag, which is what ShowWindow reports.
    return window != nullptr && Windows().IsReallyVisible(*window) ? TRUE : FALSE;
}

WIN16API BOOL OpenIcon(HWND hwnd) {
    Window* window = LookupWindow(hwnd);
    if (window == nullptr || !window->IsMinimized()) return FALSE;
    // An icon made from a maximised window opens maximised. ShowWindow's result is ignored, since
    // it gives the earlier visibility.
    ShowWindow(hwnd, SW_SHOWNORMAL);
    return TRUE;
}

WIN16API void CloseWindow(HWND hwnd) {
    Window* window = LookupWindow(hwnd);
    // Minimises rather than destroys, and activation moves on to another window if this one was
    // active.
    if (window != nullptr && !window->IsMinimized()) ShowWindow(hwnd, SW_MINIMIZE);
}
