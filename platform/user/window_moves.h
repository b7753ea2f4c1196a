// Moving windows by copying their pixels. A window that moves and changes
// nothing else looks the same at its new place, so what stays
// visible of it is copied on the screen and only what comes into view, of it
// or of the windows it uncovers, is painted again. A deferred batch whose
// windows all move by one offset, as when the view over a larger desktop
// moves, copies everything in one scroll of the screen.
#pragma once

#include <map>
#include <optional>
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
    bool Prepared(HWND window) const { return before_.count(window) != 0; }
    // The prepared window has moved by (dx, dy) and nothing else changed.
    void Add(HWND window, int dx, int dy);
    // Copies what can be copied and invalidates the rest; the moves are
    // forgotten after.
    void Show();

private:
    struct Move {
        HWND handle;
        int dx;
        int dy;
    };
    // What a prepared window showed: taken at once, or worked out from its
    // parent's layout when it is first needed.
    struct Before {
        HWND parent = 0;
        std::size_t place = 0;
        std::optional<Region> shown;
    };
    void ShowWithOneOffset(int dx, int dy);
    bool MovesWithAnother(HWND handle) const;
    std::vector<HWND> MovedWindows() const;
    const Region& ShownBefore(HWND handle);
    // Copies, for each parent all of whose shown children moved by (dx, dy)
    // and nothing else, what they showed and still show, in one piece;
    // returns the windows left to be shown one by one.
    std::vector<HWND> ShowWholeLayouts(int dx, int dy, const Region& stale, Region& before, Region& after,
                                       Region& copied);

    std::map<HWND, Before> before_;
    // The layouts of the children of the parents that PrepareAll looked at.
    std::map<HWND, ChildrenLayout> layouts_;
    std::vector<Move> moves_;
};

}  // namespace win16
