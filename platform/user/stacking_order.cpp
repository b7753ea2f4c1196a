#include "user/stacking_order.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "user/window_manager.h"

namespace win16 {

namespace {

std::size_t PlaceOf(const std::vector<HWND>& siblings, HWND handle) {
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), handle) - siblings.begin());
}

void SetTopmost(Window& window, bool topmost) {
    if (topmost) window.exStyle |= WS_EX_TOPMOST;
    else window.exStyle &= ~static_cast<DWORD>(WS_EX_TOPMOST);
}

}  // namespace

// Where the window goes once taken out of the list (`oldPlace` is where it
// was); sets its topmost flag as the insert-after value asks.
std::size_t StackingOrder::ChosenPlace(Window& window, HWND insertAfter, std::size_t oldPlace) const {
    const Window& parent = *windows_.Find(window.parent);
    const std::vector<HWND>& siblings = parent.children;
    const bool topLevel = windows_.IsTopLevel(window);
    auto firstNotTopmost = [&] {
        std::size_t place = 0;
        while (place < siblings.size() && windows_.Find(siblings[place])->IsTopmost()) ++place;
        return place;
    };
    if (!topLevel) {
        if (insertAfter == HWND_BOTTOM) return siblings.size();
        const std::size_t after = PlaceOf(siblings, insertAfter);
        return after < siblings.size() ? after + 1 : 0;
    }
    std::size_t place = 0;
    if (insertAfter == HWND_BOTTOM) {
        SetTopmost(window, false);
        place = siblings.size();
    } else if (insertAfter == HWND_TOPMOST) {
        SetTopmost(window, true);
    } else if (insertAfter == HWND_NOTOPMOST) {
        place = window.IsTopmost() ? firstNotTopmost() : oldPlace;
        SetTopmost(window, false);
    } else if (insertAfter != HWND_TOP && PlaceOf(siblings, insertAfter) < siblings.size()) {
        SetTopmost(window, windows_.Find(insertAfter)->IsTopmost());
        place = PlaceOf(siblings, insertAfter) + 1;
    } else {
        // HWND_TOP, or a window that is no sibling: the front of its band.
        place = window.IsTopmost() ? 0 : firstNotTopmost();
    }
    // A topmost owner keeps its owned windows topmost.
    if (const Window* owner = windows_.Find(window.owner); owner != nullptr && owner->IsTopmost()) SetTopmost(window, true);
    const std::size_t boundary = firstNotTopmost();
    place = window.IsTopmost() ? std::min(place, boundary) : std::max(place, boundary);
    // An owned window never falls behind its owner.
    return std::min(place, PlaceOf(siblings, window.owner));
}

void StackingOrder::Place(Window& window, HWND insertAfter) {
    Window* parent = windows_.Find(window.parent);
    if (parent == nullptr) return;
    PlaceUnchecked(*parent, window, insertAfter);
    Check(*parent);
}

void StackingOrder::PlaceUnchecked(Window& parent, Window& window, HWND insertAfter) {
    std::vector<HWND>& siblings = parent.children;
    const std::size_t oldPlace = PlaceOf(siblings, window.handle);
    assert(oldPlace < siblings.size());
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(oldPlace));
    const std::size_t place = std::min(ChosenPlace(window, insertAfter, oldPlace), siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(place), window.handle);
    if (windows_.IsTopLevel(window)) BringOwnedForward(window);
    windows_.NoteTreeChange();
}

StackingOrder::Trial StackingOrder::TryPlacing(Window& window, HWND insertAfter) {
    Window* parent = windows_.Find(window.parent);
    if (parent == nullptr) return Trial{};
    // Tried on the real order, then put back as it was; the invariants are
    // checked when the window is placed for real.
    const std::vector<HWND> order = parent->children;
    std::vector<DWORD> exStyles;
    for (HWND handle : order) exStyles.push_back(windows_.Find(handle)->exStyle);
    PlaceUnchecked(*parent, window, insertAfter);
    Trial trial{parent->children, false};
    parent->children = order;
    windows_.NoteTreeChange();
    for (std::size_t i = 0; i < order.size(); ++i) {
        Window& sibling = *windows_.Find(order[i]);
        trial.topmostChanged = trial.topmostChanged || sibling.exStyle != exStyles[i];
        sibling.exStyle = exStyles[i];
    }
    return trial;
}

bool StackingOrder::WouldChange(Window& window, HWND insertAfter) {
    const Window* parent = windows_.Find(window.parent);
    if (parent == nullptr) return false;
    const Trial trial = TryPlacing(window, insertAfter);
    return trial.topmostChanged || trial.order != parent->children;
}

