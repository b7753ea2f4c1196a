// Moving windows by copying their pixels. A window that moves and changes
// nothing else looks the same at its new place, so what stays
// visible of it is copied on the screen and only what comes into view, of it
// or of the windows it uncovers, is painted again. A deferred batch whose
// windows all move by one offset, as when the view over a larger desktop
// moves, copies everything in one scroll of the screen.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "gdi/region.h"
#include "user/painting.h"
#include "win16/user.h"

namespace win16 {

struct Window;

class WindowMoves {
public:
    // Takes what `window` shows now, before it moves, if it is a window
    // whose move can be copied: visible, not minimised, and, for a child,
    // drawing over no sibling nor drawn over by one.
    void Prepare(const Window& window);
    // The same for every window named, at once.
    void PrepareAll(const std::vector<HWND>& windows);
    bool Prepared(HWND window) const { return Find(window) != nullptr; }
    // The prepared window has moved by (dx, dy) and nothing else changed.
    void Add(HWND window, int dx, int dy);
    // Copies what can be copied and invalidates the rest; the moves are
    // forgotten after.
    void Show();

private:
    // A prepared window: what it showed, taken at once or worked out from
    // its parent's layout when it is first needed, and how far it moved.
    struct Entry {
        HWND handle = 0;
        HWND parent = 0;
        std::size_t place = 0;
        // Where in shown_ what it showed is kept, once it is taken.
        std::optional<std::size_t> shown;
        bool moved = false;
        int dx = 0;
        int dy = 0;
    };
    // A batch prepares a few dozen windows and looks each up several
    // times, so they are kept sorted by handle in one flat list.
    std::size_t IndexOf(HWND handle) const;
    Entry* Find(HWND handle);
    const Entry* Find(HWND handle) const;
    void Insert(Entry entry);
    const ChildrenLayout* LayoutOf(HWND parent) const;

    void ShowWithOneOffset(int dx, int dy);
    // Whether a prepared window contains the children of `parent`.
    bool MovesWithAnother(HWND parent) const;
    // The handles of the windows that moved, sorted.
    std::vector<HWND> MovedWindows() const;
    const Region& ShownBefore(Entry& entry);
    // Copies, for each parent all of whose shown children moved by (dx, dy)
    // and nothing else, what they showed and still show, in one piece;
    // returns the windows left to be shown one by one.
    // Windows that are marked to paint all they show on their own go into
    // `marked` as well as into `after`.
    std::vector<HWND> ShowWholeLayouts(int dx, int dy, const Region& stale, Region& before, Region& after,
                                       Region& copied, Region& marked);

    std::vector<Entry> entries_;
    mutable std::size_t lastFound_ = 0;
    std::vector<Region> shown_;
    // The layouts of the children of the parents that PrepareAll looked at.
    std::vector<std::pair<HWND, ChildrenLayout>> layouts_;
};

}  // namespace win16
