// The modal loops that move and size a window with the mouse or the keys.
// They follow the mouse with an inverted outline and place the window once,
// at the end; while they run no other task runs. Sizing from the keyboard
// starts with no border chosen: the first arrow key picks that side's
// border, an arrow across it then makes a corner, and further arrows move
// what was picked.
#include <algorithm>
#include <optional>

#include "gdi/graphics.h"
#include "gdi/operations.h"
#include "kernel/low_memory.h"
#include "kernel/scheduler.h"
#include "user/input.h"
#include "user/metrics.h"
#include "user/modal_loop.h"
#include "user/painting.h"
#include "user/placement.h"
#include "user/user_internal.h"

namespace win16 {

namespace {

constexpr int kOutline = 3;
constexpr int kKeyStep = 8;

// A point, or how far the mouse or the keys have taken the outline from
// where it began.
struct Offset {
    int x = 0, y = 0;
};

void InvertBox(Graphics& g, HDC hdc, const Box& box) {
    gdi::PatBlt(g, hdc, box.left, box.top, box.Width(), box.Height(), DSTINVERT);
}

void InvertOutline(const Box& r) {
    Graphics& g = System::Current().graphics();
    const HDC hdc = GetDC(0);
    InvertBox(g, hdc, Box{r.left, r.top, r.right, r.top + kOutline});
    InvertBox(g, hdc, Box{r.left, r.bottom - kOutline, r.right, r.bottom});
    InvertBox(g, hdc, Box{r.left, r.top + kOutline, r.left + kOutline, r.bottom - kOutline});
    InvertBox(g, hdc, Box{r.right - kOutline, r.top + kOutline, r.right, r.bottom - kOutline});
    ReleaseDC(0, hdc);
}

// Which edges a sizing drag moves, from the hit-test code of the frame.
struct Edges {
    bool left = false, top = false, right = false, bottom = false;
};

Edges EdgesFor(int hit) {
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

// Sizing stops at `minimum`, the smallest size the window accepts.
Box Follow(const Box& start, bool sizing, const Edges& edges, POINT minimum, Offset offset) {
    if (!sizing) return start.Translated(offset.x, offset.y);
    Box r = start;
    if (edges.left) r.left = std::min(r.left + offset.x, r.right - minimum.x);
    if (edges.right) r.right = std::max(r.right + offset.x, r.left + minimum.x);
    if (edges.top) r.top = std::min(r.top + offset.y, r.bottom - minimum.y);
    if (edges.bottom) r.bottom = std::max(r.bottom + offset.y, r.top + minimum.y);
    return r;
}

// A child's outline stays inside its parent's client area.
Box Clamp(const Box& r, const Box& area) {
    const int left = std::clamp(r.left, area.left, std::max(area.left, area.right - r.Width()));
    const int top = std::clamp(r.top, area.top, std::max(area.top, area.bottom - r.Height()));
    return r.Translated(left - r.left, top - r.top);
}

// One run of the loop: the rectangle it started from, what the mouse and the
// keys have done to it, and the outline on the screen.
class MoveSizeTracker {
public:
    MoveSizeTracker(Window& window, WPARAM command);
    // Follows the input until the loop ends; the accepted rectangle, if any.
    std::optional<Box> Track();
    Window* Parent() const { return LookupWindow(parent_); }
    bool Sizing() const { return sizing_; }
    const Box& Start() const { return start_; }
    // The button came up where it went down: a click, not a drag.
    bool ReleasedUnmoved() const { return released_ && offset_.x == 0 && offset_.y == 0; }

private:
    void OnKey(WORD key);
    bool PickBorder(WORD key);
    void UpdateOutline(bool keepShown);
    void PaintPending(bool outlineShown);

    HWND handle_;
    HWND parent_ = 0;
    bool sizing_;
    Edges edges_;
    bool bordersChosen_;
    Box start_;
    Box area_;
    Offset origin_;
    Offset offset_;
    Box outline_;
    POINT minimum_{0, 0};
    bool accepted_ = false;
    bool released_ = false;
    bool tracking_ = true;
};

MoveSizeTracker::MoveSizeTracker(Window& window, WPARAM command)
    : handle_(window.handle), sizing_((command & 0xFFF0) == SC_SIZE) {
    WindowManager& windows = Windows();
    const bool byMouse = (command & 0x000F) != 0;
    edges_ = byMouse ? EdgesFor((command & 0x000F) + HTLEFT - 1) : Edges{};
    bordersChosen_ = byMouse || !sizing_;
    start_ = Box::FromRect(windows.WindowRectOnScreen(window));
    outline_ = start_;
    Window* parent = window.IsChild() ? windows.Find(window.parent) : nullptr;
    if (parent != nullptr) parent_ = parent->handle;
    area_ = parent != nullptr ? Box::FromRect(windows.ClientRectOnScreen(*parent)) : Box{-32000, -32000, 32000, 32000};
    const POINT cursor = System::Current().input().CursorPosition();
    origin_ = byMouse ? Offset{cursor.x, cursor.y} : Offset{(start_.left + start_.right) / 2, start_.top + 8};
    // Asked last: the window's answer may be its end.
    if (sizing_) minimum_ = AskMinMaxInfo(window).ptMinTrackSize;
}

// From the keyboard, an arrow on an axis where no border is picked yet
// picks one and moves nothing.
bool MoveSizeTracker::PickBorder(WORD key) {
    if (!sizing_) return false;
    const bool across = key == VK_LEFT || key == VK_RIGHT;
    if (across ? (edges_.left || edges_.right) : (edges_.top || edges_.bottom)) return false;
    switch (key) {
    case VK_LEFT: edges_.left = true; break;
    case VK_RIGHT: edges_.right = true; break;
    case VK_UP: edges_.top = true; break;
    case VK_DOWN: edges_.bottom = true; break;
    default: return false;
    }
    bordersChosen_ = true;
    return true;
}

void MoveSizeTracker::OnKey(WORD key) {
    switch (key) {
    case VK_ESCAPE: tracking_ = false; break;
    case VK_RETURN: accepted_ = true; tracking_ = false; break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        if (PickBorder(key)) break;
        if (key == VK_LEFT) offset_.x -= kKeyStep;
        if (key == VK_RIGHT) offset_.x += kKeyStep;
        if (key == VK_UP) offset_.y -= kKeyStep;
        if (key == VK_DOWN) offset_.y += kKeyStep;
        break;
    default: break;
    }
}

void MoveSizeTracker::UpdateOutline(bool keepShown) {
    Box next = bordersChosen_ ? Follow(start_, sizing_, edges_, minimum_, offset_) : start_;
    if (parent_ != 0 && !sizing_) next = Clamp(next, area_);
    if (next == outline_ && keepShown) return;
    InvertOutline(outline_);
    outline_ = next;
    if (keepShown) InvertOutline(outline_);
}

// The outline is inverted on the screen, so nothing may be drawn under it
// while it shows: a frame painted over it (the one the click that started the
// loop activated, say) would come out inverted when the outline is taken
// away. What the task waits to paint is painted with the outline off the
// screen; no other task runs while the loop does.
void MoveSizeTracker::PaintPending(bool outlineShown) {
    Task* task = CurrentTask();
    if (task == nullptr || !HasPaintFor(*task)) return;
    if (outlineShown) InvertOutline(outline_);
    // A window that does not validate in WM_PAINT would be handed out for ever.
    constexpr int kMostPaints = 64;
    for (int painted = 0; painted < kMostPaints; ++painted) {
        std::optional<MSG> paint = NextPaintMessage(*task, 0, 0, 0);
        if (!paint) break;
        DispatchMessage(&*paint);
    }
    if (outlineShown) InvertOutline(outline_);
}

std::optional<Box> MoveSizeTracker::Track() {
    ModalLoop loop(handle_, LoopCapture::Take, LoopScheduling::Exclusive);
    PaintPending(false);
    InvertOutline(outline_);
    MSG message;
    while (tracking_ && loop.Next(message)) {
        const Offset moved{message.pt.x - origin_.x, message.pt.y - origin_.y};
        switch (message.message) {
        case WM_MOUSEMOVE:
            offset_ = moved;
            break;
        case WM_LBUTTONUP:
            offset_ = moved;
            released_ = true;
            accepted_ = true;
            tracking_ = false;
            break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            OnKey(static_cast<WORD>(message.wParam));
            break;
        default:
            // Anything else waits until the loop is over.
            if (message.message < WM_MOUSEFIRST || message.message > WM_MOUSELAST) DispatchMessage(&message);
            break;
        }
        UpdateOutline(tracking_);
        if (tracking_) PaintPending(true);
    }
    if (tracking_) UpdateOutline(false);
    if (!accepted_ || loop.Interrupted()) return std::nullopt;
    return outline_;
}

}  // namespace

void RunMoveSizeLoop(Window& window, WPARAM command) {
    const HWND handle = window.handle;
    // An icon pressed with the mouse moves if it is dragged; a click that
    // does not drag it opens its system menu.
    const bool iconByMouse = window.IsMinimized() && (command & 0x000F) == HTCAPTION && (window.style & WS_SYSMENU);
    MoveSizeTracker tracker(window, command);
    if (LookupWindow(handle) == nullptr) return;
    {
        LowRecord<RECT> rect;
        *rect = tracker.Start().ToRect();
        if (CallCbtHook(HCBT_MOVESIZE, handle, LPARAM_FROM_PTR(rect.get())) != 0) return;
    }
    const std::optional<Box> outline = tracker.Track();
    if (!outline || LookupWindow(handle) == nullptr) return;
    if (*outline == tracker.Start()) {
        if (iconByMouse && tracker.ReleasedUnmoved()) {
            const POINT at = System::Current().input().CursorPosition();
            SendMessage(handle, WM_SYSCOMMAND, SC_MOUSEMENU | HTSYSMENU, MAKELPARAM(at.x, at.y));
        }
        return;
    }
    // The window's place is 16-bit: an outline taken past the plane's end
    // lands where adding the offset to the window's 16-bit edges would.
    const RECT placed = outline->WrappedRect();
    POINT at{placed.left, placed.top};
    if (Window* parent = tracker.Parent()) ScreenToClient(parent->handle, &at);
    SetWindowPos(handle, HWND_TOP, at.x, at.y, outline->Width(), outline->Height(), tracker.Sizing() ? 0 : SWP_NOSIZE);
}

}  // namespace win16
