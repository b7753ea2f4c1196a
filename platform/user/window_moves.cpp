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

// Adds `more` to `region`; an empty region takes it over whole.
static void UniteInto(Region& region, Region&& more) {
    if (region.Empty()) region = std::move(more);
    else region.Unite(more);
}

// A placement asks for its window three times in a row, and a batch often
// names its windows in the order of their handles, so the entry found last
// and the one after it are tried first.
std::size_t WindowMoves::IndexOf(HWND handle) const {
    if (lastFound_ < entries_.size() && entries_[lastFound_].handle == handle) return lastFound_;
    if (lastFound_ + 1 < entries_.size() && entries_[lastFound_ + 1].handle == handle) return ++lastFound_;
    const auto found = std::lower_bound(entries_.begin(), entries_.end(), handle,
                                        [](const Entry& entry, HWND h) { return entry.handle < h; });
    if (found == entries_.end() || found->handle != handle) return entries_.size();
    lastFound_ = static_cast<std::size_t>(found - entries_.begin());
    return lastFound_;
}

WindowMoves::Entry* WindowMoves::Find(HWND handle) {
    const std::size_t index = IndexOf(handle);
    return index < entries_.size() ? &entries_[index] : nullptr;
}

const WindowMoves::Entry* WindowMoves::Find(HWND handle) const {
    const std::size_t index = IndexOf(handle);
    return index < entries_.size() ? &entries_[index] : nullptr;
}

void WindowMoves::Insert(Entry entry) {
    const auto place = std::lower_bound(entries_.begin(), entries_.end(), entry.handle,
                                        [](const Entry& e, HWND h) { return e.handle < h; });
    if (place != entries_.end() && place->handle == entry.handle) *place = std::move(entry);
    else entries_.insert(place, std::move(entry));
}

const ChildrenLayout* WindowMoves::LayoutOf(HWND parent) const {
    for (const auto& [handle, layout] : layouts_) {
        if (handle == parent) return &layout;
    }
    return nullptr;
}

void WindowMoves::Prepare(const Window& window) {
    WindowManager& windows = Windows();
    const Window* parent = windows.Find(window.parent);
    if (parent == nullptr || !MayBeCopied(windows, window) || !ChildrenOwnTheirPixels(windows, *parent)) return;
    shown_.push_back(VisibleRegion(window, false));
    Insert(Entry{window.handle, parent->handle, 0, shown_.size() - 1});
}

// Where `handle` stands among the children of `parent`. A batch mostly
// names windows in the order they stand, front to back or back to front,
// so the places next to the one found before are looked at first.
static std::size_t PlaceAmongSiblings(const Window& parent, HWND handle, std::size_t hint) {
    const std::vector<HWND>& children = parent.children;
    for (std::size_t near : {hint + 1, hint - 1, hint}) {
        if (near < children.size() && children[near] == handle) return near;
    }
    return static_cast<std::size_t>(std::find(children.begin(), children.end(), handle) - children.begin());
}

// Only the layout of each parent is taken: when all its children move by
// one offset, what they showed is never needed window by window.
void WindowMoves::PrepareAll(const std::vector<HWND>& handles) {
    WindowManager& windows = Windows();
    std::vector<Entry> prepared;
    prepared.reserve(handles.size());
    std::size_t placeHint = 0;
    for (HWND handle : handles) {
        const Window* window = windows.Find(handle);
        const Window* parent = window != nullptr ? windows.Find(window->parent) : nullptr;
        if (parent == nullptr || !MayBeCopied(windows, *window)) continue;
        if (LayoutOf(parent->handle) == nullptr) {
            if (!ChildrenOwnTheirPixels(windows, *parent)) continue;
            layouts_.emplace_back(parent->handle, LayoutOfChildren(*parent));
        }
        prepared.push_back(Entry{handle, parent->handle, PlaceAmongSiblings(*parent, handle, placeHint), std::nullopt});
        placeHint = prepared.back().place;
    }
    // A window named twice is prepared once.
    std::sort(prepared.begin(), prepared.end(), [](const Entry& a, const Entry& b) { return a.handle < b.handle; });
    prepared.erase(std::unique(prepared.begin(), prepared.end(),
                               [](const Entry& a, const Entry& b) { return a.handle == b.handle; }),
                   prepared.end());
    if (entries_.empty()) {
        entries_ = std::move(prepared);
        return;
    }
    for (Entry& entry : prepared) Insert(std::move(entry));
}

const Region& WindowMoves::ShownBefore(Entry& entry) {
    if (!entry.shown) {
        shown_.push_back(ShownInLayout(*LayoutOf(entry.parent), entry.place).window);
        entry.shown = shown_.size() - 1;
    }
    return shown_[*entry.shown];
}

