#include "user/painting.h"

#include <algorithm>
#include <functional>
#include <span>

#include <boost/container/small_vector.hpp>

#include "gdi/graphics.h"
#include "gdi/operations.h"
#include "kernel/scheduler.h"
#include "kernel/clock.h"
#include "kernel/task.h"
#include "user/metrics.h"
#include "user/user_internal.h"

namespace win16 {

static Box ToBox(const RECT& r) { return Box{r.left, r.top, r.right, r.bottom}; }

static bool ShowsIconTitle(const WindowManager& windows, const Window& window) {
    return window.IsMinimized() && window.IsVisibleFlag() && windows.IsTopLevel(window);
}

bool DrawsClassIcon(const Window& window) { return window.IsMinimized() && window.windowClass->icon != 0; }

static bool SiblingsClip(const Window& window) {
    return Windows().IsTopLevel(window) || (window.style & WS_CLIPSIBLINGS) != 0;
}

// The part of `region` inside `box`, and what of `region` lies outside
// `other`, each made straight into a new region instead of into a copy.
static Region PartWithin(const Region& region, const Box& box) {
    Region part;
    if (!box.Empty())
        pixman_region32_intersect_rect(part.native(), region.native(), box.left, box.top, box.right - box.left,
                                       box.bottom - box.top);
    return part;
}

static Region PartOutside(const Region& region, const Region& other) {
    Region part;
    pixman_region32_subtract(part.native(), region.native(), other.native());
    return part;
}

// One more child of the window's parent waits to paint: a walk over all of
// them may pay again.
static void NoteChildWaits(const Window& window) {
    if (Window* parent = Windows().Find(window.parent)) parent->childrenShown.walkDeclinedAt = 0;
}

// Marks `part` (screen coordinates, within the window's rectangle) as
// needing paint in the window itself: the client area's share in its update
// region, the rest in its frame's.
static void MarkWindow(Window& window, const Region& part) {
    WindowManager& windows = Windows();
    NoteChildWaits(window);
    if (DrawsClassIcon(window)) {
        // The icon is drawn whole, and never by the program: what waited to
        // be painted of the window before it became an icon goes too.
        window.paint.MarkWholeFrame();
        window.paint.ClearUpdate();
        window.erasePending = false;
        return;
    }
    const RECT client = windows.ClientRectOnScreen(window);
    const Box clientBox = ToBox(client);
    const Box extents = part.Extents();
    // Mostly the part lies in the client area or clear of it, as the
    // desktop's and many a covered frame's do, and is not cut at all.
    Region inside, frame;
    if (clientBox.Contains(extents)) {
        inside = part;
    } else if ((clientBox & extents).Empty()) {
        frame = part;
    } else {
        inside = PartWithin(part, clientBox);
        frame = PartOutside(part, Region(clientBox));
    }
    if (!frame.Empty()) {
        const RECT outer = windows.WindowRectOnScreen(window);
        frame.Translate(-outer.left, -outer.top);
        window.paint.UniteFrameUpdate(std::move(frame));
    }
    if (!inside.Empty()) {
        inside.Translate(-client.left, -client.top);
        window.paint.UniteUpdate(std::move(inside));
        window.erasePending = true;
    }
}

// Marks all that a window without children shows, `shown` being its
// visible region, as needing paint: the whole frame, which is clipped to
// that region when it is drawn, and what shows of the client area. The
// frame's share is not cut out of the region, which drawing the frame would
// only do again.
static void MarkAllItShows(Window& window, const Region& shown) {
    const Box client = ToBox(Windows().ClientRectOnScreen(window));
    // A window without a frame, or one that shows only its client area,
    // is sent no WM_NCPAINT, as marking the region would send none.
    if (DrawsClassIcon(window) || client.Contains(shown.Extents())) {
        MarkWindow(window, shown);
        return;
    }
    NoteChildWaits(window);
    window.paint.MarkWholeFrame();
    window.paint.ClearFrameUpdate();
    // Without children, what shows of the client area is the kept client
    // region, which BeginPaint asks for again: a copy, and no cut.
    Region inside = VisibleRegion(window, true);
    if (inside.Empty()) return;
    inside.Translate(-client.left, -client.top);
    window.paint.UniteUpdate(std::move(inside));
    window.erasePending = true;
}

// What of `area` (screen coordinates) no top-level window covers: the
// desktop never paints under the windows on it. Icon titles are left in,
// for a title can shrink before the desktop paints around it.
static Region UnderNoWindow(Region area) {
    WindowManager& windows = Windows();
    for (HWND handle : windows.TopLevelWindows()) {
        if (area.Empty()) break;
        const Window* window = windows.Find(handle);
        if (window != nullptr && window->IsVisibleFlag())
            area.Subtract(Region(ToBox(windows.WindowRectOnScreen(*window))));
    }
    return area;
}

static void InvalidateWindowAndChildren(Window& window, const Region& area);
static const std::vector<ChildShows>& WhatChildrenShow(const Window& parent);

// Some children of a window, in their order, that an area cannot reach,
// told at once from the union of their rectangles that the window keeps
// for them (after a batch moved them together): one cut of the area by the
// union instead of a look at each child. Walked in step with the children.
class ChildrenClearOf {
public:
    ChildrenClearOf(const Window& parent, const Region& area) {
        constexpr std::size_t kWorthACut = 8;
        const ChildrenShownMemo& memo = parent.childrenShown;
        const std::size_t children = parent.children.size();
        if (!memo.united || memo.united->handles.size() < kWorthACut || memo.places.size() != children ||
            memo.placesChecked < children || memo.treeChanges != Windows().TreeChangeCount())
            return;
        Region both;
        pixman_region32_intersect(both.native(), area.native(), memo.united->area.native());
        if (both.Empty()) clear_ = memo.united->handles;
    }
    // Whether the area cannot reach `child`; asked for each child in turn.
    bool Holds(HWND child) {
        if (next_ >= clear_.size() || clear_[next_] != child) return false;
        ++next_;
        return true;
    }

private:
    // A copy: marking the children may not touch the union, but the walk
    // does not lean on that.
    std::vector<HWND> clear_;
    std::size_t next_ = 0;
};

// The whole screen invalidated: each top-level window is to paint all it
// shows, which the desktop keeps for its children from one paint to the
// next, and the desktop what no window covers. Marking asks nothing of
// what windows show, so the kept regions stay as they are meanwhile.
static void InvalidateWholeScreen(Window& desktop, const Region& screen) {
    WindowManager& windows = Windows();
    const std::vector<ChildShows>& shown = WhatChildrenShow(desktop);
    bool titles = false;
    for (std::size_t place = 0; place < desktop.children.size(); ++place) {
        Window* child = windows.Find(desktop.children[place]);
        if (child == nullptr || !child->IsVisibleFlag()) continue;
        if (ShowsIconTitle(windows, *child)) titles = true;
        if (!shown[place].title.Empty()) child->paint.MarkTitle();
        if (shown[place].window.Empty()) continue;
        if (child->children.empty()) MarkAllItShows(*child, shown[place].window);
        else InvalidateWindowAndChildren(*child, shown[place].window);
    }
    // The desktop's own kept region leaves out the icon titles, which the
    // desktop paints too.
    MarkWindow(desktop, titles ? UnderNoWindow(screen) : VisibleRegion(desktop, true));
}

// Whether a box can reach a region at all, told from the region's extents:
// an area uncovered by a move is a strip that most windows lie clear of,
// and the test spares them a look through its rectangles.
static bool MayMeet(const Region& region, const Box& box) {
    const pixman_box32_t& extents = region.native()->extents;
    return box.left < extents.x2 && extents.x1 < box.right && box.top < extents.y2 && extents.y1 < box.bottom;
}

// Marks what of `area` (screen coordinates) falls on `window` and the
// windows inside it as needing paint. A child gets only what no sibling in
// front of it covers, so that covered windows are not asked to paint.
static void InvalidateWindowAndChildren(Window& window, const Region& area) {
    WindowManager& windows = Windows();
    const bool desktop = window.handle == windows.DesktopHandle();
    if (!window.IsVisibleFlag() && !desktop) return;
    const Region part = PartWithin(area, ToBox(windows.WindowRectOnScreen(window)));
    if (part.Empty()) return;
    if (!desktop) MarkWindow(window, part);
    if (window.children.empty()) {
        if (desktop) MarkWindow(window, part);
        return;
    }
    if (desktop && part.Covers(Box{0, 0, windows.ScreenWidth(), windows.ScreenHeight()})) {
        InvalidateWholeScreen(window, part);
        return;
    }
    // Children lie within the client area; siblings in front cover those
    // behind them, and so do the titles of icons.
    // A child that the area does not reach is passed by without a region
    // made for it: taking it away would leave the area as it is.
    Region remaining = PartWithin(part, ToBox(windows.ClientRectOnScreen(window)));
    const POINT origin = windows.ChildOrigin(window);
    bool titlesTaken = false;
    ChildrenClearOf clear(window, remaining);
    for (HWND handle : window.children) {
        if (remaining.Empty()) break;
        Window* child = windows.Find(handle);
        if (child == nullptr || !child->IsVisibleFlag()) continue;
        const bool clearOfArea = clear.Holds(handle);
        const Box rect = ToBox(WindowManager::ChildRectOnScreen(*child, origin));
        const bool titled = ShowsIconTitle(windows, *child);
        const bool titleReached = titled && remaining.Meets(ToBox(IconTitleArea(*child)));
        if (titleReached) child->paint.MarkTitle();
        const bool reached = !clearOfArea && MayMeet(remaining, rect) && remaining.Meets(rect);
        if (reached) InvalidateWindowAndChildren(*child, remaining);
        if (!SiblingsClip(*child)) continue;
        if (reached) remaining.Subtract(Region(rect));
        if (titleReached) {
            remaining.Subtract(Region(ToBox(IconTitleArea(*child))));
            titlesTaken = true;
        }
    }
    // What no window covers is what remains once the windows are taken
    // away, unless icon titles were taken too: the desktop keeps those.
    if (desktop) MarkWindow(window, titlesTaken ? UnderNoWindow(part) : std::move(remaining));
}

// Marks what of `area` (screen coordinates) falls on `root` and the windows
// inside it as needing paint.
static void InvalidateTree(Window& root, const Region& area) {
    if (Windows().IsReallyVisible(root)) {
        if (ShowsIconTitle(Windows(), root)) {
            Region title(area);
            title.Intersect(ToBox(IconTitleArea(root)));
            if (!title.Empty()) root.paint.MarkTitle();
        }
        InvalidateWindowAndChildren(root, area);
    }
    System::Current().scheduler().NoteActivity();
}

static void InvalidateNow(const Region& area) { InvalidateTree(Windows().Desktop(), area); }

void RepaintChildrenUnder(Window& parent, const Region& painted) {
    WindowManager& windows = Windows();
    if (parent.handle == windows.DesktopHandle() || (parent.style & WS_CLIPCHILDREN)) return;
    // Children the painted area does not reach have nothing to paint again.
    const POINT origin = windows.ChildOrigin(parent);
    ChildrenClearOf clear(parent, painted);
    for (HWND handle : std::vector<HWND>(parent.children)) {
        Window* child = windows.Find(handle);
        if (child == nullptr || (child->IsVisibleFlag() && clear.Holds(handle))) continue;
        if (!painted.Meets(ToBox(WindowManager::ChildRectOnScreen(*child, origin)))) continue;
        InvalidateTree(*child, painted);
    }
}

void InvalidateScreenRect(const RECT& screen) {
    if (RectIsEmpty(screen)) return;
    PendingPaint& pending = System::Current().pendingPaint();
    if (pending.batchDepth > 0) {
        pending.area.Unite(Region(ToBox(screen)));
        return;
    }
    InvalidateNow(Region(ToBox(screen)));
}

// Marks `area` (screen coordinates) as needing paint in `root` and the
// windows inside it, or keeps it for the end of the open batch.
static void InvalidateTreeArea(Window& root, const Region& area) {
    if (area.Empty()) return;
    PendingPaint& pending = System::Current().pendingPaint();
    if (pending.batchDepth > 0) {
        pending.area.Unite(area);
        return;
    }
    InvalidateTree(root, area);
}

void InvalidateScreenRegion(const Region& screen) { InvalidateTreeArea(Windows().Desktop(), screen); }

// A window's own region is what the walk from the desktop would hand it,
// and the desktop is left nothing to mark of it.
void InvalidateWhatTopLevelWindowsShow(std::span<const std::size_t> places) {
    Window& desktop = Windows().Desktop();
    const std::vector<ChildShows>& shown = VisibleRegionsOfChildren(desktop, places);
    std::vector<HWND> windows;
    for (std::size_t place : places) windows.push_back(desktop.children[place]);
    for (std::size_t i = 0; i < places.size(); ++i) {
        Window* window = LookupWindow(windows[i]);
        const Region& part = shown[places[i]].window;
        if (window != nullptr && !part.Empty()) InvalidateTree(*window, Region(part));
    }
}

Region PendingScreenInvalidation() { return System::Current().pendingPaint().area; }

// What each child of a window shows of itself and of its icon's title, in
// the order of the children.

// The places (in `before`) of the children that some sibling in front of
// them goes behind when `before` becomes `after`: no other child comes to
// show more, since every sibling in front of it stays in front.
static std::vector<std::size_t> ChildrenThatMayGain(const std::vector<HWND>& before, const std::vector<HWND>& after) {
    std::vector<std::size_t> places;
    std::ptrdiff_t furthestInFront = -1;
    for (std::size_t place = 0; place < before.size(); ++place) {
        const std::ptrdiff_t placeAfter = std::find(after.begin(), after.end(), before[place]) - after.begin();
        if (furthestInFront > placeAfter) places.push_back(place);
        furthestInFront = std::max(furthestInFront, placeAfter);
    }
    return places;
}

// What the children at `places` show, in that order: each on its own when
// they are few, else all children in one walk.
static Region VisiblePartOf(const Window& window, Region area);

// What a window shows of itself, cut out on its own. A restack changes the
// places the kept regions of all the children hang on, and working them out
// again from the front takes every sibling away from most of the screen;
// cutting one window's rectangle down is far less.
static Region ShownByItself(const Window& window) {
    WindowManager& windows = Windows();
    if (!windows.IsReallyVisible(window)) return Region();
    return VisiblePartOf(window, Region(ToBox(windows.WindowRectOnScreen(window))));
}

static std::vector<ChildShows> WhatSomeChildrenShow(const Window& parent, const std::vector<std::size_t>& places) {
    std::vector<ChildShows> shown;
    if (places.size() > 2) {
        const std::vector<ChildShows>& all = WhatChildrenShow(parent);
        for (std::size_t place : places) shown.push_back(all[place]);
        return shown;
    }
    for (std::size_t place : places) {
        const Window& child = *Windows().Find(parent.children[place]);
        shown.push_back(ChildShows{ShownByItself(child), IconTitleVisibleRegion(child)});
    }
    return shown;
}

StackingExposure::StackingExposure(const Window& parent, std::vector<HWND> order)
    : parent_(parent.handle), order_(std::move(order)) {
    const std::vector<std::size_t> places = ChildrenThatMayGain(parent.children, order_);
    std::vector<ChildShows> shown = WhatSomeChildrenShow(parent, places);
    for (std::size_t i = 0; i < places.size(); ++i) {
        before_.push_back(Shown{parent.children[places[i]], places[i], std::move(shown[i].window),
                                std::move(shown[i].title)});
    }
}

void StackingExposure::Invalidate() const {
    const Window* parent = LookupWindow(parent_);
    if (parent == nullptr) return;
    if (parent->children != order_) {
        // Not the order foreseen: every child may show more, and shows
        // everything it shows again.
        std::vector<ChildShows> now = WhatChildrenShow(*parent);
        const std::vector<HWND> children = parent->children;
        for (std::size_t place = 0; place < children.size(); ++place) {
            now[place].window.Unite(now[place].title);
            if (Window* child = LookupWindow(children[place])) InvalidateTreeArea(*child, now[place].window);
        }
        return;
    }
    std::vector<std::size_t> places;
    for (const Shown& shown : before_) {
        places.push_back(static_cast<std::size_t>(std::find(order_.begin(), order_.end(), shown.handle) - order_.begin()));
    }
    std::vector<ChildShows> now = WhatSomeChildrenShow(*parent, places);
    for (std::size_t i = 0; i < before_.size(); ++i) {
        const Shown& shown = before_[i];
        Window* child = LookupWindow(shown.handle);
        if (child == nullptr) continue;
        Region gained = std::move(now[i].window);
        // Children that do not clip their siblings overlap them anyway; one
        // that came forward is drawn again over those it now stands before.
        if (!SiblingsClip(*child) && places[i] < shown.place) {
            InvalidateTreeArea(*child, gained);
            continue;
        }
        gained.Subtract(shown.window);
        Region title = std::move(now[i].title);
        title.Subtract(shown.title);
        gained.Unite(title);
        InvalidateTreeArea(*child, gained);
    }
}

PaintBatch::PaintBatch() { ++System::Current().pendingPaint().batchDepth; }

PaintBatch::~PaintBatch() {
    PendingPaint& pending = System::Current().pendingPaint();
    if (--pending.batchDepth > 0) return;
    Region area = std::move(pending.area);
    pending.area = Region();
    if (!area.Empty()) InvalidateNow(area);
}

// The steps that cut an area down to what of it a window may draw on:
// inside the screen and its parents' client areas, not under the windows in
// front of it nor under the titles of icons in front of it.
template <typename Steps>
static void AppendVisibilitySteps(const Window& window, Steps& steps) {
    WindowManager& windows = Windows();
    steps.push_back(ClipStep{Box{0, 0, windows.ScreenWidth(), windows.ScreenHeight()}, false});
    for (const Window* current = &window; current->handle != windows.DesktopHandle();) {
        const Window* parent = windows.Find(current->parent);
        if (parent == nullptr) break;
        const bool topLevel = parent->handle == windows.DesktopHandle();
        if (!topLevel) steps.push_back(ClipStep{ToBox(windows.ClientRectOnScreen(*parent)), false});
        if (topLevel || (current->style & WS_CLIPSIBLINGS)) {
            const POINT origin = windows.ChildOrigin(*parent);
            for (HWND sibling : parent->children) {
                if (sibling == current->handle) break;
                const Window* above = windows.Find(sibling);
                if (!above->IsVisibleFlag()) continue;
                steps.push_back(ClipStep{ToBox(WindowManager::ChildRectOnScreen(*above, origin)), true});
                if (ShowsIconTitle(windows, *above)) steps.push_back(ClipStep{ToBox(IconTitleArea(*above)), true});
            }
        }
        current = parent;
    }
}

static bool BoxesOverlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

static bool BoxWithin(const Box& inner, const Box& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Most steps leave the region as it is: the windows in front of a small one
// mostly lie clear of it, and its parents' client areas around it. Those
// are told from the region's extents alone and skipped, which saves pixman
// a region built, copied and freed for each of them.
static Region ApplySteps(Region region, const std::vector<ClipStep>& steps) {
    for (const ClipStep& step : steps) {
        if (region.Empty()) break;
        const Box extents = region.Extents();
        if (step.subtract) {
            if (BoxesOverlap(extents, step.box)) region.Subtract(Region(step.box));
        } else if (!BoxWithin(extents, step.box)) {
            region.Intersect(step.box);
        }
    }
    return region;
}

// What of `area` (screen coordinates) a window may draw on.
static Region VisiblePartOf(const Window& window, Region area) {
    std::vector<ClipStep> steps;
    // Mostly one step for each sibling in front and a few more: one
    // allocation instead of one for every doubling.
    if (const Window* parent = Windows().Find(window.parent)) steps.reserve(parent->children.size() + 4);
    AppendVisibilitySteps(window, steps);
    return ApplySteps(std::move(area), steps);
}

// The steps of a visible region as they are listed, matched one by one
// against those kept with the region: while they agree nothing is copied,
// so asking for a region that still holds allocates nothing.
class StepsAgainstKept {
public:
    explicit StepsAgainstKept(const std::vector<ClipStep>& kept) : kept_(kept) {}

    void push_back(const ClipStep& step) {
        if (!differ_ && matched_ < kept_.size() && kept_[matched_] == step) {
            ++matched_;
            return;
        }
        if (!differ_) {
            listed_.reserve(kept_.size() + 1);
            listed_.assign(kept_.begin(), kept_.begin() + static_cast<std::ptrdiff_t>(matched_));
        }
        differ_ = true;
        listed_.push_back(step);
    }
    bool SameAsKept() const { return !differ_ && matched_ == kept_.size(); }
    // The steps listed, once they are not the kept ones.
    std::vector<ClipStep> Take() {
        if (!differ_) return std::vector<ClipStep>(kept_.begin(), kept_.begin() + static_cast<std::ptrdiff_t>(matched_));
        return std::move(listed_);
    }

private:
    const std::vector<ClipStep>& kept_;
    std::size_t matched_ = 0;
    bool differ_ = false;
    std::vector<ClipStep> listed_;
};

// The steps that cut the client area of `parent` down to what its children
// may show of it: the screen, for the desktop's.
template <typename Steps>
static void AppendParentSteps(const Window& parent, Steps& steps) {
    WindowManager& windows = Windows();
    if (parent.handle == windows.DesktopHandle()) {
        steps.push_back(ClipStep{Box{0, 0, windows.ScreenWidth(), windows.ScreenHeight()}, false});
        return;
    }
    steps.push_back(ClipStep{ToBox(windows.ClientRectOnScreen(parent)), false});
    AppendVisibilitySteps(parent, steps);
}

// Where a child stands, as far as what its siblings show depends on it.
static ChildPlace PlaceOfChild(const WindowManager& windows, const Window& child, POINT origin, bool topLevel) {
    ChildPlace place{child.handle, child.IsVisibleFlag(), topLevel || (child.style & WS_CLIPSIBLINGS) != 0};
    if (place.visible) {
        place.rect = ToBox(WindowManager::ChildRectOnScreen(child, origin));
        if (ShowsIconTitle(windows, child)) place.title = ToBox(IconTitleArea(child));
    }
    return place;
}

// Brings the memo up to date with the steps that cut the parent's client
// area and the places of the first `count` children, keeping what it worked
// out for the children in front of the first place that changed. Places
// that agree with the kept ones are not copied. The places behind the
// children asked for decide nothing about them, and are looked at once a
// child behind is asked for: what was worked out for one is used only after
// a look at every place in front of it and its own.
static void RefreshChildrenShown(const Window& parent, ChildrenShownMemo& memo, std::size_t count) {
    WindowManager& windows = Windows();
    const std::size_t children = parent.children.size();
    count = std::min(count, children);
    // A repaint asks for the regions of many windows in turn while nothing
    // moves: the change count tells that what was checked still holds.
    const std::uint64_t changes = windows.TreeChangeCount();
    if (memo.treeChanges == changes && memo.places.size() == children && memo.placesChecked >= count) return;
    if (memo.treeChanges != changes) memo.placesChecked = 0;
    memo.treeChanges = changes;
    memo.placesChecked = std::max(memo.placesChecked, count);
    StepsAgainstKept steps(memo.parentSteps);
    AppendParentSteps(parent, steps);
    if (memo.places.size() != children) memo.united.reset();
    memo.places.resize(children);
    memo.shown.resize(children);
    memo.fresh.resize(children, false);
    memo.cuts.resize(children);
    const auto staleFrom = [&memo](std::size_t place) {
        std::fill(memo.fresh.begin() + static_cast<std::ptrdiff_t>(place), memo.fresh.end(), false);
        memo.workedOutAlone = 0;
    };
    bool staled = false;
    if (!steps.SameAsKept()) {
        memo.parentSteps = steps.Take();
        memo.base = ApplySteps(Region(memo.parentSteps.front().box), memo.parentSteps);
        staleFrom(0);
        // The cuts start from the old base.
        for (ChildCut& cut : memo.cuts) cut.known = false;
        staled = true;
    }
    const bool topLevel = parent.handle == windows.DesktopHandle();
    const POINT origin = windows.ChildOrigin(parent);
    for (std::size_t i = 0; i < count; ++i) {
        const ChildPlace place = PlaceOfChild(windows, *windows.Find(parent.children[i]), origin, topLevel);
        if (memo.places[i] == place) continue;
        // What the children from here back show may all depend on it.
        if (!staled) staleFrom(i);
        staled = true;
        memo.places[i] = place;
        memo.united.reset();
    }
}

// What a child shows: its rectangle within what the parent lets its
// children show, less the siblings in front of it when it clips them. Each
// sibling is told from its rectangle whether it reaches what is left, so
// only those that do are taken away, from a region the size of the child.
static ChildShows WorkOutChildShows(const Region& base, const std::vector<ChildPlace>& places, std::size_t place) {
    const ChildPlace& child = places[place];
    ChildShows shown;
    if (!child.visible) return shown;
    const auto within = [&base](const Box& box) {
        Region part(box);
        if (!base.Covers(box)) part.Intersect(base);
        return part;
    };
    shown.window = within(child.rect);
    if (!child.title.Empty()) shown.title = within(child.title);
    if (!child.clipsSiblings) return shown;
    const auto takeAway = [](Region& region, const Box& box) {
        if (!region.Empty() && BoxesOverlap(region.Extents(), box)) region.Subtract(Region(box));
    };
    for (std::size_t front = 0; front < place; ++front) {
        const ChildPlace& sibling = places[front];
        if (!sibling.visible) continue;
        takeAway(shown.window, sibling.rect);
        takeAway(shown.window, sibling.title);
        if (child.title.Empty()) continue;
        takeAway(shown.title, sibling.rect);
        takeAway(shown.title, sibling.title);
    }
    return shown;
}

// What of a child's rectangle the siblings in front of it cover, as a
// ChildCut lists it; only for a visible child without a title that clips
// its siblings, whose region depends on nothing else but the base.
static bool CutKeptAlone(const ChildPlace& child) {
    return child.visible && child.clipsSiblings && child.title.Empty();
}

using CoveredBoxes = boost::container::small_vector<Box, 16>;

static CoveredBoxes CoveredInFront(const std::vector<ChildPlace>& places, std::size_t place) {
    const Box& rect = places[place].rect;
    CoveredBoxes covered;
    const auto cover = [&covered, &rect](const Box& box) {
        if (!box.Empty() && BoxesOverlap(rect, box)) covered.push_back(rect & box);
    };
    for (std::size_t front = 0; front < place; ++front) {
        const ChildPlace& sibling = places[front];
        if (!sibling.visible) continue;
        cover(sibling.rect);
        cover(sibling.title);
    }
    return covered;
}

// Works out what a stale child shows on its own, unless what decided its
// kept region is the same again, as when the sibling that moved did not
// reach it, or moved away and back.
static void WorkOutChildAlone(ChildrenShownMemo& memo, std::size_t place) {
    const ChildPlace& child = memo.places[place];
    ChildCut& cut = memo.cuts[place];
    if (!CutKeptAlone(child)) {
        cut.known = false;
        memo.shown[place] = WorkOutChildShows(memo.base, memo.places, place);
        ++memo.workedOutAlone;
        return;
    }
    const CoveredBoxes covered = CoveredInFront(memo.places, place);
    const bool sameCut = cut.known && cut.rect == child.rect &&
                         std::equal(covered.begin(), covered.end(), cut.covered.begin(), cut.covered.end());
    if (sameCut) return;
    // The covers listed are what WorkOutChildShows would take away, each
    // cut to the child's rectangle: taken away here, the siblings are not
    // looked at twice.
    ChildShows shown;
    shown.window = Region(child.rect);
    if (!memo.base.Covers(child.rect)) shown.window.Intersect(memo.base);
    for (const Box& box : covered) {
        if (shown.window.Empty()) break;
        if (BoxesOverlap(shown.window.Extents(), box)) shown.window.Subtract(Region(box));
    }
    memo.shown[place] = std::move(shown);
    cut.known = true;
    cut.rect = child.rect;
    cut.covered.assign(covered.begin(), covered.end());
    ++memo.workedOutAlone;
}

// The same for the children from `from` to `count` in one walk from front
// to back: what no child in front covers is kept as the walk goes, and each
// child is taken away from it once. When many children are to be worked out,
// as after they all moved, this is cheaper than taking the siblings in
// front away from each of them.
static void WalkChildrenShown(ChildrenShownMemo& memo, std::size_t from, std::size_t count) {
    Region uncovered(memo.base);
    const auto takeAway = [&uncovered](const ChildPlace& child) {
        if (!child.visible || uncovered.Empty()) return;
        if (BoxesOverlap(uncovered.Extents(), child.rect)) uncovered.Subtract(Region(child.rect));
        if (!child.title.Empty() && BoxesOverlap(uncovered.Extents(), child.title)) uncovered.Subtract(Region(child.title));
    };
    for (std::size_t place = 0; place < from; ++place) takeAway(memo.places[place]);
    for (std::size_t place = from; place < count; ++place) {
        const ChildPlace& child = memo.places[place];
        ChildShows& shown = memo.shown[place];
        shown = ChildShows{};
        memo.cuts[place].known = false;
        if (!child.visible) continue;
        const Region& open = child.clipsSiblings ? uncovered : memo.base;
        shown.window = PartWithin(open, child.rect);
        if (!child.title.Empty()) shown.title = PartWithin(open, child.title);
        takeAway(child);
    }
}

// Works out what the children at `wanted` (places in ascending order) show,
// where it is not kept: each on its own when they are few, in one walk when
// many are.
static void WorkOutChildrenShown(ChildrenShownMemo& memo, std::span<const std::size_t> wanted) {
    constexpr std::size_t kWalkFrom = 4;
    std::size_t stale = 0;
    std::size_t firstStale = memo.places.size();
    for (std::size_t place : wanted) {
        if (memo.fresh[place]) continue;
        ++stale;
        firstStale = std::min(firstStale, place);
    }
    if (stale >= kWalkFrom) {
        WalkChildrenShown(memo, firstStale, wanted.back() + 1);
        std::fill(memo.fresh.begin() + static_cast<std::ptrdiff_t>(firstStale),
                  memo.fresh.begin() + static_cast<std::ptrdiff_t>(wanted.back() + 1), true);
        return;
    }
    for (std::size_t place : wanted) {
        if (memo.fresh[place]) continue;
        WorkOutChildAlone(memo, place);
        memo.fresh[place] = true;
    }
}

// Whether a child at `wanted` is to be worked out.
static bool AnyStale(const ChildrenShownMemo& memo, std::span<const std::size_t> wanted) {
    return std::any_of(wanted.begin(), wanted.end(), [&memo](std::size_t place) { return !memo.fresh[place]; });
}

// Whether at least `count` of the children not kept wait to be painted:
// each of them will ask for what it shows before long.
static bool ManyStaleChildrenWaitToPaint(const Window& parent, const ChildrenShownMemo& memo, std::size_t count) {
    const WindowManager& windows = Windows();
    std::size_t waiting = 0;
    for (std::size_t place = 0; place < memo.fresh.size() && waiting < count; ++place) {
        if (memo.fresh[place]) continue;
        const Window* child = windows.Find(parent.children[place]);
        if (child != nullptr && (child->paint.FrameWaits() || !child->paint.Update().Empty()))
            ++waiting;
    }
    return waiting >= count;
}

// Works out every child that is not kept, in one walk: taking the siblings
// in front away from each child on its own costs as many cuts as there are
// siblings in front, so when the children are asked for one after another,
// as a repaint of many of them does, one walk costs far less than asking
// for each.
static void WorkOutEveryStaleChild(ChildrenShownMemo& memo) {
    const auto firstStale = std::find(memo.fresh.begin(), memo.fresh.end(), false);
    if (firstStale == memo.fresh.end()) return;
    WalkChildrenShown(memo, static_cast<std::size_t>(firstStale - memo.fresh.begin()), memo.places.size());
    std::fill(firstStale, memo.fresh.end(), true);
}

// The memo of `parent`, up to date for the children at `wanted` (places in
// ascending order).
static const ChildrenShownMemo& ChildrenShown(const Window& parent, std::span<const std::size_t> wanted) {
    ChildrenShownMemo& memo = parent.childrenShown;
    if (!Windows().IsReallyVisible(parent)) {
        // Nothing shows; what decides it is listed again once it does.
        memo = ChildrenShownMemo{};
        memo.shown.resize(parent.children.size());
        memo.fresh.assign(parent.children.size(), true);
        return memo;
    }
    if (wanted.empty()) return memo;
    // When the places stay while children are asked for one after another,
    // and many of those not kept are about to paint, as after all of them
    // moved, they are all worked out together. Asks between changes of the
    // places, as each of many single moves makes, are answered one by one.
    constexpr std::size_t kAloneBeforeWalking = 4;
    constexpr std::size_t kWaitingBeforeWalking = 8;
    RefreshChildrenShown(parent, memo, wanted.back() + 1);
    if (memo.workedOutAlone >= kAloneBeforeWalking && memo.walkDeclinedAt != memo.treeChanges &&
        AnyStale(memo, wanted)) {
        // Once declined, the walk is not weighed again until the tree changes.
        if (!ManyStaleChildrenWaitToPaint(parent, memo, kWaitingBeforeWalking)) {
            memo.walkDeclinedAt = memo.treeChanges;
        } else {
            RefreshChildrenShown(parent, memo, parent.children.size());
            WorkOutEveryStaleChild(memo);
            return memo;
        }
    }
    WorkOutChildrenShown(memo, wanted);
    return memo;
}

static std::vector<std::size_t> EveryPlace(const Window& parent) {
    std::vector<std::size_t> places(parent.children.size());
    for (std::size_t place = 0; place < places.size(); ++place) places[place] = place;
    return places;
}

static const std::vector<ChildShows>& WhatChildrenShow(const Window& parent) {
    return ChildrenShown(parent, EveryPlace(parent)).shown;
}

const std::vector<ChildShows>& VisibleRegionsOfChildren(const Window& parent, std::span<const std::size_t> places) {
    return ChildrenShown(parent, places).shown;
}

ChildrenLayout LayoutOfChildren(const Window& parent) {
    if (!Windows().IsReallyVisible(parent)) return ChildrenLayout{};
    ChildrenShownMemo& memo = parent.childrenShown;
    RefreshChildrenShown(parent, memo, parent.children.size());
    return ChildrenLayout{memo.base, memo.places, memo.united};
}

void KeepChildrenUnion(const Window& parent, const ChildrenLayout& layout, ChildrenUnion united) {
    ChildrenShownMemo& memo = parent.childrenShown;
    if (memo.places == layout.places) memo.united = std::move(united);
}

ChildShows ShownInLayout(const ChildrenLayout& layout, std::size_t place) {
    return WorkOutChildShows(layout.base, layout.places, place);
}

// The steps that cut a window down to its client area and, when it clips
// its children, take them away.
template <typename Steps>
static void AppendClientSteps(const Window& window, Steps& steps) {
    WindowManager& windows = Windows();
    steps.push_back(ClipStep{ToBox(windows.ClientRectOnScreen(window)), false});
    const bool clipChildren = window.handle == windows.DesktopHandle() || (window.style & WS_CLIPCHILDREN);
    if (!clipChildren) return;
    const POINT origin = windows.ChildOrigin(window);
    for (HWND handle : window.children) {
        const Window* child = windows.Find(handle);
        if (!child->IsVisibleFlag()) continue;
        steps.push_back(ClipStep{ToBox(WindowManager::ChildRectOnScreen(*child, origin)), true});
        if (ShowsIconTitle(windows, *child)) steps.push_back(ClipStep{ToBox(IconTitleArea(*child)), true});
    }
}

static bool SameRegion(const Region& a, const Region& b) {
    return pixman_region32_equal(a.native(), b.native()) != 0;
}

// The part of a window that its parent lets it show; the desktop shows the
// whole screen.
static const Region& WholeVisibleRegion(const Window& window) {
    WindowManager& windows = Windows();
    if (window.handle == windows.DesktopHandle()) {
        window.visibleWindow.region = Region(Box{0, 0, windows.ScreenWidth(), windows.ScreenHeight()});
        return window.visibleWindow.region;
    }
    const Window& parent = *windows.Find(window.parent);
    const auto place = static_cast<std::size_t>(std::find(parent.children.begin(), parent.children.end(), window.handle) -
                                                parent.children.begin());
    const std::size_t wanted[] = {place};
    return ChildrenShown(parent, wanted).shown[place].window;
}

// Brings the kept region up to the tree as it stands, checked against what
// decided it and worked out again only where that changed. The whole
// window's region is copied out of what its parent keeps for all of its
// children: the parent works that out again for other children's sake, so
// a reference into it would not last as long as the change count does.
static void CheckVisibleRegion(const Window& window, bool client, VisibleRegionMemo& memo) {
    if (!Windows().IsReallyVisible(window)) {
        memo = VisibleRegionMemo{};
        return;
    }
    const Region& whole = WholeVisibleRegion(window);
    if (!client) {
        memo.region = whole;
        return;
    }
    StepsAgainstKept steps(memo.steps);
    AppendClientSteps(window, steps);
    if (!steps.SameAsKept() || !SameRegion(memo.base, whole)) {
        memo.steps = steps.Take();
        memo.region = ApplySteps(whole, memo.steps);
        memo.base = whole;
    }
}

// Painting asks for the same regions over and over while nothing moves, two
// for every window it paints; the tree's change count tells at once that
// the kept one holds, where checking it would list every sibling in front.
const Region& VisibleRegion(const Window& window, bool client) {
    VisibleRegionMemo& memo = client ? window.visibleClient : window.visibleWindow;
    const std::uint64_t changes = Windows().TreeChangeCount();
    if (memo.treeChanges != changes) {
        CheckVisibleRegion(window, client, memo);
        memo.treeChanges = changes;
    }
    return memo.region;
}

const Region& VisibleFrameRegion(const Window& window) {
    const std::uint64_t changes = Windows().TreeChangeCount();
    if (window.visibleFrameAt != changes) {
        window.visibleFrame = VisibleRegion(window, false);
        // What shows of a frame mostly lies clear of the client area already.
        const Box client = ToBox(Windows().ClientRectOnScreen(window));
        if (window.visibleFrame.Meets(client)) window.visibleFrame.Subtract(Region(client));
        window.visibleFrameAt = changes;
    }
    return window.visibleFrame;
}

Region IconTitleVisibleRegion(const Window& window) {
    if (!ShowsIconTitle(Windows(), window)) return Region();
    return VisiblePartOf(window, Region(ToBox(IconTitleArea(window))));
}

bool HasPaintFor(Task& task) {
    const WindowManager& windows = Windows();
    // Most tasks asked have nothing waiting at all. A window that waits may
    // still be hidden, which leaves nothing to paint, so the walk stays.
    if (windows.WaitingToPaint(task.Handle()) == 0) return false;
    for (HWND handle : windows.WindowsOf(task.Handle())) {
        const Window* window = windows.Find(handle);
        if (window != nullptr && window->paint.Waits() && windows.IsReallyVisible(*window)) return true;
    }
    return false;
}

void SendFramePaint(Window& window) {
    auto [whole, part] = window.paint.TakeFrame();
    if (!Windows().IsReallyVisible(window)) return;
    if (!whole) {
        const RECT outer = Windows().WindowRectOnScreen(window);
        part.Translate(outer.left, outer.top);
        window.framePaintLimit = std::move(part);
    }
    const HWND handle = window.handle;
    SendToWindow(window, WM_NCPAINT, 1, 0);
    if (Window* painted = LookupWindow(handle)) painted->framePaintLimit.reset();
}

// The order to take a task's windows in once two or more of them wait in
// the way `waits` tells: a walk of the whole tree (parents before children,
// front to back), which the window manager keeps while the tree stays as it
// is. One waiting window or none needs no order, and whether two wait is
// told as soon as two are found.
template <typename Picks>
static const std::vector<HWND>& PaintOrderOf(const Task& task, Picks waits) {
    WindowManager& windows = Windows();
    const std::vector<HWND>& own = windows.WindowsOf(task.Handle());
    int waiting = 0;
    for (HWND handle : own) {
        const Window* window = windows.Find(handle);
        if (window != nullptr && waits(*window) && ++waiting == 2) return windows.WindowsOfInTreeOrder(task.Handle());
    }
    return own;
}

// The task's windows that `waits` picks, in that order. Drawing them runs
// the programs, which may change the tree, so the handles are taken out of
// the window manager's lists first. Most tasks have a window or two, so the
// handles stay in the list itself instead of an allocation made and freed
// for every look.
using PickedWindows = boost::container::small_vector<HWND, 4>;

template <typename Picks>
static PickedWindows WaitingWindowsOf(const Task& task, Picks waits) {
    WindowManager& windows = Windows();
    PickedWindows picked;
    for (HWND handle : PaintOrderOf(task, waits)) {
        if (const Window* window = windows.Find(handle); window != nullptr && waits(*window)) picked.push_back(handle);
    }
    return picked;
}

// The first of the task's windows, in that order, that waits for WM_PAINT
// and passes the filter; hidden ones passed on the way forget what they
// waited for. Nothing here runs a program, so the walk goes over the window
// manager's list itself and stops at the first: a program with many windows
// waiting asks once for each of them.
static Window* FirstWaitingForPaint(const Task& task, HWND filter) {
    WindowManager& windows = Windows();
    const auto waits = [](const Window& window) { return !window.paint.Update().Empty(); };
    for (HWND handle : PaintOrderOf(task, waits)) {
        Window* window = windows.Find(handle);
        if (window == nullptr || !waits(*window)) continue;
        if (!windows.IsReallyVisible(*window)) {
            window->paint.ClearUpdate();
            window->erasePending = false;
            continue;
        }
        if (filter == 0 || handle == filter) return window;
    }
    return nullptr;
}

std::optional<MSG> NextPaintMessage(Task& task, HWND filter, UINT first, UINT last) {
    // Frames first, parents before children, so that a window's contents
    // are painted inside a finished frame.
    const PickedWindows frames = WaitingWindowsOf(task, [](const Window& window) {
        return window.paint.FrameWaits() || window.paint.TitlePending();
    });
    for (HWND handle : frames) {
        Window* window = LookupWindow(handle);
        if (window == nullptr) continue;
        if (window->paint.TakeTitle()) PaintIconTitle(*window);
        if (window->paint.FrameWaits()) SendFramePaint(*window);
    }
    if (first != 0 || last != 0) {
        if (WM_PAINT < first || WM_PAINT > last) return std::nullopt;
    }
    Window* window = FirstWaitingForPaint(task, filter);
    if (window == nullptr) return std::nullopt;
    MSG message{};
    message.hwnd = window->handle;
    message.message = WM_PAINT;
    message.time = System::Current().clock().Now();
    return message;
}

}  // namespace win16
