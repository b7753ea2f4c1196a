// The painting model: update regions, WM_NCPAINT and WM_PAINT when a task
// has nothing else to do, and the visible regions that clip window DCs.
// Windows have no backing store, so whatever a change uncovers is painted
// again by the windows underneath.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "gdi/region.h"
#include "user/window.h"
#include "win16/user.h"

namespace win16 {

class Task;

// The title under a minimised window's icon (screen coordinates), which the
// desktop draws.
RECT IconTitleArea(const Window& window);

// Whether the window is an icon that the system draws from its class's
// icon; such a window is never sent WM_PAINT.
bool DrawsClassIcon(const Window& window);

// Marks a screen area as needing paint in every window it touches.
void InvalidateScreenRect(const RECT& screen);
void InvalidateScreenRegion(const Region& screen);
// Marks at once what each top-level window at `places` (among the
// desktop's children) shows, the region the desktop keeps for it, as
// needing paint: for windows that came wholly into view, whose area
// together would otherwise be cut down window by window.
void InvalidateWhatTopLevelWindowsShow(std::span<const std::size_t> places);
// What waits, in an open paint batch, to be invalidated when it closes
// (screen coordinates); empty outside a batch.
Region PendingScreenInvalidation();

// While a batch is open, invalidated screen areas gather here and are
// handed out once, when the outermost batch closes.
struct PendingPaint {
    int batchDepth = 0;
    Region area;
};

// Repaints requested while one lives are handed out once, at its end.
class PaintBatch {
public:
    PaintBatch();
    ~PaintBatch();
    PaintBatch(const PaintBatch&) = delete;
    PaintBatch& operator=(const PaintBatch&) = delete;
};

// What the children of one window show of themselves, taken before their
// stacking order changes. Invalidate() then marks exactly what each child
// (and its children, and an icon's title) came to show, frame and client;
// what stays covered or stays visible is not painted again. Only a child
// that some sibling in front of it went behind can come to show more, so
// only those children are looked at.
class StackingExposure {
public:
    // `order` is the order the children of `parent` are about to take.
    StackingExposure(const Window& parent, std::vector<HWND> order);
    void Invalidate() const;

private:
    struct Shown {
        HWND handle;
        std::size_t place;
        Region window;
        Region title;
    };
    HWND parent_;
    std::vector<HWND> order_;
    std::vector<Shown> before_;
};

// The screen area a window may draw on: inside its parents' client areas,
// not under the windows in front of it. `client` limits it to the client area.
// The region is a kept copy, good until the window tree next changes.
const Region& VisibleRegion(const Window& window, bool client);
// What the window shows outside its client area, in screen coordinates: the
// part of its visible region that its frame draws on. A kept copy too.
const Region& VisibleFrameRegion(const Window& window);

// What each child of `parent` shows of itself and of its icon's title, in
// the order of the children: the visible regions of the children at
// `places` (ascending), worked out together; the others are not up to
// date. Kept copies, good until the window tree next changes.
const std::vector<ChildShows>& VisibleRegionsOfChildren(const Window& parent, std::span<const std::size_t> places);

// What decides what the children of `parent` show, as it stands now: the
// part of its client area they may show and where each of them stands (no
// children for a window that does not show).
struct ChildrenLayout {
    Region base;
    std::vector<ChildPlace> places;
    // The union of some of the children's rectangles, when one was kept
    // for these places.
    std::optional<ChildrenUnion> united;
};
ChildrenLayout LayoutOfChildren(const Window& parent);
// Keeps `united` with the children of `parent` while they stand as in
// `layout`; nothing is kept when they stand otherwise already.
void KeepChildrenUnion(const Window& parent, const ChildrenLayout& layout, ChildrenUnion united);
// What the child at `place` shows in `layout`, as VisibleRegion gave it
// while the layout stood.
ChildShows ShownInLayout(const ChildrenLayout& layout, std::size_t place);

// The part of a minimised window's title that no window in front covers.
Region IconTitleVisibleRegion(const Window& window);
// Draws a minimised window's title under its icon.
void PaintIconTitle(Window& window);

// A parent that does not clip its children paints over them: what it is
// about to paint (screen coordinates) is painted again by the children after.
void RepaintChildrenUnder(Window& parent, const Region& painted);

bool HasPaintFor(Task& task);
// Draws pending frames of the task's windows, then names the first window
// of the task that waits for WM_PAINT.
std::optional<MSG> NextPaintMessage(Task& task, HWND window, UINT first, UINT last);

// Sends WM_NCPAINT for what waits to be drawn of the window's frame, all of
// it or the part invalidated, and clears what waited.
void SendFramePaint(Window& window);
// Paints the non-client area now (DefWindowProc's WM_NCPAINT): the part
// that WM_NCPAINT is sent for, or all of it.
void PaintFrame(Window& window);
// Fills the client area with the class background (DefWindowProc's
// WM_ERASEBKGND); returns whether a brush was there.
bool EraseBackground(Window& window, HDC hdc);

}  // namespace win16
