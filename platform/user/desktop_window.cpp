// The desktop window: the background behind all windows, and the titles
// under the icons of minimised windows. A double click on the background
// opens the Task List.
#include <pixman.h>

#include <utility>

#include "gdi/graphics.h"
#include "user/frame_painter.h"
#include "user/painting.h"
#include "user/task_switching.h"
#include "user/user_internal.h"

namespace win16 {

// A title stands in the stacking order with its icon: windows in front of
// the icon cover it, windows behind do not.
void PaintIconTitle(Window& window) {
    const Region clip = IconTitleVisibleRegion(window);
    if (clip.Empty()) return;
    WindowManager& windows = Windows();
    IconDescription icon;
    icon.icon = windows.WindowRectOnScreen(window);
    icon.picture = 0;
    icon.title = window.title;
    icon.active = Activation().active == window.handle;
    icon.clip = clip.native();
    FramePainter(System::Current().graphics()).PaintIcon(icon);
}

LRESULT DesktopWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        Window* desktop = LookupWindow(hwnd);
        // The update region goes with the paint. After the whole screen was
        // invalidated it is just what the desktop shows, many boxes round
        // the windows, and cutting it to that again would only copy it.
        Region clip = desktop->paint.TakeUpdate();
        const Region& visible = VisibleRegion(*desktop, true);
        if (!pixman_region32_equal(clip.native(), visible.native())) clip.Intersect(visible);
        const bool erase = desktop->erasePending;
        ValidateRect(hwnd, nullptr);
        if (erase) FramePainter(System::Current().graphics()).PaintDesktop(*clip.native());
        return 0;
    }
    case WM_NCHITTEST:
        return HTCLIENT;
    case WM_LBUTTONDBLCLK:
        // Only a double click that no mouse hook took arrives here.
        OpenTaskList();
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace win16
