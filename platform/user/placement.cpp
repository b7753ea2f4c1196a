// SetWindowPos, deferred batches, ShowWindow with minimising, maximising and
// restoring.
#include <algorithm>
#include <optional>
#include <vector>

#include "kernel/low_memory.h"
#include "kernel/scheduler.h"
#include "user/metrics.h"
#include "user/painting.h"
#include "user/stacking_order.h"
#include "user/user_internal.h"

namespace win16 {

static RECT Sized(INT x, INT y, INT cx, INT cy) {
    return RECT{x, y, static_cast<INT>(x + cx), static_cast<INT>(y + cy)};
}

static INT Width(const RECT& r) { return static_cast<INT>(r.right - r.left); }
static INT Height(const RECT& r) { return static_cast<INT>(r.bottom - r.top); }

static bool IsFocusWithin(const Window& window) {
    WindowManager& windows = Windows();
    for (Window* w = windows.Find(windows.focus); w != nullptr; w = windows.Find(w->parent)) {
        if (w == &window) return true;
    }
    return false;
}

// Position, size, stacking order and visibility first; activation last, so
// that whoever watches the activation sees the window where it now stands.
bool ApplyWindowPos(Window& window, HWND insertAfter, INT x, INT y, INT cx, INT cy, UINT flags) {
    WindowManager& windows = Windows();
    if (window.handle == windows.DesktopHandle()) return false;
    const HWND handle = window.handle;
    if ((flags & SWP_SHOWWINDOW) && window.IsVisibleFlag()) flags &= ~static_cast<UINT>(SWP_SHOWWINDOW);
    if ((flags & SWP_HIDEWINDOW) && !window.IsVisibleFlag()) flags &= ~static_cast<UINT>(SWP_HIDEWINDOW);

    LowRecord<WINDOWPOS> position;
    position->hwnd = handle;
    position->hwndInsertAfter = insertAfter;
    position->x = (flags & SWP_NOMOVE) ? window.rect.left : x;
    position->y = (flags & SWP_NOMOVE) ? window.rect.top : y;
    position->cx = (flags & SWP_NOSIZE) ? Width(window.rect) : std::max<INT>(cx, 0);
    position->cy = (flags & SWP_NOSIZE) ? Height(window.rect) : std::max<INT>(cy, 0);
    position->flags = static_cast<UINT>(flags & ~kStateChanged);
    SendToWindow(window, WM_WINDOWPOSCHANGING, 0, LPARAM_FROM_PTR(position.get()));
    Window* target = windows.Find(handle);
    if (target == nullptr) return false;
    flags = static_cast<UINT>((position->flags & ~kStateChanged) | (flags & kStateChanged));

    // What the siblings show before the stacking order changes, so that a
    // change of order alone repaints exactly what it uncovers.
    std::optional<StackingExposure> exposure;
    if (!(flags & SWP_NOZORDER) && !(flags & SWP_NOREDRAW)) exposure.emplace(*windows.Find(target->parent));
    const RECT oldScreen = windows.WindowRectOnScreen(*target);
    const bool wasVisible = windows.IsReallyVisible(*target);
    const bool wasMinimized = (flags & kStateChanged) ? !target->IsMinimized() : target->IsMinimized();
    const RECT oldRect = target->rect;
    const RECT oldTitle = wasMinimized ? IconTitleArea(*target) : RECT{};
    RECT newRect = target->rect;
    if (!(flags & SWP_NOMOVE)) newRect = Sized(position->x, position->y, Width(newRect), Height(newRect));
    // An icon keeps the icon's size whatever is asked.
    if (!(flags & SWP_NOSIZE) && (!target->IsMinimized() || (flags & kStateChanged)))
        newRect = Sized(newRect.left, newRect.top, position->cx, position->cy);
    target->rect = newRect;
    if (flags & SWP_SHOWWINDOW) target->style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW) target->style &= ~static_cast<DWORD>(WS_VISIBLE);
    std::vector<HWND> orderBefore = windows.Find(target->parent)->children;
    if (!(flags & SWP_NOZORDER)) StackingOrder(windows).Place(*target, position->hwndInsertAfter);
    const bool reordered = windows.Find(target->parent)->children != orderBefore;

