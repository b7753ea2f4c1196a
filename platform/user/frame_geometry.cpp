/*
 * Turns a window rectangle and its style bits into the rectangles of the frame's parts, and a
 * point into the HT* code of the part under it. The frame thickness feeds the insets, the insets
 * give the client area, and the layout starts from that client area and stacks caption and menu
 * bar downward from the top frame. Hit testing reads a finished layout, so it needs the style that
 * layout was computed from. The heights summed for the insets and those stacked in the layout must
 * agree, or the menu bar and client area would overlap or drift apart.
 */
#include "user/frame_geometry.h"

#include "user/metrics.h"

namespace win16 {

// The right and bottom edges are outside, so adjoining parts share no point and an empty rectangle
// contains none.
bool PointInRect(const RECT& rect, POINT point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

bool RectIsEmpty(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

// WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME; testing for either alone would give bordered
// windows a caption.
static bool HasCaption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

// The outer frame: a sizing frame, a dialog frame, a one-pixel border or none.
static INT FrameThickness(const FrameStyle& s, bool horizontal) {
    if (s.style & WS_THICKFRAME) return horizontal ? kFrameWidth : kFrameHeight;
    // A full WS_CAPTION does not equal WS_DLGFRAME, so a captioned window without the extended
    // style falls through to the one-pixel border.
    if ((s.exStyle & WS_EX_DLGMODALFRAME) || (s.style & WS_CAPTION) == WS_DLGFRAME)
        return horizontal ? kDialogFrameWidth : kDialogFrameHeight;
    if (s.style & WS_BORDER) return horizontal ? kBorderWidth : kBorderHeight;
    return 0;
}

RECT FrameInsets(const FrameStyle& s) {
    if (s.minimized) return RECT{0, 0, 0, 0};
    const INT fx = FrameThickness(s, true);
    const INT fy = FrameThickness(s, false);
    RECT insets{fx, fy, fx, fy};
    // The caption's height includes the border line it shares with the frame.
    if (HasCaption(s.style)) insets.top = static_cast<INT>(insets.top + kCaptionHeight - kBorderHeight);
    // The extra border height is the line between the menu bar and the client area.
    if (s.hasMenuBar) insets.top = static_cast<INT>(insets.top + kMenuHeight + kBorderHeight);
    return insets;
}

RECT ClientRectWithin(const RECT& window, const FrameStyle& s) {
    const RECT insets = FrameInsets(s);
    RECT client{static_cast<INT>(window.left + insets.left), static_cast<INT>(window.top + insets.top),
                static_cast<INT>(window.right - insets.right), static_cast<INT>(window.bottom - insets.bottom)};
    // A window smaller than its insets gets an empty client area, not an inverted one: with edges
    // 0 and 5 and insets of 4, left is 4 and right goes from 1 to 4.
    if (client.right < client.left) client.right = client.left;
    if (client.bottom < client.top) client.bottom = client.top;
    return client;
}

FrameLayout ComputeFrameLayout(const RECT& window, const FrameStyle& s) {
    FrameLayout layout;
    layout.window = window;
    layout.client = ClientRectWithin(window, s);
    if (s.minimized) return layout;

    layout.frameX = FrameThickness(s, true);
    layout.frameY = FrameThickness(s, false);
    layout.sizable = (s.style & WS_THICKFRAME) != 0;
    layout.hasCaption = HasCaption(s.style);
    INT below = static_cast<INT>(window.top + layout.frameY);
    if (layout.hasCaption) {
        // The caption lies inside the frame; the line below it separates it
        // from the menu bar or the client area.
        const INT captionTop = static_cast<INT>(window.top + layout.frameY);
        // Two border lines come off: one shared with the frame, one drawn below. If the caption
        // height were 20 and the border 1, the bar would be 18 rows and `below` would lie 19 under
        // the frame, matching FrameInsets.
        layout.caption = RECT{static_cast<INT>(window.left + layout.frameX), captionTop,
                              static_cast<INT>(window.right - layout.frameX),
                              static_cast<INT>(captionTop + kCaptionHeight - 2 * kBorderHeight)};
        below = static_cast<INT>(layout.caption.bottom + kBorderHeight);
        const INT boxTop = layout.caption.top;
        const INT boxBottom = layout.caption.bottom;
        INT right = layout.caption.right;
        if (s.style & WS_SYSMENU) {
            layout.sysMenuBox = RECT{layout.caption.left, boxTop, static_cast<INT>(layout.caption.left + kCaptionBoxWidth),
                                     boxBottom};
        }
        if (s.style & WS_MAXIMIZEBOX) {
            layout.maximizeBox = RECT{static_cast<INT>(right - kCaptionBoxWidth), boxTop, right, boxBottom};
            // The minimize box sits left of the maximize box, or takes the corner when there is
            // none.
            right = layout.maximizeBox.left;
        }
        if (s.style & WS_MINIMIZEBOX) {
            layout.minimizeBox = RECT{static_cast<INT>(right - kCaptionBoxWidth), boxTop, right, boxBottom};
        }
    }
    if (s.hasMenuBar) {
        layout.menuBar = RECT{layout.client.left, below, layout.client.right, static_cast<INT>(below + kMenuHeight)};
    }
    return layout;
}

INT HitTestFrame(const FrameLayout& layout, const FrameStyle& s, POINT point) {
    if (!PointInRect(layout.window, point)) return HTNOWHERE;
    // Must precede the client test, because a minimized window's client area is its whole
    // rectangle.
    if (s.minimized) return HTCAPTION;
    if (PointInRect(layout.client, point)) return HTCLIENT;
    if (layout.sizable) {
        const RECT& w = layout.window;
        const bool left = point.x < w.left + layout.frameX;
        const bool right = point.x >= w.right - layout.frameX;
        const bool top = point.y < w.top + layout.frameY;
        const bool bottom = point.y >= w.bottom - layout.frameY;
        // The corners reach one caption box along each edge.
        const bool nearLeft = point.x < w.left + kCaptionBoxWidth;
        const bool nearRight = point.x >= w.right - kCaptionBoxWidth;
        const bool nearTop = point.y < w.top + kCaptionBoxWidth;
        const bool nearBottom = point.y >= w.bottom - kCaptionBoxWidth;
        if (top || bottom || left || right) {
            // Nearness to a corner counts only on the frame itself. With a frame of 4 and a box
            // width of 18, (10, 2) is top left, (20, 2) is top, and (10, 10) goes on to the
            // caption tests.
            if ((top && nearLeft) || (left && nearTop)) return HTTOPLEFT;
            if ((top && nearRight) || (right && nearTop)) return HTTOPRIGHT;
            if ((bottom && nearLeft) || (left && nearBottom)) return HTBOTTOMLEFT;
            if ((bottom && nearRight) || (right && nearBottom)) return HTBOTTOMRIGHT;
            if (top) return HTTOP;
            if (bottom) return HTBOTTOM;
            if (left) return HTLEFT;
            return HTRIGHT;
        }
    }
    if (layout.hasCaption) {
        // The boxes lie inside the caption, so they are tested first; absent ones are empty and
        // never match.
        if (PointInRect(layout.sysMenuBox, point)) return HTSYSMENU;
        if (PointInRect(layout.minimizeBox, point)) return HTREDUCE;
        if (PointInRect(layout.maximizeBox, point)) return HTZOOM;
        if (PointInRect(layout.caption, point)) return HTCAPTION;
    }
    if (PointInRect(layout.menuBar, point)) return HTMENU;
    // What remains is a frame that cannot be sized, or a separator line under the caption or menu
    // bar.
    return HTBORDER;
}

}  // namespace win16
