#include "user/window_moves.h"

#include <algorithm>
#include <span>
#include <vector>

#include "gdi/canvas.h"
#include "gdi/graphics.h"
#include "gdi/raster_ops.h"
#include "gdi/surface.h"
#include "user/painting.h"
#include "user/user_internal.h"

namespace win16 {

// A child's pixels are its own only where no sibling draws over them: when
// it or a sibling leaves WS_CLIPSIBLINGS off, what the screen shows of it
// depends on the order in which they last painted, and is not copied.
static bool ChildrenOwnTheirPixels(const WindowManager& windows, const Window& parent) {
    if (parent.handle == windows.DesktopHandle()) return true;
    for (HWND handle : parent.children) {
        const Window* sibling = windows.Find(handle);
        if (sibling != nullptr && sibling->IsVisibleFlag() && !(sibling->style & WS_CLIPSIBLINGS)) return false;
    }
    return true;
}

// Calls visit(window, parent, shown) with what each of the windows named
// shows, all children of one parent taken from one walk over its children.
template <typename Visit>
static void ForEachVisibleRegion(const std::vector<HWND>& handles, Visit&& visit) {
    WindowManager& windows = Windows();
    std::vector<HWND> wanted(handles);
    std::sort(wanted.begin(), wanted.end());
    std::vector<HWND> parentsDone;
    for (HWND handle : handles) {
        const Window* window = windows.Find(handle);
        if (window == nullptr) continue;
        const Window* parent = windows.Find(window->parent);
        if (parent == nullptr || std::find(parentsDone.begin(), parentsDone.end(), parent->handle) != parentsDone.end())
            continue;
        parentsDone.push_back(parent->handle);
        std::vector<std::size_t> places;
        for (std::size_t place = 0; place < parent->children.size(); ++place) {
            if (std::binary_search(wanted.begin(), wanted.end(), parent->children[place])) places.push_back(place);
        }
        const std::vector<ChildShows>& shown = VisibleRegionsOfChildren(*parent, places);
        for (std::size_t place : places) visit(*windows.Find(parent->children[place]), *parent, shown[place].window);
    }
}

static bool MayBeCopied(const WindowManager& windows, const Window& window) {
    return !window.IsMinimized() && windows.IsReallyVisible(window);
}

void WindowMoves::Prepare(const Window& window) {
    WindowManager& windows = Windows();
    const Window* parent = windows.Find(window.parent);
    if (parent == nullptr || !MayBeCopied(windows, window) || !ChildrenOwnTheirPixels(windows, *parent)) return;
    before_[window.handle] = Before{parent->handle, 0, VisibleRegion(window, false)};
}

// Only the layout of each parent is taken: when all its children move by
// one offset, what they showed is never needed window by window.
void WindowMoves::PrepareAll(const std::vector<HWND>& handles) {
    WindowManager& windows = Windows();
    for (HWND handle : handles) {
        const Window* window = windows.Find(handle);
        const Window* parent = window != nullptr ? windows.Find(window->parent) : nullptr;
        if (parent == nullptr || !MayBeCopied(windows, *window)) continue;
        auto layout = layouts_.find(parent->handle);
        if (layout == layouts_.end()) {
            if (!ChildrenOwnTheirPixels(windows, *parent)) continue;
            layout = layouts_.emplace(parent->handle, LayoutOfChildren(*parent)).first;
        }
        const auto place = std::find(parent->children.begin(), parent->children.end(), handle) - parent->children.begin();
        before_[handle] = Before{parent->handle, static_cast<std::size_t>(place), std::nullopt};
    }
}

const Region& WindowMoves::ShownBefore(HWND handle) {
    Before& before = before_[handle];
    if (!before.shown) before.shown = ShownInLayout(layouts_[before.parent], before.place).window;
    return *before.shown;
}

void WindowMoves::Add(HWND window, int dx, int dy) {
    if (!Prepared(window)) return;
    // A window moved twice in one batch has moved by both offsets.
    for (Move& move : moves_) {
        if (move.handle != window) continue;
        move.dx += dx;
        move.dy += dy;
        return;
    }
    moves_.push_back(Move{window, dx, dy});
}

// Whether a moved window lies inside another moved one: it has then moved
// by both offsets on the screen, not by its own.
bool WindowMoves::MovesWithAnother(HWND handle) const {
    WindowManager& windows = Windows();
    const Window* window = windows.Find(handle);
    for (const Window* parent = window != nullptr ? windows.Find(window->parent) : nullptr; parent != nullptr;
         parent = windows.Find(parent->parent)) {
        if (before_.count(parent->handle) != 0) return true;
    }
    return false;
}

std::vector<HWND> WindowMoves::MovedWindows() const {
    std::vector<HWND> handles;
    handles.reserve(moves_.size());
    for (const Move& move : moves_) handles.push_back(move.handle);
    return handles;
}

void WindowMoves::Show() {
    if (moves_.empty()) return;
    bool oneOffset = true;
    for (const Move& move : moves_) {
        oneOffset = oneOffset && move.dx == moves_.front().dx && move.dy == moves_.front().dy;
        oneOffset = oneOffset && !MovesWithAnother(move.handle);
    }
    if (oneOffset) {
        ShowWithOneOffset(moves_.front().dx, moves_.front().dy);
    } else {
        // Copies by different offsets would read each other's pixels; the
        // windows are painted where they were and where they are instead.
        Region changed;
        for (const Move& move : moves_) changed.Unite(ShownBefore(move.handle));
        ForEachVisibleRegion(MovedWindows(), [&](const Window&, const Window&, const Region& now) { changed.Unite(now); });
        InvalidateScreenRegion(changed);
    }
    moves_.clear();
    before_.clear();
    layouts_.clear();
}

// Whether the children in `after` stand as in `before`, in the same order
// and shown or hidden alike, those among the moves moved by (dx, dy); no
// icon title shows.
static bool MovedTogether(const ChildrenLayout& before, const ChildrenLayout& after, int dx, int dy,
                          const std::vector<HWND>& moved) {
    if (before.places.size() != after.places.size()) return false;
    for (std::size_t i = 0; i < before.places.size(); ++i) {
        const ChildPlace& was = before.places[i];
        const ChildPlace& is = after.places[i];
        if (was.handle != is.handle || was.visible != is.visible) return false;
        if (!was.visible) continue;
        if (!was.title.Empty() || !is.title.Empty() || !is.clipsSiblings) return false;
        const Box shifted{was.rect.left + dx, was.rect.top + dy, was.rect.right + dx, was.rect.bottom + dy};
        if (std::binary_search(moved.begin(), moved.end(), is.handle) && !(is.rect == shifted)) return false;
    }
    return true;
}

// What the moved children of a layout show together: the union of all the
// shown children's rectangles within what the parent lets them show, less
// what the children that did not move show.
static Region ShownByTheMoved(const ChildrenLayout& layout, const std::vector<HWND>& moved) {
    std::vector<Box> rects;
    for (const ChildPlace& place : layout.places) {
        if (place.visible) rects.push_back(place.rect);
    }
    Region shown{std::span<const Box>(rects)};
    shown.Intersect(layout.base);
    for (std::size_t place = 0; place < layout.places.size(); ++place) {
        const ChildPlace& child = layout.places[place];
        if (child.visible && !std::binary_search(moved.begin(), moved.end(), child.handle))
            shown.Subtract(ShownInLayout(layout, place).window);
    }
    return shown;
}

// When the children of a parent that move all move by one offset and keep
// their order, each pixel that one of them showed before and one of them
// shows after, moved, is the same child's: it covers both places, and any
// other moved child that did would stand in front of it both times. So what
// the moved children show together is copied at once, and no child's own
// region is needed.
std::vector<HWND> WindowMoves::ShowWholeLayouts(int dx, int dy, const Region& stale, Region& before, Region& after,
                                                Region& copied) {
    WindowManager& windows = Windows();
    std::vector<HWND> moved = MovedWindows();
    std::sort(moved.begin(), moved.end());
    std::vector<HWND> whole;
    for (const auto& [parentHandle, layout] : layouts_) {
        const Window* parent = windows.Find(parentHandle);
        if (parent == nullptr) continue;
        const ChildrenLayout now = LayoutOfChildren(*parent);
        if (!MovedTogether(layout, now, dx, dy, moved)) continue;
        const Region shownBefore = ShownByTheMoved(layout, moved);
        const Region shownNow = ShownByTheMoved(now, moved);
        Region source(shownBefore);
        if (!stale.Empty()) source.Subtract(stale);
        source.Translate(dx, dy);
        source.Intersect(shownNow);
        copied.Unite(source);
        before.Unite(shownBefore);
        after.Unite(shownNow);
        for (const ChildPlace& place : now.places) {
            if (std::binary_search(moved.begin(), moved.end(), place.handle)) whole.push_back(place.handle);
        }
    }
    std::sort(whole.begin(), whole.end());
    std::vector<HWND> rest;
    for (HWND handle : MovedWindows()) {
        if (!std::binary_search(whole.begin(), whole.end(), handle)) rest.push_back(handle);
    }
    return rest;
}

// Every pixel a moved window shows now that it showed, validly, before the
// move is copied from there, all in one copy; what the moved windows show
// now and was not copied, and what they showed before and no longer cover,
// is painted again. Pixels waiting to be painted are not valid sources.
void WindowMoves::ShowWithOneOffset(int dx, int dy) {
    const Region stale = PendingScreenInvalidation();
    Region before, after, copied;
    const std::vector<HWND> rest = ShowWholeLayouts(dx, dy, stale, before, after, copied);
    for (HWND handle : rest) before.Unite(ShownBefore(handle));
    ForEachVisibleRegion(rest, [&](const Window& window, const Window&, const Region& now) {
        Region source(ShownBefore(window.handle));
        if (!stale.Empty()) source.Subtract(stale);
        source.Translate(dx, dy);
        source.Intersect(now);
        copied.Unite(source);
        after.Unite(now);
    });
    if (!copied.Empty()) {
        Surface& screen = System::Current().graphics().screen();
        const Box extent = copied.Extents();
        Canvas(screen, copied).Blit(extent, screen, extent.left - dx, extent.top - dy, SourceMapping{}, Pattern{},
                                    kTableSource);
    }
    Region repaint(after);
    repaint.Subtract(copied);
    Region uncovered(before);
    uncovered.Subtract(after);
    repaint.Unite(uncovered);
    InvalidateScreenRegion(repaint);
}

}  // namespace win16
