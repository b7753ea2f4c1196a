// Where the parts of a window's non-client area lie: frame, caption, its
// boxes and the menu bar, computed from the window rectangle and style alone.
// Hit testing, client rectangles and the frame painter all use this one
// description, so what is drawn is what responds to the mouse.
#pragma once

#include "win16/user.h"

namespace win16 {

struct FrameStyle {
    DWORD style = 0;
    DWORD exStyle = 0;
    bool hasMenuBar = false;  // a top-level window with a menu
    bool minimized = false;
};

struct FrameLayout {
    RECT window{};      // the outer rectangle
    RECT client{};      // the client area
    INT frameX = 0;     // thickness of the outer frame or border
    INT frameY = 0;
    bool sizable = false;
    bool hasCaption = false;
    RECT caption{};     // the caption bar, between the boxes included
    RECT sysMenuBox{};  // empty when the window has none
    RECT minimizeBox{};
    RECT maximizeBox{};
    RECT menuBar{};     // empty when the window has none
};

// All rectangles in the same coordinates as `window`.
FrameLayout ComputeFrameLayout(const RECT& window, const FrameStyle& style);

// The HT* code of a point (same coordinates as the window rectangle).
INT HitTestFrame(const FrameLayout& layout, const FrameStyle& style, POINT point);

// Insets of the client area from the outer rectangle, for sizing a window
// from a wanted client area and back.
RECT FrameInsets(const FrameStyle& style);

// The client area of ComputeFrameLayout alone, without laying out the rest.
RECT ClientRectWithin(const RECT& window, const FrameStyle& style);

bool PointInRect(const RECT& rect, POINT point);
bool RectIsEmpty(const RECT& rect);

}  // namespace win16
