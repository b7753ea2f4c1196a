// Moving windows by copying their pixels. A window that moves and changes
// nothing else looks the same at its new place, so what stays
// visible of it is copied on the screen and only what comes into view, of it
// or of the windows it uncovers, is painted again. A deferred batch whose
// windows all move by one offset, as when the view over a larger desktop
// moves, copies everything in one scroll of the screen.
#pragma once

#include <map>
#include <vector>

#include "gdi/region.h"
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
    bool Prepared(HWND window) const { return shownBefore_.count(window) != 0; }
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
    void ShowWithOneOffset(int dx, int dy);
    bool MovesWithAnother(HWND handle) const;
    std::vector<HWND> MovedWindows() const;

    std::map<HWND, Region> shownBefore_;
    std::vector<Move> moves_;
};

}  // namespace win16
