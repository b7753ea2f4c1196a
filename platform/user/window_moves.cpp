#include "user/window_moves.h"

#include <algorithm>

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
    shownBefore_[window.handle] = VisibleRegion(window, false);
}

void WindowMoves::PrepareAll(const std::vector<HWND>& handles) {
    WindowManager& windows = Windows();
    HWND lastParent = 0;
    bool owned = false;
    ForEachVisibleRegion(handles, [&](const Window& window, const Window& parent, const Region& shown) {
        if (parent.handle != lastParent) {
            lastParent = parent.handle;
            owned = ChildrenOwnTheirPixels(windows, parent);
        }
        if (owned && MayBeCopied(windows, window)) shownBefore_[window.handle] = shown;
    });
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
        if (shownBefore_.count(parent->handle) != 0) return true;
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
        for (const Move& move : moves_) changed.Unite(shownBefore_[move.handle]);
        ForEachVisibleRegion(MovedWindows(), [&](const Window&, const Window&, const Region& now) { changed.Unite(now); });
        InvalidateScreenRegion(changed);
    }
    moves_.clear();
    shownBefore_.clear();
}

// Every pixel a moved window shows now that it showed, validly, before the
// move is copied from there, all in one copy; what the moved windows show
// now and was not copied, and what they showed before and no longer cover,
// is painted again. Pixels waiting to be painted are not valid sources.
void WindowMoves::ShowWithOneOffset(int dx, int dy) {
    const Region stale = PendingScreenInvalidation();
    Region before, after, copied;
    for (const Move& move : moves_) before.Unite(shownBefore_[move.handle]);
    ForEachVisibleRegion(MovedWindows(), [&](const Window& window, const Window&, const Region& now) {
        Region source(shownBefore_[window.handle]);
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
