// The stacking order: the order of one window's children, front to back
// (for the desktop, the top-level windows). It is kept in each window's
// `children` list; this unit alone changes that order.
//
// Invariants, checked after every change in debug builds:
//  1. Each child is listed once, in the list of the parent it names.
//  2. Among top-level windows every topmost window stands in front of every
//     window that is not topmost.
//  3. An owned top-level window stands in front of its owner.
//  4. A top-level window owned by a topmost window is topmost itself.
//
// Child windows have neither topmost windows nor owners: among them only
// the place asked for counts.
#pragma once

#include <string>
#include <vector>

#include "win16/user.h"

namespace win16 {

class WindowManager;
struct Window;

class StackingOrder {
public:
    explicit StackingOrder(WindowManager& windows) : windows_(windows) {}

    // Puts `window` among its siblings where SetWindowPos's insert-after
    // value says: HWND_TOP, HWND_BOTTOM, HWND_TOPMOST, HWND_NOTOPMOST, or the
    // sibling to stand directly behind; as near to it as the invariants
    // allow. Owned windows left behind their owner come forward with it.
    void Place(Window& window, HWND insertAfter);
    // Whether Place would change the order or any window's topmost flag.
    bool WouldChange(Window& window, HWND insertAfter);
    // Whether Place would provably leave everything as it is, told from the
    // window alone without trying it: false says nothing. Moving many
    // windows at once asks this of each, and a trial costs a copy of the
    // order.
    bool KeepsAsIs(const Window& window, HWND insertAfter) const;
    // The order of the window and its siblings once Place has put it.
    std::vector<HWND> OrderAfterPlacing(Window& window, HWND insertAfter);

    // The first invariant that the children of `parent` break, described;
    // empty when all hold.
    std::string Broken(const Window& parent) const;

private:
    std::size_t ChosenPlace(Window& window, HWND insertAfter, std::size_t oldPlace) const;
    void BringOwnedForward(Window& owner);
    void Check(const Window& parent) const;
    void PlaceUnchecked(Window& parent, Window& window, HWND insertAfter);
    struct Trial {
        std::vector<HWND> order;
        bool topmostChanged = false;
    };
    // Places the window, notes the outcome and puts everything back.
    Trial TryPlacing(Window& window, HWND insertAfter);

    WindowManager& windows_;
};

}  // namespace win16