    const bool moved = oldRect.left != newRect.left || oldRect.top != newRect.top;
    const bool sized = Width(oldRect) != Width(newRect) || Height(oldRect) != Height(newRect);
    const bool shownOrHidden = (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) != 0;
    if (reordered && exposure) exposure->Invalidate();
    if (!(flags & SWP_NOREDRAW) && (moved || sized || shownOrHidden || (flags & (SWP_FRAMECHANGED | kStateChanged)))) {
        if (wasVisible) InvalidateScreenRect(oldScreen);
        if (windows.IsReallyVisible(*target)) InvalidateScreenRect(windows.WindowRectOnScreen(*target));
        // An icon's title lies below it, on the desktop.
        if (wasVisible && wasMinimized) InvalidateScreenRect(oldTitle);
        if (target->IsMinimized()) InvalidateScreenRect(IconTitleArea(*target));
    }
    System::Current().scheduler().NoteActivity();

    position->x = newRect.left;
    position->y = newRect.top;
    position->cx = Width(newRect);
    position->cy = Height(newRect);
    position->flags = static_cast<UINT>(flags & ~kStateChanged);
    if (!moved) position->flags |= SWP_NOMOVE;
    if (!sized && !(flags & kStateChanged)) position->flags |= SWP_NOSIZE;
    SendToWindow(*target, WM_WINDOWPOSCHANGED, 0, LPARAM_FROM_PTR(position.get()));

    target = windows.Find(handle);
    if (target == nullptr) return true;
    if (flags & SWP_HIDEWINDOW) {
        if (windows.capture == handle) windows.capture = 0;
        if (windows.active == handle) ActivateNextWindow(target);
        target = windows.Find(handle);
        if (target != nullptr && IsFocusWithin(*target)) SetFocusTo(nullptr);
        return true;
    }
    if (!(flags & SWP_NOACTIVATE) && !(flags & SWP_NOZORDER) && windows.IsTopLevel(*target) &&
        target->IsVisibleFlag() && !target->IsDisabled())
        ActivateWindow(*target, false);
    return true;
}

// ---- Minimise, maximise, restore --------------------------------------------

static bool AskMinMax(Window& window, INT command) {
    return CallCbtHook(HCBT_MINMAX, window.handle, command) == 0 && LookupWindow(window.handle) != nullptr;
}

static void RememberNormalRect(Window& window) {
    if (!window.IsMinimized() && !window.IsMaximized()) window.restoreRect = window.rect;
}

