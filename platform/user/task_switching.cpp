// Which windows a switch can reach, how a switch activates one, and
// Alt+Esc, which goes through them in the stacking order.
#include "user/task_switching.h"

#include <algorithm>

#include "user/user_internal.h"

namespace win16 {

static bool IsSwitchingWindow(const Window& window) {
    return window.windowClass->name == kSwitchBoxClassName || IsTaskList(window);
}

std::vector<HWND> SwitchableWindows() {
    WindowManager& windows = Windows();
    std::vector<HWND> switchable;
    for (HWND handle : windows.TopLevelWindows()) {
        const Window* window = windows.Find(handle);
        if (window == nullptr || window->destroying || !window->IsVisibleFlag() || window->owner != 0) continue;
        if (!IsSwitchingWindow(*window)) switchable.push_back(handle);
    }
    return switchable;
}

HWND RootOwnerOf(HWND handle) {
    WindowManager& windows = Windows();
    const Window* window = windows.Find(handle);
    // Owners cannot form a loop, but a bound keeps a damaged chain from
    // hanging the desktop.
    for (int depth = 0; window != nullptr && window->owner != 0 && depth < 64; ++depth) {
        const Window* owner = windows.Find(window->owner);
        if (owner == nullptr) break;
        window = owner;
    }
    return window != nullptr ? window->handle : 0;
}

// A disabled window waits for a window it owns (a modal dialog): that one
// takes the activation in its place, as the keyboard belongs to it.
static Window* ActivationTargetFor(Window& window) {
    if (!window.IsDisabled()) return &window;
    WindowManager& windows = Windows();
    for (HWND handle : windows.TopLevelWindows()) {
        Window* candidate = windows.Find(handle);
        if (candidate == nullptr || candidate == &window || candidate->IsDisabled() || !candidate->IsVisibleFlag()) continue;
        if (RootOwnerOf(handle) == window.handle) return candidate;
    }
    return nullptr;
}

void SwitchToWindow(HWND handle, RestoreIcon restore) {
    Window* window = LookupWindow(handle);
    if (window == nullptr) return;
    // Opening the icon activates it as well, where it now stands, so that
    // the CBT hook sees the window already restored.
    if (restore == RestoreIcon::Yes && window->IsMinimized() && !window->IsDisabled()) {
        SendToWindow(*window, WM_SYSCOMMAND, SC_RESTORE, 0);
        window = LookupWindow(handle);
        if (window == nullptr) return;
    }
    Window* target = ActivationTargetFor(*window);
    if (target == nullptr) return;
    // The program comes forward as a whole: the disabled window rises first,
    // bringing the windows it owns along, and its dialog is activated.
    if (target != window) {
        SetWindowPos(handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        window = LookupWindow(handle);
        target = window != nullptr ? ActivationTargetFor(*window) : nullptr;
        if (target == nullptr) return;
    }
    ActivateWindow(*target, false);
}

void SwitchToNextWindow(bool previous) {
    const std::vector<HWND> before = SwitchableWindows();
    if (before.empty()) return;
    const HWND current = RootOwnerOf(GetActiveWindow());
    if (previous) {
        if (before.back() != current) SwitchToWindow(before.back(), RestoreIcon::No);
        return;
    }
    if (std::find(before.begin(), before.end(), current) != before.end())
        SetWindowPos(current, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    for (HWND handle : SwitchableWindows()) {
        if (handle == current) continue;
        SwitchToWindow(handle, RestoreIcon::No);
        return;
    }
}

}  // namespace win16
