// The modal loops that move and size a window with the mouse or the keys.
// They follow the mouse with an inverted outline and place the window once,
// at the end; while they run no other task runs.
#include <algorithm>

#include "gdi/graphics.h"
#include "gdi/operations.h"
#include "kernel/low_memory.h"
#include "kernel/scheduler.h"
#include "user/input.h"
#include "user/metrics.h"
#include "user/user_internal.h"

namespace win16 {

namespace {

constexpr INT kOutline = 3;
constexpr INT kKeyStep = 8;

void InvertOutline(const RECT& r) {
    Graphics& g = System::Current().graphics();
    const HDC hdc = GetDC(0);
    const INT w = static_cast<INT>(r.right - r.left);
    const INT h = static_cast<INT>(r.bottom - r.top);
    gdi::PatBlt(g, hdc, r.left, r.top, w, kOutline, DSTINVERT);
    gdi::PatBlt(g, hdc, r.left, static_cast<INT>(r.bottom - kOutline), w, kOutline, DSTINVERT);
    gdi::PatBlt(g, hdc, r.left, static_cast<INT>(r.top + kOutline), kOutline, static_cast<INT>(h - 2 * kOutline), DSTINVERT);
    gdi::PatBlt(g, hdc, static_cast<INT>(r.right - kOutline), static_cast<INT>(r.top + kOutline), kOutline,
                static_cast<INT>(h - 2 * kOutline), DSTINVERT);
    ReleaseDC(0, hdc);
}

// Which edges a sizing drag moves, from the hit-test code of the frame.
struct Edges {
    bool left = false, top = false, right = false, bottom = false;
};

Edges EdgesFor(INT hit) {
    switch (hit) {
    case HTLEFT: return {true, false, false, false};
    case HTRIGHT: return {false, false, true, false};
    case HTTOP: return {false, true, false, false};
    case HTBOTTOM: return {false, false, false, true};
    case HTTOPLEFT: return {true, true, false, false};
    case HTTOPRIGHT: return {false, true, true, false};
    case HTBOTTOMLEFT: return {true, false, false, true};
    case HTBOTTOMRIGHT: return {false, false, true, true};
    default: return {false, false, true, true};
    }
}

RECT Track(const RECT& start, bool sizing, const Edges& edges, INT dx, INT dy) {
    RECT r = start;
    if (!sizing) {
        r.left = static_cast<INT>(r.left + dx);
        r.right = static_cast<INT>(r.right + dx);
        r.top = static_cast<INT>(r.top + dy);
        r.bottom = static_cast<INT>(r.bottom + dy);
        return r;
    }
    constexpr INT kMinimum = 2 * kCaptionBoxWidth + 2 * kFrameWidth;
    if (edges.left) r.left = std::min<INT>(static_cast<INT>(r.left + dx), static_cast<INT>(r.right - kMinimum));
    if (edges.right) r.right = std::max<INT>(static_cast<INT>(r.right + dx), static_cast<INT>(r.left + kMinimum));
    if (edges.top) r.top = std::min<INT>(static_cast<INT>(r.top + dy), static_cast<INT>(r.bottom - kMinimum));
    if (edges.bottom) r.bottom = std::max<INT>(static_cast<INT>(r.bottom + dy), static_cast<INT>(r.top + kMinimum));
    return r;
}

// A child's outline stays inside its parent's client area.
RECT Clamp(const RECT& r, const RECT& area) {
    RECT out = r;
    const INT w = static_cast<INT>(r.right - r.left);
    const INT h = static_cast<INT>(r.bottom - r.top);
    out.left = std::clamp<INT>(r.left, area.left, static_cast<INT>(std::max<INT>(area.left, static_cast<INT>(area.right - w))));
    out.top = std::clamp<INT>(r.top, area.top, static_cast<INT>(std::max<INT>(area.top, static_cast<INT>(area.bottom - h))));
    out.right = static_cast<INT>(out.left + w);
    out.bottom = static_cast<INT>(out.top + h);
    return out;
}

}  // namespace

void RunMoveSizeLoop(Window& window, WPARAM command) {
    WindowManager& windows = Windows();
    const HWND handle = window.handle;
    const bool sizing = (command & 0xFFF0) == SC_SIZE;
    const bool byMouse = (command & 0x000F) != 0;
    const Edges edges = EdgesFor(static_cast<INT>(command & 0x000F) + HTLEFT - 1);
    const RECT start = windows.WindowRectOnScreen(window);
    {
        LowRecord<RECT> rect;
        *rect = start;
        if (CallCbtHook(HCBT_MOVESIZE, handle, LPARAM_FROM_PTR(rect.get())) != 0) return;
    }
    Window* parent = window.IsChild() ? windows.Find(window.parent) : nullptr;
    const RECT area = parent != nullptr ? windows.ClientRectOnScreen(*parent) : RECT{-32000, -32000, 32000, 32000};
    Scheduler& scheduler = System::Current().scheduler();
    const POINT origin = byMouse ? System::Current().input().CursorPosition()
                                 : POINT{static_cast<INT>((start.left + start.right) / 2), static_cast<INT>(start.top + 8)};
    SetCapture(handle);
    scheduler.HoldExclusive(CurrentTask());
    POINT offset{0, 0};
    RECT outline = start;
    InvertOutline(outline);
    bool accepted = false;
    for (bool tracking = true; tracking;) {
        MSG message;
        if (!GetMessage(&message, 0, 0, 0)) break;
        switch (message.message) {
        case WM_MOUSEMOVE:
            offset = POINT{static_cast<INT>(message.pt.x - origin.x), static_cast<INT>(message.pt.y - origin.y)};
            break;
        case WM_LBUTTONUP:
            offset = POINT{static_cast<INT>(message.pt.x - origin.x), static_cast<INT>(message.pt.y - origin.y)};
            accepted = true;
            tracking = false;
            break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (message.wParam == VK_ESCAPE) tracking = false;
            else if (message.wParam == VK_RETURN) accepted = tracking = false;
            else if (message.wParam == VK_LEFT) offset.x = static_cast<INT>(offset.x - kKeyStep);
            else if (message.wParam == VK_RIGHT) offset.x = static_cast<INT>(offset.x + kKeyStep);
            else if (message.wParam == VK_UP) offset.y = static_cast<INT>(offset.y - kKeyStep);
            else if (message.wParam == VK_DOWN) offset.y = static_cast<INT>(offset.y + kKeyStep);
            if (message.wParam == VK_RETURN) accepted = true;
            break;
        default:
            // Anything else waits until the loop is over.
            if (message.message < WM_MOUSEFIRST || message.message > WM_MOUSELAST) DispatchMessage(&message);
            break;
        }
        RECT next = Track(start, sizing, edges, offset.x, offset.y);
        if (parent != nullptr && !sizing) next = Clamp(next, area);
        if (next.left != outline.left || next.top != outline.top || next.right != outline.right ||
            next.bottom != outline.bottom || !tracking) {
            InvertOutline(outline);
            outline = next;
            if (tracking) InvertOutline(outline);
        }
    }
    scheduler.HoldExclusive(nullptr);
    ReleaseCapture();
    Window* target = LookupWindow(handle);
    if (!accepted || target == nullptr) return;
    if (outline.left == start.left && outline.top == start.top && outline.right == start.right &&
        outline.bottom == start.bottom)
        return;
    POINT at{outline.left, outline.top};
    if (parent != nullptr) ScreenToClient(parent->handle, &at);
    SetWindowPos(handle, HWND_TOP, at.x, at.y, static_cast<INT>(outline.right - outline.left),
                 static_cast<INT>(outline.bottom - outline.top), sizing ? 0 : SWP_NOSIZE);
}

}  // namespace win16