// A window moved twice in one batch has moved by both offsets.
void WindowMoves::Add(HWND window, int dx, int dy) {
    Entry* entry = Find(window);
    if (entry == nullptr) return;
    entry->moved = true;
    entry->dx += dx;
    entry->dy += dy;
}

// A moved window inside another prepared one has moved by both offsets on
// the screen, not by its own.
bool WindowMoves::MovesWithAnother(HWND parent) const {
    WindowManager& windows = Windows();
    for (const Window* window = windows.Find(parent); window != nullptr; window = windows.Find(window->parent)) {
        if (Find(window->handle) != nullptr) return true;
    }
    return false;
}

std::vector<HWND> WindowMoves::MovedWindows() const {
    std::vector<HWND> handles;
    handles.reserve(entries_.size());
    for (const Entry& entry : entries_) {
        if (entry.moved) handles.push_back(entry.handle);
    }
    return handles;
}

void WindowMoves::Show() {
    const Entry* first = nullptr;
    bool oneOffset = true;
    // The moved windows of a batch mostly share a parent, asked about once.
    HWND parentAsked = 0;
    for (const Entry& entry : entries_) {
        if (!entry.moved) continue;
        if (first == nullptr) first = &entry;
        oneOffset = oneOffset && entry.dx == first->dx && entry.dy == first->dy;
        if (oneOffset && entry.parent != parentAsked) {
            oneOffset = !MovesWithAnother(entry.parent);
            parentAsked = entry.parent;
        }
    }
    if (first != nullptr && oneOffset) {
        ShowWithOneOffset(first->dx, first->dy);
    } else if (first != nullptr) {
        // Copies by different offsets would read each other's pixels; the
        // windows are painted where they were and where they are instead.
        Region changed;
        for (Entry& entry : entries_) {
            if (entry.moved) changed.Unite(ShownBefore(entry));
        }
        ForEachVisibleRegion(MovedWindows(), [&](const Window&, const Window&, const Region& now) { changed.Unite(now); });
        InvalidateScreenRegion(changed);
    }
    entries_.clear();
    shown_.clear();
    layouts_.clear();
}

// Which children of a layout, place by place, are among `moved` (sorted
// handles).
static std::vector<bool> MovedPlaces(const ChildrenLayout& layout, const std::vector<HWND>& moved) {
    std::vector<bool> flags(layout.places.size());
    for (std::size_t place = 0; place < flags.size(); ++place)
        flags[place] = std::binary_search(moved.begin(), moved.end(), layout.places[place].handle);
    return flags;
}

// Whether the children in `after` stand as in `before`, in the same order
// and shown or hidden alike, those at the places moved (in `after`) moved
// by (dx, dy); no icon title shows.
static bool MovedTogether(const ChildrenLayout& before, const ChildrenLayout& after, int dx, int dy,
                          const std::vector<bool>& moved) {
    if (before.places.size() != after.places.size()) return false;
    for (std::size_t i = 0; i < before.places.size(); ++i) {
        const ChildPlace& was = before.places[i];
        const ChildPlace& is = after.places[i];
        if (was.handle != is.handle || was.visible != is.visible) return false;
        if (!was.visible) continue;
        if (!was.title.Empty() || !is.title.Empty() || !is.clipsSiblings) return false;
        if (moved[i] && !(is.rect == was.rect.Translated(dx, dy))) return false;
    }
    return true;
}

// The union of the rectangles of the moved children that show in
// `layout`, as the layout kept it when it names the same children.
static ChildrenUnion UnionOfTheMoved(const ChildrenLayout& layout, const std::vector<bool>& moved) {
    ChildrenUnion united;
    std::vector<Box> rects;
    united.handles.reserve(layout.places.size());
    rects.reserve(layout.places.size());
    for (std::size_t place = 0; place < layout.places.size(); ++place) {
        if (!layout.places[place].visible || !moved[place]) continue;
        united.handles.push_back(layout.places[place].handle);
        rects.push_back(layout.places[place].rect);
    }
    if (layout.united && layout.united->handles == united.handles) united.area = layout.united->area;
    else united.area = Region(std::span<const Box>(rects));
    return united;
}

static bool BoxesOverlap(const Box& a, const Box& b) { return !a.Intersected(b).Empty(); }

// What the moved children of a layout show together, and whether anything
// was cut from the union of their rectangles to get it.
struct ShownTogether {
    Region shown;
    bool cut = false;
};

