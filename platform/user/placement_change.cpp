// ApplyWindowPos: SetWindowPos's work as named steps over one change record.
#include <algorithm>
#include <optional>

#include "kernel/low_memory.h"
#include "kernel/scheduler.h"
#include "user/painting.h"
#include "user/placement.h"
#include "user/stacking_order.h"
#include "user/user_internal.h"
#include "user/window_moves.h"

namespace win16 {

namespace {

// A window's rectangle holds the 16-bit sums of its place and size, and
// its size is the 16-bit difference of its edges, as a program's own
// arithmetic on them gives, also where the edges wrap round the range.
RECT Sized(INT x, INT y, INT cx, INT cy) { return Box{x, y, x + cx, y + cy}.WrappedRect(); }
INT Width(const RECT& r) { return Box::FromRect(r).WrappedWidth(); }
INT Height(const RECT& r) { return Box::FromRect(r).WrappedHeight(); }

// One SetWindowPos in progress: what was asked, how the window stood
// before, and what changed.
struct PlacementChange {
    HWND handle = 0;
    UINT flags = 0;
    bool stateChange = false;
    // Sent to the window in WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED:
    // the batch's record, or one of its own.
    std::optional<LowRecord<WINDOWPOS>> ownRecord;
    WINDOWPOS* position = nullptr;

    RECT oldRect{};
    RECT oldTitle{};
    bool wasVisible = false;
    bool wasMinimized = false;
    // What the siblings showed before the stacking order changed.
    std::optional<StackingExposure> exposure;
    // Where a move that changes nothing else is copied rather than painted.
    WindowMoves* moves = nullptr;

