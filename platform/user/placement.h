// Placement: SetWindowPos's work on one window, and the batches that
// BeginDeferWindowPos opens.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "kernel/handle_allocator.h"
#include "win16/user.h"

namespace win16 {

struct Window;
class WindowMoves;

// What SetWindowPos is asked to do to a window.
struct PlacementRequest {
    HWND insertAfter = 0;
    INT x = 0;
    INT y = 0;
    INT cx = 0;
    INT cy = 0;
    UINT flags = 0;  // SWP_ flags only
    // The window goes between minimised, maximised and normal: its style
    // already names the new state, an icon may take a new size, and all of
    // it is drawn again.
    bool stateChange = false;
    // Where a deferred batch gathers the moves it copies together; without
    // one, a move is copied at once.
    WindowMoves* moves = nullptr;
    // The record a deferred batch hands its windows, one after another, in
    // WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED (every field is set
    // afresh for each); without one, the placement makes its own.
    WINDOWPOS* record = nullptr;
};

// SetWindowPos on a known window: position, size, stacking order and
// visibility, then the messages and the activation that follow.
bool ApplyWindowPos(Window& window, const PlacementRequest& request);
inline bool ApplyWindowPos(Window& window, HWND insertAfter, INT x, INT y, INT cx, INT cy, UINT flags) {
    return ApplyWindowPos(window, PlacementRequest{insertAfter, x, y, cx, cy, flags});
}

// The sizes and places the window accepts: the system's defaults as the
// window leaves or changes them in WM_GETMINMAXINFO. The window may be gone
// once this returns.
MINMAXINFO AskMinMaxInfo(Window& window);

// The batches of BeginDeferWindowPos: positions gathered under a handle
// until EndDeferWindowPos carries them out together.
class DeferredPlacements {
public:
    std::optional<HDWP> Begin(std::size_t expected);
    // Adds to an open batch; false when there is no such batch.
    bool Add(HDWP batch, const WINDOWPOS& position);
    // Closes a batch, giving its positions (none for an unknown handle).
    std::optional<std::vector<WINDOWPOS>> Close(HDWP batch);

private:
    std::map<HDWP, std::vector<WINDOWPOS>> batches_;
    HandleAllocator handles_{0x0001, 0x7FFF};
};

}  // namespace win16
