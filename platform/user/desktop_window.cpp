// The desktop window: the background behind all windows, and the titles
// under the icons of minimised windows.
#include "gdi/graphics.h"
#include "gdi/operations.h"
#include "user/metrics.h"
#include "user/painting.h"
#include "user/user_internal.h"

namespace win16 {

// The line of text under an icon, centred on it.
RECT IconTitleRect(const RECT& icon) {
    const INT centre = static_cast<INT>((icon.left + icon.right) / 2);
    return RECT{static_cast<INT>(centre - kIconSpacingX / 2), static_cast<INT>(icon.bottom + 2),
                static_cast<INT>(centre + kIconSpacingX / 2), static_cast<INT>(icon.bottom + 18)};
}

static void DrawIconTitles(HDC hdc) {
    WindowManager& windows = Windows();
    Graphics& g = System::Current().graphics();
    gdi::SetBkMode(g, hdc, TRANSPARENT);
    gdi::SetTextColor(g, hdc, RGB(255, 255, 255));
    for (HWND handle : windows.TopLevelWindows()) {
        const Window& window = *windows.Find(handle);
        if (!window.IsMinimized() || !window.IsVisibleFlag()) continue;
        RECT title = IconTitleRect(window.rect);
        gdi::DrawText(g, hdc, window.title.c_str(), -1, &title, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    }
}

LRESULT DesktopWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND: {
        Graphics& g = System::Current().graphics();
        const HBRUSH brush = gdi::CreateSolidBrush(g, gdi::GetSysColor(COLOR_BACKGROUND));
        const RECT screen{0, 0, static_cast<INT>(Windows().ScreenWidth()), static_cast<INT>(Windows().ScreenHeight())};
        gdi::FillRect(g, static_cast<HDC>(wParam), &screen, brush);
        gdi::DeleteObject(g, brush);
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC hdc = BeginPaint(hwnd, &paint);
        DrawIconTitles(hdc);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_NCHITTEST:
        return HTCLIENT;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace win16
