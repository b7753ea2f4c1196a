// Alt+Tab: the switch box in the middle of the screen and the loop that
// runs while Alt is held.
//
// The box never takes the activation: the window that had it keeps it, and
// with it the keyboard, until Alt is released. The box is 48 pixels high,
// so that programs which follow only windows taller than that never see it.
#include <algorithm>
#include <vector>

#include "gdi/box.h"
#include "win16.h"
#include "user/metrics.h"
#include "user/modal_loop.h"
#include "user/task_switching.h"
#include "user/user_internal.h"

namespace win16 {

namespace {

constexpr INT kBoxWidth = 400;
constexpr INT kBoxHeight = 48;
constexpr INT kIconLeft = 8;
constexpr INT kTitleLeft = 56;

// The window whose title the box shows; its class icon stands beside it.
struct SwitchBoxShows {
    HWND candidate = 0;
};

HWND CandidateOf(HWND box) {
    const Window* window = LookupWindow(box);
    if (window == nullptr) return 0;
    const auto* shows = std::any_cast<SwitchBoxShows>(&window->builtinState);
    return shows != nullptr ? shows->candidate : 0;
}

void PaintSwitchBox(HWND box) {
    PAINTSTRUCT paint;
    const HDC hdc = BeginPaint(box, &paint);
    RECT clientRect;
    GetClientRect(box, &clientRect);
    const Box client = Box::FromRect(clientRect);
    // The icon stands at the left, halfway down; the title fills the rest.
    const int iconTop = (client.Height() - kIconHeight) / 2;
    const RECT icon = Box{kIconLeft, iconTop, kIconLeft + kIconWidth, iconTop + kIconHeight}.ToRect();
    if (const Window* candidate = LookupWindow(CandidateOf(box)); candidate != nullptr && candidate->windowClass->icon != 0)
        DrawIcon(hdc, icon.left, icon.top, candidate->windowClass->icon);
    char title[256];
    GetWindowText(box, title, sizeof title);
    const HGDIOBJ previous = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    RECT text = Box{kTitleLeft, 0, client.right - kIconLeft, client.bottom}.ToRect();
    DrawText(hdc, title, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SelectObject(hdc, previous);
    EndPaint(box, &paint);
}

LRESULT SwitchBoxProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        PaintSwitchBox(hwnd);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

void ShowCandidate(HWND box, HWND candidate) {
    Window* window = LookupWindow(box);
    if (window == nullptr) return;
    window->builtinState = SwitchBoxShows{candidate};
    char title[256] = "";
    GetWindowText(candidate, title, sizeof title);
    SetWindowText(box, title);
    InvalidateRect(box, nullptr, TRUE);
}

HWND CreateSwitchBox(HWND candidate) {
    const RECT place = Box{0, 0, kBoxWidth, kBoxHeight}
                           .Translated((GetSystemMetrics(SM_CXSCREEN) - kBoxWidth) / 2,
                                       (GetSystemMetrics(SM_CYSCREEN) - kBoxHeight) / 2)
                           .ToRect();
    const HWND box = CreateWindowEx(WS_EX_TOPMOST, kSwitchBoxClassName, "", WS_POPUP | WS_DLGFRAME, place.left,
                                    place.top, kBoxWidth, kBoxHeight, 0, 0, 0, nullptr);
    if (box == 0) return 0;
    ShowCandidate(box, candidate);
    SetWindowPos(box, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return box;
}

// The window after `current` in the switch order, or before it going back;
// a current window that has gone counts from the front.
HWND Neighbour(HWND current, bool backwards) {
    const std::vector<HWND> order = SwitchableWindows();
    if (order.empty()) return 0;
    const auto found = std::find(order.begin(), order.end(), current);
    const std::size_t count = order.size();
    if (found == order.end()) return backwards ? order.back() : order.front();
    const std::size_t place = static_cast<std::size_t>(found - order.begin());
    return order[backwards ? (place + count - 1) % count : (place + 1) % count];
}

bool IsKey(const MSG& message, WORD key) {
    return (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) && message.wParam == key;
}

bool IsRelease(const MSG& message, WORD key) {
    return (message.message == WM_KEYUP || message.message == WM_SYSKEYUP) && message.wParam == key;
}

enum class SwitchEnd { Switch, GiveUp };

// Runs until Alt is released (switch) or Escape is pressed (give up). The
// keys belong to the loop; the loop waits in GetMessage, so other programs
// go on, and what they post or paint meanwhile is handled.
SwitchEnd FollowKeys(HWND box) {
    ModalLoop loop(box, LoopCapture::Take, LoopScheduling::Shared);
    MSG message;
    while (loop.Next(message)) {
        if (IsRelease(message, VK_MENU)) return SwitchEnd::Switch;
        if (IsKey(message, VK_ESCAPE)) return SwitchEnd::GiveUp;
        if (IsKey(message, VK_TAB)) {
            ShowCandidate(box, Neighbour(CandidateOf(box), GetKeyState(VK_SHIFT) < 0));
            continue;
        }
        const bool input = (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST) ||
                           (message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST);
        // Alt released where the loop did not see it (the key went to a
        // window that took the focus meanwhile) ends the loop all the same.
        if (input && GetKeyState(VK_MENU) >= 0) return SwitchEnd::Switch;
        if (!input) DispatchMessage(&message);
    }
    return SwitchEnd::GiveUp;
}

}  // namespace

void RegisterSwitchBoxClass() {
    WNDCLASS description{};
    description.style = CS_GLOBALCLASS | CS_SAVEBITS;
    description.lpfnWndProc = SwitchBoxProcedure;
    description.hbrBackground = static_cast<HBRUSH>(COLOR_BTNFACE + 1);
    description.lpszClassName = kSwitchBoxClassName;
    Windows().RegisterClass(description, 0, true);
}

void RunSwitchLoop(Window& window, bool backwards) {
    const Window* top = Windows().TopLevelOf(window);
    if (top == nullptr) return;
    const HWND start = RootOwnerOf(top->handle);
    const HWND first = Neighbour(start, backwards);
    if (first == 0) return;
    const HWND box = CreateSwitchBox(first);
    if (box == 0) return;
    const SwitchEnd end = FollowKeys(box);
    const HWND chosen = CandidateOf(box);
    DestroyWindow(box);
    if (end == SwitchEnd::Switch && chosen != RootOwnerOf(GetActiveWindow())) SwitchToWindow(chosen, RestoreIcon::Yes);
}

}  // namespace win16