static void SendShowWindow(Window& window, bool show) {
    if (window.IsVisibleFlag() != show) SendToWindow(window, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
}

static RECT MaximizedRect(Window& window) {
    WindowManager& windows = Windows();
    const FrameLayout layout = ComputeFrameLayout(RECT{0, 0, 100, 100}, windows.StyleOf(window));
    const INT fx = layout.frameX;
    const INT fy = layout.frameY;
    LowRecord<MINMAXINFO> info;
    info->ptMaxSize = POINT{static_cast<INT>(windows.ScreenWidth() + 2 * fx), static_cast<INT>(windows.ScreenHeight() + 2 * fy)};
    info->ptMaxPosition = POINT{static_cast<INT>(-fx), static_cast<INT>(-fy)};
    info->ptMinTrackSize = POINT{100, 40};
    info->ptMaxTrackSize = info->ptMaxSize;
    SendToWindow(window, WM_GETMINMAXINFO, 0, LPARAM_FROM_PTR(info.get()));
    return Sized(info->ptMaxPosition.x, info->ptMaxPosition.y, info->ptMaxSize.x, info->ptMaxSize.y);
}

static void Minimize(Window& window, INT command) {
    const HWND handle = window.handle;
    const bool activate = command == SW_SHOWMINIMIZED;
    if (!window.IsMinimized()) {
        if (!AskMinMax(window, command)) return;
        Window* target = LookupWindow(handle);
        if (target == nullptr) return;
        RememberNormalRect(*target);
        target->restoreToMaximized = target->IsMaximized();
        const POINT icon = Windows().ChooseIconPosition(*target);
        SendShowWindow(*target, true);
        target->style = (target->style | WS_MINIMIZE) & ~static_cast<DWORD>(WS_MAXIMIZE);
        target->iconPosition = icon;
        ApplyWindowPos(*target, HWND_TOP, icon.x, icon.y, kIconWidth, kIconHeight,
                       SWP_SHOWWINDOW | SWP_NOZORDER | SWP_NOACTIVATE | kStateChanged);
    } else {
        SendShowWindow(window, true);
        ApplyWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    Window* target = LookupWindow(handle);
    if (target == nullptr) return;
    WindowManager& windows = Windows();
    if (IsFocusWithin(*target)) SetFocusTo(nullptr);
    if (activate) {
        ActivateWindow(*target, false);
        if (windows.active == handle) SetFocusTo(nullptr);
    } else if (windows.active == handle) {
        ActivateNextWindow(target);
    }
}

static void Maximize(Window& window) {
    const HWND handle = window.handle;
    if (!window.IsMaximized() && !AskMinMax(window, SW_MAXIMIZE)) return;
    Window* target = LookupWindow(handle);
    if (target == nullptr) return;
    RememberNormalRect(*target);
    const RECT full = MaximizedRect(*target);
    SendShowWindow(*target, true);
    target->style = (target->style | WS_MAXIMIZE) & ~static_cast<DWORD>(WS_MINIMIZE);
    target->restoreToMaximized = false;
    ApplyWindowPos(*target, HWND_TOP, full.left, full.top, Width(full), Height(full),
                   SWP_SHOWWINDOW | SWP_NOACTIVATE | kStateChanged);
    if (Window* w = LookupWindow(handle)) ActivateWindow(*w, false);
}

static void Restore(Window& window, INT command) {
    const HWND handle = window.handle;
    const bool activate = command != SW_SHOWNOACTIVATE;
    if (!AskMinMax(window, command)) return;
    Window* target = LookupWindow(handle);
    if (target == nullptr) return;
    if (target->IsMinimized() && target->restoreToMaximized) {
        target->style &= ~static_cast<DWORD>(WS_MINIMIZE);
        target->restoreToMaximized = false;
        const RECT full = MaximizedRect(*target);
        target->style |= WS_MAXIMIZE;
        ApplyWindowPos(*target, HWND_TOP, full.left, full.top, Width(full), Height(full),
                       SWP_SHOWWINDOW | SWP_NOACTIVATE | kStateChanged | (activate ? 0 : SWP_NOZORDER));
    } else {
        const RECT normal = target->restoreRect;
        target->style &= ~static_cast<DWORD>(WS_MINIMIZE | WS_MAXIMIZE);
        ApplyWindowPos(*target, HWND_TOP, normal.left, normal.top, Width(normal), Height(normal),
                       SWP_SHOWWINDOW | SWP_NOACTIVATE | kStateChanged | (activate ? 0 : SWP_NOZORDER));
    }
    if (activate) {
        if (Window* w = LookupWindow(handle)) {
            ActivateWindow(*w, false);
            if (Windows().active == handle && Windows().focus == 0) SetFocusTo(w);
        }
    }
}

static void ShowInCurrentState(Window& window, bool activate) {
    const HWND handle = window.handle;
    SendShowWindow(window, true);
    ApplyWindowPos(window, HWND_TOP, 0, 0, 0, 0,
                   SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | (activate ? 0 : SWP_NOACTIVATE | SWP_NOZORDER));
    if (activate) {
        if (Window* w = LookupWindow(handle); w != nullptr && Windows().IsTopLevel(*w)) ActivateWindow(*w, false);
    }
}

}  // namespace win16

using namespace win16;

WIN16API BOOL SetWindowPos(HWND hwnd, HWND hwndInsertAfter, INT x, INT y, INT cx, INT cy, UINT fuFlags) {
    Window* window = LookupWindow(hwnd);
    if (window == nullptr) return FALSE;
    return ApplyWindowPos(*window, hwndInsertAfter, x, y, cx, cy, static_cast<UINT>(fuFlags & ~kStateChanged)) ? TRUE : FALSE;
}

WIN16API void MoveWindow(HWND hwnd, INT nLeft, INT nTop, INT nWidth, INT nHeight, BOOL fRepaint) {
    SetWindowPos(hwnd, 0, nLeft, nTop, nWidth, nHeight,
                 static_cast<UINT>(SWP_NOZORDER | SWP_NOACTIVATE | (fRepaint ? 0 : SWP_NOREDRAW)));
}

WIN16API void BringWindowToTop(HWND hwnd) { SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

WIN16API HDWP BeginDeferWindowPos(INT cWindows) {
    if (cWindows < 0) return 0;
    WindowManager& windows = Windows();
    auto handle = windows.deferredHandles.Allocate();
    if (!handle) return 0;
    windows.deferredBatches[*handle].reserve(static_cast<std::size_t>(cWindows));
    return *handle;
}

WIN16API HDWP DeferWindowPos(HDWP hdwp, HWND hwnd, HWND hwndInsertAfter, INT x, INT y, INT cx, INT cy, UINT fuFlags) {
    WindowManager& windows = Windows();
    auto batch = windows.deferredBatches.find(hdwp);
    if (batch == windows.deferredBatches.end()) return 0;
    Window* window = LookupWindow(hwnd);
    if (window == nullptr || hwnd == windows.DesktopHandle()) {
        // A batch with a bad window is given up, as on Windows.
        windows.deferredBatches.erase(batch);
        windows.deferredHandles.Free(hdwp);
        return 0;
    }
    batch->second.push_back(WINDOWPOS{hwnd, hwndInsertAfter, x, y, cx, cy, static_cast<UINT>(fuFlags & ~kStateChanged)});
    return hdwp;
}

WIN16API void EndDeferWindowPos(HDWP hdwp) {
    WindowManager& windows = Windows();
    auto batch = windows.deferredBatches.find(hdwp);
    if (batch == windows.deferredBatches.end()) return;
    const std::vector<WINDOWPOS> positions = std::move(batch->second);
    windows.deferredBatches.erase(batch);
    windows.deferredHandles.Free(hdwp);
    PaintBatch repaintOnce;
    for (const WINDOWPOS& p : positions) {
        if (Window* window = LookupWindow(p.hwnd)) ApplyWindowPos(*window, p.hwndInsertAfter, p.x, p.y, p.cx, p.cy, p.flags);
    }
}

WIN16API BOOL ShowWindow(HWND hwnd, INT nCmdShow) {
    Window* window = LookupWindow(hwnd);
    if (window == nullptr || hwnd == Windows().DesktopHandle()) return FALSE;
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
    return window != nullptr && Windows().IsReallyVisible(*window) ? TRUE : FALSE;
}

WIN16API BOOL OpenIcon(HWND hwnd) {
    Window* window = LookupWindow(hwnd);
    if (window == nullptr || !window->IsMinimized()) return FALSE;
    ShowWindow(hwnd, SW_SHOWNORMAL);
    return TRUE;
}

WIN16API void CloseWindow(HWND hwnd) {
    Window* window = LookupWindow(hwnd);
    if (window != nullptr && !window->IsMinimized()) ShowWindow(hwnd, SW_MINIMIZE);
}
