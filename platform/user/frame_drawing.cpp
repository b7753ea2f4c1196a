// Drawing what lies outside client areas: hands each window's frame, icon
// and the desktop to the frame painter, with the region it may touch.
#include "gdi/graphics.h"
#include "user/frame_painter.h"
#include "user/menu.h"
#include "user/painting.h"
#include "user/user_internal.h"

namespace win16 {

static FramePainter Painter() { return FramePainter(System::Current().graphics()); }

static Box ToBox(const RECT& r) { return Box{r.left, r.top, r.right, r.bottom}; }

RECT IconTitleArea(const Window& window) {
    return Painter().IconTitleRect(Windows().WindowRectOnScreen(window), window.title);
}

void PaintFrame(Window& window) {
    WindowManager& windows = Windows();
    if (window.handle == windows.DesktopHandle()) return;
    const Region& visible = VisibleRegion(window, false);
    Region clip;
    if (window.framePaintLimit) pixman_region32_intersect(clip.native(), visible.native(), window.framePaintLimit->native());
    else clip = visible;
    if (window.IsMinimized()) {
        // An icon of its class is the window's whole picture; without one,
        // the window paints its client area, which is the icon.
        if (window.windowClass->icon == 0) return;
        IconDescription icon;
        icon.icon = windows.WindowRectOnScreen(window);
        icon.picture = window.windowClass->icon;
        icon.clip = clip.native();
        Painter().PaintIcon(icon);
        return;
    }
    // What waits to be drawn of a frame mostly lies clear of the client
    // area already.
    const Box client = ToBox(windows.ClientRectOnScreen(window));
    if (clip.Meets(client)) clip.Subtract(Region(client));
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
