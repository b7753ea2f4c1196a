// The desktop window: the background behind all windows, and the titles
// under the icons of minimised windows.
#include "user/painting.h"
#include "user/user_internal.h"

namespace win16 {

void PaintDesktop(const Region& clip, bool erase);

LRESULT DesktopWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        Window* desktop = LookupWindow(hwnd);
        Region clip = VisibleRegion(*desktop, true);
        clip.Intersect(desktop->update);
        const bool erase = desktop->erasePending;
        ValidateRect(hwnd, nullptr);
        PaintDesktop(clip, erase);
        return 0;
    }
    case WM_NCHITTEST:
        return HTCLIENT;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace win16
