// Painting of what USER draws outside client areas, in the Windows 3.1 look:
// window frames (borders, sizing frames, dialog frames), captions with their
// system-menu box and minimise and maximise boxes, menu bars, minimised
// windows (icon and title) and the desktop background. These routines only
// paint: USER describes what to draw and where, in screen coordinates, and
// which part of the screen may be touched.
#pragma once

#include <string>
#include <vector>

#include "gdi/region.h"
#include "user/frame_geometry.h"
#include "win16/user.h"

typedef struct pixman_region32 pixman_region32_t;

namespace win16 {

class FrameBorder;
class Graphics;
namespace gdi {
struct DcView;
}

struct MenuBarItem {
    std::string text;  // with '&' before the underlined letter
    RECT rect{};       // screen coordinates
    bool highlighted = false;
    bool grayed = false;
};

struct FrameDescription {
    RECT window{};  // the window rectangle, screen coordinates
    FrameStyle style;
    bool active = false;
    bool maximized = false;
    // The system menu is open, or chosen on the menu bar: its box is drawn
    // pressed, inverted.
    bool systemBoxPressed = false;
    std::string title;
    std::vector<MenuBarItem> menuItems;
    // The part of the screen that may be painted (screen coordinates);
    // null for the whole window.
    const pixman_region32_t* clip = nullptr;
};

struct IconDescription {
    RECT icon{};         // where the 32 x 32 icon stands, screen coordinates
    HICON picture = 0;   // 0: the window paints its icon itself
    std::string title;
    bool active = false;  // the title is drawn in the caption colours
    const pixman_region32_t* clip = nullptr;
};

class FramePainter {
public:
    explicit FramePainter(Graphics& graphics) : graphics_(graphics) {}

    // The frame, caption and menu bar of a window that is not minimised.
    void PaintFrame(const FrameDescription& frame);
    // A minimised window: its icon (unless it paints its own) and its title
    // centred under it.
    void PaintIcon(const IconDescription& icon);
    // Where an icon's title is drawn (screen coordinates), for invalidating
    // and hit testing it.
    RECT IconTitleRect(const RECT& icon, const std::string& title);
    // The desktop background inside `clip` (screen coordinates).
    void PaintDesktop(const pixman_region32_t& clip);

    // The Windows 3.1 default desktop colour, COLOR_BACKGROUND.
    static COLORREF DesktopColor();
    // A caption or menu bar with the black line drawn under it (screen
    // coordinates): what painting it touches.
    static Box BandWithLineBelow(const RECT& band);
    // What of a frame is drawn in other colours when the window becomes
    // active or inactive (window coordinates: (0, 0) is its top-left
    // corner): the caption bar, and the band of a sizing or dialog frame
    // when its active and inactive colours differ.
    static Region ActivationColoured(const RECT& window, const FrameStyle& style);

private:
    // What a frame is painted in, in window coordinates: (0, 0) is the
    // window's top-left corner.
    struct WindowBoxes {
        Box window, caption, sysMenuBox, minimizeBox, maximizeBox, menuBar;
    };
    static WindowBoxes InWindow(const FrameLayout& layout, const RECT& window);

    class FrameBoxes;

    static FrameBorder BorderOf(const gdi::DcView& view, const FrameLayout& layout, const Box& outer,
                                const FrameDescription& frame);
    std::size_t AddCaption(FrameBoxes& painted, const WindowBoxes& boxes, const FrameDescription& frame);
    void PaintTitle(HDC hdc, const WindowBoxes& boxes, const FrameDescription& frame);
    void PaintMenuItems(HDC hdc, const FrameDescription& frame);
    void InvertBox(HDC hdc, const Box& box);

    Graphics& graphics_;
};

}  // namespace win16
