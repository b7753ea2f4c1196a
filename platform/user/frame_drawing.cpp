// Drawing what lies outside client areas: hands each window's frame, icon
// and the desktop to the frame painter, with the region it may touch.
#include "gdi/graphics.h"
#include "user/frame_painter.h"
#include "user/menu.h"
#include "user/painting.h"
#include "user/user_internal.h"

namespace win16 {

static FramePainter Painter() { return FramePainter(System::Current().graphics()); }

RECT IconTitleArea(const Window& window) {
    return Painter().IconTitleRect(Windows().WindowRectOnScreen(window), window.title);
}

void PaintFrame(Window& window) {
    WindowManager& windows = Windows();
    if (window.handle == windows.DesktopHandle()) return;
    if (window.IsMinimized()) {
        // An icon of its class is the window's whole picture; without one,
        // the window paints its client area, which is the icon.
        if (window.windowClass->icon == 0) return;
        Region clip = VisibleRegion(window, false);
        if (window.framePaintLimit) clip.Intersect(*window.framePaintLimit);
        IconDescription icon;
        icon.icon = windows.WindowRectOnScreen(window);
        icon.picture = window.windowClass->icon;
        icon.clip = clip.native();
        Painter().PaintIcon(icon);
        return;
    }
    // All that shows of the frame, kept from one paint to the next while the
    // window tree stands, or the part of it that a paint was asked for.
    const Region& shown = VisibleFrameRegion(window);
    Region limited;
    if (window.framePaintLimit) pixman_region32_intersect(limited.native(), shown.native(), window.framePaintLimit->native());
    const Region& clip = window.framePaintLimit ? limited : shown;
    FrameDescription frame;
    frame.window = windows.WindowRectOnScreen(window);
    frame.style = windows.StyleOf(window);
    frame.active = Activation().active == window.handle;
    frame.maximized = window.IsMaximized();
    const std::optional<OpenMenus>& open = Menus().open;
    frame.systemBoxPressed = open && open->owner == window.handle && open->systemMenu;
    frame.title = window.title;
    if (frame.style.hasMenuBar &&
        clip.Meets(FramePainter::BandWithLineBelow(ComputeFrameLayout(frame.window, frame.style).menuBar)))
        frame.menuItems = DescribeMenuBar(window);
    frame.clip = clip.native();
    Painter().PaintFrame(frame);
}

}  // namespace win16
