#include "user/window_moves.h"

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
static bool OwnsItsPixels(const WindowManager& windows, const Window& window) {
    if (windows.IsTopLevel(window)) return true;
    const Window* parent = windows.Find(window.parent);
    if (parent == nullptr) return false;
    for (HWND handle : parent->children) {
        const Window* sibling = windows.Find(handle);
        if (sibling != nullptr && sibling->IsVisibleFlag() && !(sibling->style & WS_CLIPSIBLINGS)) return false;
    }
    return true;
}

void WindowMoves::Prepare(const Window& window) {
    WindowManager& windows = Windows();
    if (window.IsMinimized() || !windows.IsReallyVisible(window) || !OwnsItsPixels(windows, window)) return;
    shownBefore_[window.handle] = VisibleRegion(window, false);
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
        for (const Move& move : moves_) {
            changed.Unite(shownBefore_[move.handle]);
            if (const Window* window = LookupWindow(move.handle)) changed.Unite(VisibleRegion(*window, false));
        }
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
    Region stale = PendingScreenInvalidation();
    Region before, after, copied;
    for (const Move& move : moves_) {
        const Region& shown = shownBefore_[move.handle];
        before.Unite(shown);
        const Window* window = LookupWindow(move.handle);
        if (window == nullptr) continue;
        const Region now = VisibleRegion(*window, false);
        Region source(shown);
        source.Subtract(stale);
        source.Translate(dx, dy);
        source.Intersect(now);
        copied.Unite(source);
        after.Unite(now);
    }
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
