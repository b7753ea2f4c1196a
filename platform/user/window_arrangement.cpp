// Cascade, Tile and Arrange Icons: the Task List's arrangements of the
// top-level windows. Each is one deferred batch, so the screen is painted
// once; no window is activated or restacked by them.
#include <algorithm>
#include <utility>
#include <vector>

#include "win16.h"
#include "user/metrics.h"
#include "user/task_switching.h"
#include "user/user_internal.h"

namespace win16 {

namespace {

// Each cascaded window stands this far right of and below the one behind
// it, which leaves that one's caption and frame in view.
constexpr int kCascadeStep = kCaptionHeight + kFrameHeight;

struct Placement {
    HWND window;
    Box rect;
};

bool AnyIconShown() {
    WindowManager& windows = Windows();
    for (HWND handle : windows.TopLevelWindows()) {
        const Window* window = windows.Find(handle);
        if (window != nullptr && window->IsVisibleFlag() && window->IsMinimized()) return true;
    }
    return false;
}

// The screen, without the bottom row where the icons stand when there are any.
Box ArrangementArea() {
    WindowManager& windows = Windows();
    Box area{0, 0, windows.ScreenWidth(), windows.ScreenHeight()};
    if (AnyIconShown()) area.bottom -= kIconSpacingY;
    return area;
}

// The windows the Task List lists, front to back, without the icons; a
// maximised one is restored first, without activating it.
std::vector<HWND> WindowsToArrange() {
    std::vector<HWND> arranged;
    for (HWND handle : SwitchableWindows()) {
        if (IsIconic(handle)) continue;
        if (IsZoomed(handle)) ShowWindow(handle, SW_SHOWNOACTIVATE);
        if (IsWindow(handle) && IsWindowVisible(handle) && !IsIconic(handle)) arranged.push_back(handle);
    }
    return arranged;
}

// A window without a sizing frame keeps its size and only moves.
void PlaceAll(const std::vector<Placement>& placements) {
    if (placements.empty()) return;
    HDWP batch = BeginDeferWindowPos(static_cast<INT>(placements.size()));
    for (const Placement& placement : placements) {
        const Window* window = LookupWindow(placement.window);
        if (window == nullptr || batch == 0) continue;
        const UINT keepSize = (window->style & WS_THICKFRAME) ? 0 : SWP_NOSIZE;
        const RECT rect = placement.rect.ToRect();
        batch = DeferWindowPos(batch, placement.window, 0, rect.left, rect.top, placement.rect.Width(),
                               placement.rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE | keepSize);
    }
    if (batch != 0) EndDeferWindowPos(batch);
}

int WholeSquareRoot(int value) {
    int root = 1;
    while ((root + 1) * (root + 1) <= value) ++root;
    return root;
}

}  // namespace

// The window at the back goes to the top-left corner and the front window
// ends furthest down and right, so each caption stays in view. With more
// windows than fit before the windows would be less than half the area,
// the cascade starts again at the corner.
void CascadeTopLevelWindows() {
    const std::vector<HWND> windows = WindowsToArrange();
    if (windows.empty()) return;
    const Box area = ArrangementArea();
    const int count = static_cast<int>(windows.size());
    const int fit = 1 + std::min(area.Width() / 2, area.Height() / 2) / kCascadeStep;
    const int steps = std::min(count, fit);
    const Box first{area.left, area.top, area.right - (steps - 1) * kCascadeStep,
                    area.bottom - (steps - 1) * kCascadeStep};
    std::vector<Placement> placements;
    for (int i = 0; i < count; ++i) {
        const int offset = (i % steps) * kCascadeStep;
        placements.push_back({windows[static_cast<std::size_t>(count - 1 - i)], first.Translated(offset, offset)});
    }
    PlaceAll(placements);
}

// Columns as many as the whole square root of the count, filled top to
// bottom from the front window on; the columns to the right take one
// window more when the count does not divide evenly.
void TileTopLevelWindows() {
    const std::vector<HWND> windows = WindowsToArrange();
    if (windows.empty()) return;
    const Box area = ArrangementArea();
    const int width = area.Width(), height = area.Height();
    const int count = static_cast<int>(windows.size());
    const int columns = WholeSquareRoot(count);
    const int fullerColumns = count % columns;
    std::vector<Placement> placements;
    std::size_t next = 0;
    for (int column = 0; column < columns; ++column) {
        const int rows = count / columns + (column >= columns - fullerColumns ? 1 : 0);
        const int left = area.left + width * column / columns;
        const int right = area.left + width * (column + 1) / columns;
        for (int row = 0; row < rows; ++row) {
            const int top = area.top + height * row / rows;
            const int bottom = area.top + height * (row + 1) / rows;
            placements.push_back({windows[next++], Box{left, top, right, bottom}});
        }
    }
    PlaceAll(placements);
}

}  // namespace win16

using namespace win16;

WIN16API UINT ArrangeIconicWindows(HWND hwnd) {
    WindowManager& windows = Windows();
    if (hwnd != windows.DesktopHandle()) return 0;
    std::vector<Window*> icons;
    for (HWND handle : windows.TopLevelWindows()) {
        Window* window = windows.Find(handle);
        if (window != nullptr && window->IsVisibleFlag() && window->IsMinimized()) icons.push_back(window);
    }
    if (icons.empty()) return 0;
    // The present order: the bottom row first, each row from the left.
    std::stable_sort(icons.begin(), icons.end(), [](const Window* a, const Window* b) {
        if (a->rect.top != b->rect.top) return a->rect.top > b->rect.top;
        return a->rect.left < b->rect.left;
    });
    std::vector<Placement> placements;
    for (std::size_t slot = 0; slot < icons.size(); ++slot) {
        const POINT position = windows.IconSlotPosition(static_cast<int>(slot));
        icons[slot]->iconPosition = position;
        placements.push_back({icons[slot]->handle, Box{position.x, position.y, position.x, position.y}});
    }
    HDWP batch = BeginDeferWindowPos(static_cast<INT>(placements.size()));
    for (const Placement& placement : placements) {
        const RECT rect = placement.rect.ToRect();
        if (batch != 0)
            batch = DeferWindowPos(batch, placement.window, 0, rect.left, rect.top, 0, 0,
                                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (batch != 0) EndDeferWindowPos(batch);
    return static_cast<UINT>(kIconSpacingY);
}
