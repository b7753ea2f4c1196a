#include "user/frame_geometry.h"

#include <algorithm>

#include "gdi/box.h"
#include "user/metrics.h"

namespace win16 {

bool PointInRect(const RECT& rect, POINT point) { return Box::FromRect(rect).Contains(point.x, point.y); }

bool RectIsEmpty(const RECT& rect) { return Box::FromRect(rect).Empty(); }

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

// The insets of the client area, each edge's amount in its own field.
static Box InsetsOf(const FrameStyle& s) {
    if (s.minimized) return Box{};
    const int fx = FrameThickness(s, true);
    const int fy = FrameThickness(s, false);
    Box insets{fx, fy, fx, fy};
    // The caption's height includes the border line it shares with the frame.
    if (HasCaption(s.style)) insets.top += kCaptionHeight - kBorderHeight;
    if (s.hasMenuBar) insets.top += kMenuHeight + kBorderHeight;
    return insets;
}

RECT FrameInsets(const FrameStyle& s) { return InsetsOf(s).ToRect(); }

// The window's own edges are 16-bit and a window may stand where adding the
// frame runs past the range's end, so the client area keeps the 16-bit sums
// of the window's edges and the insets; it is never inverted, an inset larger
// than the window leaving it empty at its left or top edge.
static RECT ClientRectOf(const Box& window, const FrameStyle& s) {
    const Box insets = InsetsOf(s);
    RECT client = Box{window.left + insets.left, window.top + insets.top, window.right - insets.right,
                      window.bottom - insets.bottom}
                      .WrappedRect();
    client.right = std::max(client.right, client.left);
    client.bottom = std::max(client.bottom, client.top);
    return client;
}

RECT ClientRectWithin(const RECT& window, const FrameStyle& s) { return ClientRectOf(Box::FromRect(window), s); }

// The caption lies inside the frame with its boxes at its ends; the line
// below it separates it from the menu bar or the client area. Like the client
// area, each part keeps the 16-bit sums of the window's edges.
static void LayOutCaption(FrameLayout& layout, const Box& window, const FrameStyle& s) {
    const Box caption{window.left + layout.frameX, window.top + layout.frameY, window.right - layout.frameX,
                      window.top + layout.frameY + kCaptionHeight - 2 * kBorderHeight};
    layout.caption = caption.WrappedRect();
    if (s.style & WS_SYSMENU)
        layout.sysMenuBox = Box{caption.left, caption.top, caption.left + kCaptionBoxWidth, caption.bottom}.WrappedRect();
    int right = caption.right;
    if (s.style & WS_MAXIMIZEBOX) {
        layout.maximizeBox = Box{right - kCaptionBoxWidth, caption.top, right, caption.bottom}.WrappedRect();
        right -= kCaptionBoxWidth;
    }
    if (s.style & WS_MINIMIZEBOX)
        layout.minimizeBox = Box{right - kCaptionBoxWidth, caption.top, right, caption.bottom}.WrappedRect();
}

FrameLayout ComputeFrameLayout(const RECT& window, const FrameStyle& s) {
    const Box outer = Box::FromRect(window);
    FrameLayout layout;
    layout.window = window;
    layout.client = ClientRectOf(outer, s);
    if (s.minimized) return layout;

    layout.frameX = FrameThickness(s, true);
    layout.frameY = FrameThickness(s, false);
    layout.sizable = (s.style & WS_THICKFRAME) != 0;
    layout.hasCaption = HasCaption(s.style);
    int below = outer.top + layout.frameY;
    if (layout.hasCaption) {
        LayOutCaption(layout, outer, s);
        below += kCaptionHeight - kBorderHeight;
    }
    if (s.hasMenuBar)
        layout.menuBar = Box{layout.client.left, below, layout.client.right, below + kMenuHeight}.WrappedRect();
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
