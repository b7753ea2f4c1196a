// Drawing a window's non-client area from its frame layout.
#include "gdi/graphics.h"
#include "gdi/operations.h"
#include "user/painting.h"
#include "user/user_internal.h"

namespace win16 {

static void Fill(Graphics& g, HDC hdc, RECT rect, COLORREF color) {
    const HBRUSH brush = gdi::CreateSolidBrush(g, color);
    gdi::FillRect(g, hdc, &rect, brush);
    gdi::DeleteObject(g, brush);
}

static RECT Offset(RECT r, INT dx, INT dy) {
    return RECT{static_cast<INT>(r.left + dx), static_cast<INT>(r.top + dy), static_cast<INT>(r.right + dx),
                static_cast<INT>(r.bottom + dy)};
}

void PaintFrame(Window& window) {
    WindowManager& windows = Windows();
    if (window.IsMinimized() || window.handle == windows.DesktopHandle()) return;
    Graphics& g = System::Current().graphics();
    const FrameLayout layout = windows.LayoutOnScreen(window);
    // Everything below is in window coordinates.
    const INT dx = static_cast<INT>(-layout.window.left);
    const INT dy = static_cast<INT>(-layout.window.top);
    const HDC hdc = GetWindowDC(window.handle);
    if (hdc == 0) return;
    const RECT outer = Offset(layout.window, dx, dy);
    const bool active = windows.active == window.handle;
    if (layout.frameX > 0) {
        const COLORREF frameColor = gdi::GetSysColor(active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
        Fill(g, hdc, outer, layout.sizable ? frameColor : gdi::GetSysColor(COLOR_WINDOWFRAME));
        const HBRUSH black = gdi::CreateSolidBrush(g, gdi::GetSysColor(COLOR_WINDOWFRAME));
        gdi::FrameRect(g, hdc, &outer, black);
        if (layout.sizable) {
            RECT inner{static_cast<INT>(outer.left + layout.frameX - 1), static_cast<INT>(outer.top + layout.frameY - 1),
                       static_cast<INT>(outer.right - layout.frameX + 1), static_cast<INT>(outer.bottom - layout.frameY + 1)};
            gdi::FrameRect(g, hdc, &inner, black);
        }
        gdi::DeleteObject(g, black);
    }
    if (layout.hasCaption) {
        const RECT caption = Offset(layout.caption, dx, dy);
        Fill(g, hdc, caption, gdi::GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
        const RECT line{caption.left, caption.bottom, caption.right, static_cast<INT>(caption.bottom + 1)};
        Fill(g, hdc, line, gdi::GetSysColor(COLOR_WINDOWFRAME));
        for (const RECT& box : {layout.sysMenuBox, layout.minimizeBox, layout.maximizeBox}) {
            if (RectIsEmpty(box)) continue;
            Fill(g, hdc, Offset(box, dx, dy), gdi::GetSysColor(COLOR_BTNFACE));
        }
        RECT text = caption;
        if (!RectIsEmpty(layout.sysMenuBox)) text.left = static_cast<INT>(layout.sysMenuBox.right + dx);
        if (!RectIsEmpty(layout.minimizeBox)) text.right = static_cast<INT>(layout.minimizeBox.left + dx);
        else if (!RectIsEmpty(layout.maximizeBox)) text.right = static_cast<INT>(layout.maximizeBox.left + dx);
        gdi::SetBkMode(g, hdc, TRANSPARENT);
        gdi::SetTextColor(g, hdc, gdi::GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        gdi::DrawText(g, hdc, window.title.c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (!RectIsEmpty(layout.menuBar)) {
        const RECT bar = Offset(layout.menuBar, dx, dy);
        Fill(g, hdc, bar, gdi::GetSysColor(COLOR_MENU));
        const RECT line{bar.left, bar.bottom, bar.right, static_cast<INT>(bar.bottom + 1)};
        Fill(g, hdc, line, gdi::GetSysColor(COLOR_WINDOWFRAME));
    }
    ReleaseDC(window.handle, hdc);
}

}  // namespace win16