// A top-level window that is not topmost, asked to be not topmost, keeps
// its place: while the invariants hold it stands behind every topmost
// window and in front of its owner, its owner is not topmost, and none of
// the windows it owns stands behind it.
bool StackingOrder::KeepsAsIs(const Window& window, HWND insertAfter) const {
    return insertAfter == HWND_NOTOPMOST && windows_.IsTopLevel(window) && !window.IsTopmost();
}

std::vector<HWND> StackingOrder::OrderAfterPlacing(Window& window, HWND insertAfter) {
    const Window* parent = windows_.Find(window.parent);
    if (parent == nullptr) return {};
    return TryPlacing(window, insertAfter).order;
}

// Owned windows that stand behind their owner come forward, directly in
// front of it, keeping their order among themselves; a topmost owner makes
// them topmost.
void StackingOrder::BringOwnedForward(Window& owner) {
    std::vector<HWND>& siblings = windows_.Desktop().children;
    std::vector<HWND> behind(siblings.begin() + static_cast<std::ptrdiff_t>(PlaceOf(siblings, owner.handle)) + 1,
                             siblings.end());
    std::erase_if(behind, [&](HWND h) { return windows_.Find(h)->owner != owner.handle; });
    for (HWND handle : behind) {
        std::erase(siblings, handle);
        if (owner.IsTopmost()) SetTopmost(*windows_.Find(handle), true);
        siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(PlaceOf(siblings, owner.handle)), handle);
    }
    // Owned windows that stood in front already follow a topmost owner too.
    if (owner.IsTopmost()) {
        for (HWND handle : siblings) {
            if (Window& w = *windows_.Find(handle); w.owner == owner.handle && !w.IsTopmost()) {
                SetTopmost(w, true);
                behind.push_back(handle);
            }
        }
    }
    for (HWND handle : behind) BringOwnedForward(*windows_.Find(handle));
}

std::string StackingOrder::Broken(const Window& parent) const {
    const std::vector<HWND>& siblings = parent.children;
    const bool topLevel = parent.handle == windows_.DesktopHandle();
    // Every handle with its first place, sorted by handle: one sort finds
    // the handles listed twice and, by a binary search, where an owner
    // stands. The check runs after each change and must stay near linear
    // for desktops of thousands of windows; a window's name is made only
    // for the one that breaks a rule.
    std::vector<std::pair<HWND, std::size_t>> listed;
    listed.reserve(siblings.size());
    for (std::size_t place = 0; place < siblings.size(); ++place) listed.emplace_back(siblings[place], place);
    std::sort(listed.begin(), listed.end());
    const auto firstPlace = [&listed](HWND handle) -> std::optional<std::size_t> {
        const auto found = std::lower_bound(listed.begin(), listed.end(), std::pair<HWND, std::size_t>{handle, 0});
        if (found == listed.end() || found->first != handle) return std::nullopt;
        return found->second;
    };
    const auto name = [](HWND handle) { return "window " + std::to_string(handle); };
    for (std::size_t i = 1; i < listed.size(); ++i) {
        if (listed[i].first == listed[i - 1].first) return name(listed[i].first) + " is listed twice";
    }
    bool topmostZone = true;
    for (std::size_t place = 0; place < siblings.size(); ++place) {
        const Window* w = windows_.Find(siblings[place]);
        if (w == nullptr) return name(siblings[place]) + " is gone but still listed";
        if (w->parent != parent.handle) return name(siblings[place]) + " is listed under a parent it does not name";
        if (!topLevel) continue;
        if (w->IsTopmost() && !topmostZone) return name(w->handle) + " is topmost but stands behind a window that is not";
        topmostZone = topmostZone && w->IsTopmost();
        const Window* owner = windows_.Find(w->owner);
        if (owner == nullptr || owner->parent != parent.handle) continue;
        if (const auto ownerPlace = firstPlace(owner->handle); ownerPlace && *ownerPlace < place)
            return name(w->handle) + " stands behind its owner";
        if (owner->IsTopmost() && !w->IsTopmost()) return name(w->handle) + " is owned by a topmost window but is not topmost";
    }
    return {};
}

void StackingOrder::Check([[maybe_unused]] const Window& parent) const {
#ifndef NDEBUG
    const std::string broken = Broken(parent);
    assert(broken.empty() && "the stacking order breaks an invariant");
#endif
}

}  // namespace win16
