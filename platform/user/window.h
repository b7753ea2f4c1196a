// A window and its class as USER keeps them.
#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gdi/region.h"
#include "user/dialog_state.h"
#include "user/waiting_paint.h"
#include "win16/user.h"

namespace win16 {

struct WindowClass {
    std::string name;
    UINT style = 0;
    WINDOWPROC procedure = nullptr;
    INT classExtraBytes = 0;
    INT windowExtraBytes = 0;
    HMODULE module = 0;      // 0 for the platform's own classes
    HINSTANCE instance = 0;  // the instance that registered it
    HICON icon = 0;
    HCURSOR cursor = 0;
    HBRUSH background = 0;
    std::string menuName;  // empty for none; "#n" for a numeric id
    bool global = false;
    std::vector<BYTE> classExtra;
};

// One step in working out what of the screen a window may draw on: the
// region so far is cut to `box`, or `box` is taken away from it.
struct ClipStep {
    Box box;
    bool subtract = false;
    bool operator==(const ClipStep&) const = default;
};

// A visible region and the steps that made it. The steps are cheap to list
// (the rectangles of the window, its parents and the windows in front of
// them) and decide the region alone, so while they stay the same the
// region is not worked out again.
struct VisibleRegionMemo {
    std::vector<ClipStep> steps;
    // What the steps started from: the part of the window that its parent
    // lets it show, when the steps cut that down to the client area.
    Region base;
    Region region;
    // The tree's change count (WindowManager::TreeChangeCount) when the
    // region was last worked out or found to hold: while the count stands,
    // the region is handed out again without a look at the tree.
    std::uint64_t treeChanges = 0;
};

// What a child of a window shows of itself and of its icon's title (screen
// coordinates).
struct ChildShows {
    Region window;
    Region title;
};

// Where a child stands, as far as what its siblings show depends on it.
struct ChildPlace {
    HWND handle = 0;
    bool visible = false;
    bool clipsSiblings = false;
    Box rect;
    Box title;  // empty unless it is an icon whose title shows
    bool operator==(const ChildPlace&) const = default;
};

// The union of the rectangles of the children named (sorted by handle).
struct ChildrenUnion {
    std::vector<HWND> handles;
    Region area;
};

// What decided a child's kept region when it was cut out on its own: its
// rectangle and the parts of it that the siblings in front covered, in
// their order. While both stand, the region holds, whatever else moved.
struct ChildCut {
    bool known = false;
    Box rect;
    std::vector<Box> covered;
};

// What the children of a window show and what decided it: the steps that
// cut the window's client area and the places of the children. What a
// child shows depends only on those and on the places of the children in
// front of it, so when a place changes, what the children in front show is
// kept; the rest is worked out again, for each child only once it is asked
// for.
struct ChildrenShownMemo {
    std::vector<ClipStep> parentSteps;
    std::vector<ChildPlace> places;
    Region base;  // the client area as the steps cut it
    std::vector<ChildShows> shown;
    // Which children have `shown` worked out for the places above.
    std::vector<bool> fresh;
    // For each child, what its `shown` was cut out from, when it was
    // worked out on its own: a stale child whose cut is the same again
    // takes its kept region back without a region operation.
    std::vector<ChildCut> cuts;
    // How many children were worked out one by one since the places last
    // changed.
    std::size_t workedOutAlone = 0;
    // The tree's change count (WindowManager::TreeChangeCount) when the
    // steps and the first `placesChecked` places were last found to hold:
    // while the count stands they are not listed again.
    std::uint64_t treeChanges = 0;
    std::size_t placesChecked = 0;
    // The change count at which working out every stale child in one walk
    // was last found not worth it.
    std::uint64_t walkDeclinedAt = 0;
    // The union of the rectangles of some of the shown children, as
    // `places` has them: children that move together by one offset, batch
    // after batch, take it along instead of uniting their rectangles anew
    // each time. Dropped whenever a place changes.
    std::optional<ChildrenUnion> united;
};

struct Window {
    HWND handle = 0;
    WindowClass* windowClass = nullptr;
    std::string title;
    DWORD style = 0;
    DWORD exStyle = 0;
    // The outer rectangle, relative to the parent's client area (screen
    // coordinates for top-level windows). For a minimised window it is the
    // icon.
    RECT rect{};
    // Where the window returns when it is restored from a minimised or
    // maximised state.
    RECT restoreRect{};
    std::optional<POINT> iconPosition;
    HWND parent = 0;  // the desktop for top-level windows
    HWND owner = 0;   // top-level windows only
    std::vector<HWND> children;  // front to back
    HTASK task = 0;
    HINSTANCE instance = 0;
    WINDOWPROC procedure = nullptr;
    WORD id = 0;     // child windows
    HMENU menu = 0;  // top-level windows
    std::vector<BYTE> extra;
    // The dialog manager's state, for dialog windows only.
    std::optional<DialogState> dialog;
    // Where a dialog or control of the platform's own (the colour dialog,
    // its swatch grids, a list box's entries) finds what it works on. It is kept here rather than
    // in the extra bytes, so that no host address shows in them or in a dump.
    std::any builtinState;
    bool destroying = false;
    // A window minimised from the maximised state is maximised again when
    // it is opened.
    bool restoreToMaximized = false;

    // What waits to be painted: the client area's update region, the
    // non-client area and an icon's title, counted for the task as they
    // change.
    WaitingPaint paint;
    // Whether the client area's background is to be erased before it is
    // painted.
    bool erasePending = false;
    // While WM_NCPAINT is being sent: the part of the screen it is to draw,
    // or none for the whole frame.
    std::optional<Region> framePaintLimit;
    // The last visible regions handed out, of the whole window and of the
    // client area: a cache, kept up to date by VisibleRegion alone.
    mutable VisibleRegionMemo visibleWindow;
    mutable VisibleRegionMemo visibleClient;
    // What shows of the frame alone, the visible region less the client
    // area, and the tree's change count it holds for: a cache, kept up to
    // date by VisibleFrameRegion alone.
    mutable Region visibleFrame;
    mutable std::uint64_t visibleFrameAt = 0;
    // What the children show, for all of them at once: a cache, kept up to
    // date by VisibleRegion alone.
    mutable ChildrenShownMemo childrenShown;
    // The client area on the screen as WindowManager::ClientRectOnScreen
    // last worked it out, and the tree's change count it holds for.
    mutable RECT clientOnScreen{};
    mutable std::uint64_t clientOnScreenAt = 0;

    // The builtin state when it is a State*, else nullptr.
    template <typename State>
    State* BuiltinState() const {
        State* const* state = std::any_cast<State*>(&builtinState);
        return state != nullptr ? *state : nullptr;
    }

    bool IsChild() const { return (style & WS_CHILD) != 0; }
    bool IsVisibleFlag() const { return (style & WS_VISIBLE) != 0; }
    bool IsMinimized() const { return (style & WS_MINIMIZE) != 0; }
    bool IsMaximized() const { return (style & WS_MAXIMIZE) != 0; }
    bool IsTopmost() const { return (exStyle & WS_EX_TOPMOST) != 0; }
    bool IsDisabled() const { return (style & WS_DISABLED) != 0; }
};

}  // namespace win16