// What the moved children of a layout show together: the union of their
// rectangles within what the parent lets them show, less what the shown
// children that did not move show. A pixel of the union that no child left
// in place shows is shown by the front-most child over it, which moved.
static ShownTogether ShownByTheMoved(const ChildrenLayout& layout, const std::vector<bool>& moved,
                                     const Region& united) {
    ShownTogether together{united, false};
    if (united.Empty()) return together;
    Region& shown = together.shown;
    if (!layout.base.Covers(united.Extents())) {
        shown.Intersect(layout.base);
        together.cut = true;
    }
    for (std::size_t place = 0; place < layout.places.size(); ++place) {
        const ChildPlace& child = layout.places[place];
        if (!child.visible || moved[place]) continue;
        if (!shown.Empty() && BoxesOverlap(shown.Extents(), child.rect)) {
            shown.Subtract(ShownInLayout(layout, place).window);
            together.cut = true;
        }
    }
    return together;
}

// Marking each top-level window with the region the desktop keeps for it
// is what marking the area they show together from the desktop does: at
// the end of the batch, with no other batch open around it to gather what
// is marked.
static bool MarksWindowByWindow(const Window& parent) {
    return parent.handle == Windows().DesktopHandle() && System::Current().pendingPaint().batchDepth <= 1;
}

static std::vector<std::size_t> PlacesOf(const std::vector<bool>& flags) {
    std::vector<std::size_t> places;
    for (std::size_t place = 0; place < flags.size(); ++place) {
        if (flags[place]) places.push_back(place);
    }
    return places;
}

// When the children of a parent that move all move by one offset and keep
// their order, each pixel that one of them showed before and one of them
// shows after, moved, is the same child's: it covers both places, and any
// other moved child that did would stand in front of it both times. So what
// the moved children show together is copied at once, and no child's own
// region is needed. The union of their rectangles moves with them, and is
// kept for the next batch that moves them.
std::vector<HWND> WindowMoves::ShowWholeLayouts(int dx, int dy, const Region& stale, Region& before, Region& after,
                                                Region& copied, Region& marked) {
    WindowManager& windows = Windows();
    const std::vector<HWND> moved = MovedWindows();
    std::vector<HWND> whole;
    whole.reserve(moved.size());
    for (const auto& [parentHandle, layout] : layouts_) {
        const Window* parent = windows.Find(parentHandle);
        if (parent == nullptr) continue;
        const ChildrenLayout now = LayoutOfChildren(*parent);
        const std::vector<bool> movedPlaces = MovedPlaces(now, moved);
        if (!MovedTogether(layout, now, dx, dy, movedPlaces)) continue;
        ChildrenUnion united = UnionOfTheMoved(layout, movedPlaces);
        ShownTogether shownBefore = ShownByTheMoved(layout, movedPlaces, united.area);
        united.area.Translate(dx, dy);
        ShownTogether shownNow = ShownByTheMoved(now, movedPlaces, united.area);
        if (stale.Empty() && !shownBefore.cut && !shownNow.cut) {
            // Both are the union itself, so all the moved children show now
            // they showed before.
            UniteInto(copied, Region(shownNow.shown));
        } else {
            Region source(shownBefore.shown);
            if (!stale.Empty()) source.Subtract(stale);
            source.Translate(dx, dy);
            source.Intersect(shownNow.shown);
            if (source.Empty() && !shownNow.shown.Empty() && MarksWindowByWindow(*parent)) {
                // Top-level windows that came into view from elsewhere, as
                // when the view over a larger desktop moves by a screen,
                // paint all they show.
                InvalidateWhatTopLevelWindowsShow(PlacesOf(movedPlaces));
                UniteInto(marked, Region(shownNow.shown));
            }
            UniteInto(copied, std::move(source));
        }
        UniteInto(before, std::move(shownBefore.shown));
        UniteInto(after, std::move(shownNow.shown));
        KeepChildrenUnion(*parent, now, std::move(united));
        for (std::size_t place = 0; place < now.places.size(); ++place) {
            if (movedPlaces[place]) whole.push_back(now.places[place].handle);
        }
    }
    if (whole.size() == moved.size()) return {};
    std::sort(whole.begin(), whole.end());
    std::vector<HWND> rest;
    for (HWND handle : moved) {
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
    Region before, after, copied, marked;
    const std::vector<HWND> rest = ShowWholeLayouts(dx, dy, stale, before, after, copied, marked);
    for (HWND handle : rest) before.Unite(ShownBefore(*Find(handle)));
    ForEachVisibleRegion(rest, [&](const Window& window, const Window&, const Region& now) {
        Region source(ShownBefore(*Find(window.handle)));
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
    // Mostly everything the moved windows show was copied.
    Region repaint;
    if (!pixman_region32_equal(after.native(), copied.native()) && !pixman_region32_equal(after.native(), marked.native())) {
        repaint = after;
        repaint.Subtract(copied);
        if (!marked.Empty()) repaint.Subtract(marked);
    }
    Region uncovered(before);
    uncovered.Subtract(after);
    repaint.Unite(uncovered);
    InvalidateScreenRegion(repaint);
}

}  // namespace win16