    bool moved = false;
    bool sized = false;
    bool shownOrHidden = false;
    bool restacked = false;
};

// Showing a shown window or hiding a hidden one is no change.
void DropNeedlessFlags(const Window& window, PlacementChange& change) {
    if ((change.flags & SWP_SHOWWINDOW) && window.IsVisibleFlag()) change.flags &= ~static_cast<UINT>(SWP_SHOWWINDOW);
    if ((change.flags & SWP_HIDEWINDOW) && !window.IsVisibleFlag()) change.flags &= ~static_cast<UINT>(SWP_HIDEWINDOW);
}

// The window may change the request in WM_WINDOWPOSCHANGING; returns the
// window, or nullptr when the message destroyed it.
Window* AskWindowPosChanging(const Window& window, const PlacementRequest& request, PlacementChange& change) {
    WINDOWPOS& p = *change.position;
    p.hwnd = window.handle;
    p.hwndInsertAfter = request.insertAfter;
    p.x = (change.flags & SWP_NOMOVE) ? window.rect.left : request.x;
    p.y = (change.flags & SWP_NOMOVE) ? window.rect.top : request.y;
    p.cx = (change.flags & SWP_NOSIZE) ? Width(window.rect) : std::max<INT>(request.cx, 0);
    p.cy = (change.flags & SWP_NOSIZE) ? Height(window.rect) : std::max<INT>(request.cy, 0);
    p.flags = change.flags;
    SendToWindow(change.handle, WM_WINDOWPOSCHANGING, 0, LPARAM_FROM_PTR(change.position));
    change.flags = p.flags;
    return LookupWindow(change.handle);
}

void RecordBefore(Window& window, PlacementChange& change) {
    WindowManager& windows = Windows();
    if (!(change.flags & SWP_NOZORDER) && !(change.flags & SWP_NOREDRAW) &&
        !StackingOrder(windows).KeepsAsIs(window, change.position->hwndInsertAfter)) {
        const Window& parent = *windows.Find(window.parent);
        std::vector<HWND> order = StackingOrder(windows).OrderAfterPlacing(window, change.position->hwndInsertAfter);
        if (order != parent.children) change.exposure.emplace(parent, std::move(order));
    }
    change.oldRect = window.rect;
    change.wasVisible = windows.IsReallyVisible(window);
    // A change of state has set the new style already.
    change.wasMinimized = change.stateChange ? !window.IsMinimized() : window.IsMinimized();
    change.oldTitle = change.wasMinimized ? IconTitleArea(window) : RECT{};
    const UINT noCopy = SWP_NOMOVE | SWP_NOREDRAW | SWP_NOCOPYBITS;
    if (!(change.flags & noCopy) && !change.stateChange && !change.moves->Prepared(window.handle))
        change.moves->Prepare(window);
}

void ProcessGeometry(Window& window, PlacementChange& change) {
    const WINDOWPOS& p = *change.position;
    RECT rect = window.rect;
    if (!(change.flags & SWP_NOMOVE)) rect = Sized(p.x, p.y, Width(rect), Height(rect));
    // An icon keeps the icon's size whatever is asked.
    if (!(change.flags & SWP_NOSIZE) && (!window.IsMinimized() || change.stateChange))
        rect = Sized(rect.left, rect.top, p.cx, p.cy);
    window.rect = rect;
    Windows().NoteTreeChange();
    change.moved = change.oldRect.left != rect.left || change.oldRect.top != rect.top;
    // An icon moved where it stands keeps that place for the next time the
    // window is minimised.
    if (change.moved && window.IsMinimized() && !change.stateChange) window.iconPosition = POINT{rect.left, rect.top};
    change.sized = Width(change.oldRect) != Width(rect) || Height(change.oldRect) != Height(rect);
}

void ProcessVisibility(Window& window, PlacementChange& change) {
    if (change.flags & SWP_SHOWWINDOW) window.style |= WS_VISIBLE;
    if (change.flags & SWP_HIDEWINDOW) window.style &= ~static_cast<DWORD>(WS_VISIBLE);
    change.shownOrHidden = (change.flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) != 0;
    if (change.shownOrHidden) Windows().NoteTreeChange();
}

void ProcessStacking(Window& window, PlacementChange& change) {
    if (change.flags & SWP_NOZORDER) return;
    WindowManager& windows = Windows();
    if (StackingOrder(windows).KeepsAsIs(window, change.position->hwndInsertAfter)) return;
    const std::vector<HWND> before = windows.Find(window.parent)->children;
    StackingOrder(windows).Place(window, change.position->hwndInsertAfter);
    change.restacked = windows.Find(window.parent)->children != before;
}

// Where the window stood on the screen: its parent has not moved since,
// and a move that is copied never asks.
RECT OldRectOnScreen(const WindowManager& windows, const Window& window, const PlacementChange& change) {
    const Window* parent = windows.Find(window.parent);
    if (parent == nullptr || parent->handle == windows.DesktopHandle()) return change.oldRect;
    const POINT origin = windows.ChildOrigin(*parent);
    return Box::FromRect(change.oldRect).Translated(origin.x, origin.y).WrappedRect();
}

// A change of order alone repaints exactly what it uncovered; a window that
// moved, changed size, appeared or went is painted where it was and where
// it now stands.
void ProcessInvalidation(const Window& window, const PlacementChange& change) {
    if (change.flags & SWP_NOREDRAW) return;
    if (change.restacked && change.exposure) change.exposure->Invalidate();
    const bool redrawn = change.stateChange || (change.flags & SWP_FRAMECHANGED) != 0;
    if (!change.moved && !change.sized && !change.shownOrHidden && !redrawn) return;
    if (change.moved && !change.sized && !change.shownOrHidden && !redrawn && !change.restacked &&
        change.moves->Prepared(window.handle)) {
        change.moves->Add(window.handle, window.rect.left - change.oldRect.left, window.rect.top - change.oldRect.top);
        return;
    }
    WindowManager& windows = Windows();
    if (change.wasVisible) InvalidateScreenRect(OldRectOnScreen(windows, window, change));
    if (windows.IsReallyVisible(window)) InvalidateScreenRect(windows.WindowRectOnScreen(window));
    // An icon's title lies below it, on the desktop.
    if (change.wasVisible && change.wasMinimized) InvalidateScreenRect(change.oldTitle);
    if (window.IsMinimized()) InvalidateScreenRect(IconTitleArea(window));
}

Window* SendWindowPosChanged(const Window& window, PlacementChange& change) {
    WINDOWPOS& p = *change.position;
    p.x = window.rect.left;
    p.y = window.rect.top;
    p.cx = Width(window.rect);
    p.cy = Height(window.rect);
    p.flags = change.flags;
    if (!change.moved) p.flags |= SWP_NOMOVE;
    if (!change.sized && !change.stateChange) p.flags |= SWP_NOSIZE;
    SendToWindow(change.handle, WM_WINDOWPOSCHANGED, 0, LPARAM_FROM_PTR(change.position));
    return LookupWindow(change.handle);
}

bool IsFocusWithin(const Window& window) {
    WindowManager& windows = Windows();
    for (Window* w = windows.Find(Activation().focus); w != nullptr; w = windows.Find(w->parent)) {
        if (w == &window) return true;
    }
    return false;
}

// A hidden window gives up capture, activation and focus; one brought to
// the top is activated unless asked not to be.
void ProcessActivation(Window& window, const PlacementChange& change) {
    WindowManager& windows = Windows();
    if (change.flags & SWP_HIDEWINDOW) {
        if (Activation().capture == change.handle) Activation().capture = 0;
        if (Activation().active == change.handle) ActivateNextWindow(&window);
        Window* target = LookupWindow(change.handle);
        if (target != nullptr && IsFocusWithin(*target)) SetFocusTo(nullptr);
        return;
    }
    if (!(change.flags & SWP_NOACTIVATE) && !(change.flags & SWP_NOZORDER) && windows.IsTopLevel(window) &&
        window.IsVisibleFlag() && !window.IsDisabled())
        ActivateWindow(window, false);
}

}  // namespace

// Position, size, stacking order and visibility first; activation last, so
// that whoever watches the activation sees the window where it now stands.
bool ApplyWindowPos(Window& window, const PlacementRequest& request) {
    if (window.handle == Windows().DesktopHandle()) return false;
    PlacementChange change;
    if (request.record != nullptr) {
        change.position = request.record;
    } else {
        change.ownRecord.emplace();
        change.position = change.ownRecord->get();
    }
    // A move outside a batch is copied on its own, at once.
    std::optional<WindowMoves> single;
    if (request.moves == nullptr) single.emplace();
    change.moves = request.moves != nullptr ? request.moves : &*single;
    change.handle = window.handle;
    change.flags = request.flags;
    change.stateChange = request.stateChange;
    DropNeedlessFlags(window, change);
    Window* target = AskWindowPosChanging(window, request, change);
    if (target == nullptr) return false;
    RecordBefore(*target, change);
    ProcessGeometry(*target, change);
    ProcessVisibility(*target, change);
    ProcessStacking(*target, change);
    ProcessInvalidation(*target, change);
    if (single) single->Show();
    System::Current().scheduler().NoteActivity();
    target = SendWindowPosChanged(*target, change);
    if (target != nullptr) ProcessActivation(*target, change);
    return true;
}

// ---- Deferred batches --------------------------------------------------------

std::optional<HDWP> DeferredPlacements::Begin(std::size_t expected) {
    auto handle = handles_.Allocate();
    if (handle) batches_[*handle].reserve(expected);
    return handle;
}

bool DeferredPlacements::Add(HDWP batch, const WINDOWPOS& position) {
    auto found = batches_.find(batch);
    if (found == batches_.end()) return false;
    found->second.push_back(position);
    return true;
}

std::optional<std::vector<WINDOWPOS>> DeferredPlacements::Close(HDWP batch) {
    auto found = batches_.find(batch);
    if (found == batches_.end()) return std::nullopt;
    std::vector<WINDOWPOS> positions = std::move(found->second);
    batches_.erase(found);
    handles_.Free(batch);
    return positions;
}

}  // namespace win16
