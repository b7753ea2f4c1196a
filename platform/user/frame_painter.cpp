#include "user/frame_painter.h"

#include "gdi/dc_access.h"
#include "gdi/graphics.h"
#include "gdi/operations.h"
#include "gdi/region.h"
#include "gdi/system_bitmaps.h"
#include "user/frame_border.h"

namespace win16 {
namespace {

constexpr int kIconTitleGap = 2;      // pixels between the icon and its title
constexpr int kIconTitlePadding = 2;  // on each side of the title's text

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// The screen region a painter may touch: the caller's clip within `area`.
Region Limit(const pixman_region32_t* clip, const RECT& area) {
    const Box box = Box::FromRect(area);
    if (!clip) return Region(box);
    Region limit(*clip);
    // A window's visible region lies within the window already.
    if (!box.Contains(limit.Extents())) limit.Intersect(box);
    return limit;
}

// A screen DC for the duration of one painting routine, with its logical
// (0, 0) at `origin`.
class ScopedScreenDc {
public:
    ScopedScreenDc(Graphics& g, POINT origin, Region clip)
        : g_(g), hdc_(g.CreateScreenDC(origin.x, origin.y, std::move(clip))) {}
    ~ScopedScreenDc() { g_.DeleteScreenDC(hdc_); }
    ScopedScreenDc(const ScopedScreenDc&) = delete;
    ScopedScreenDc& operator=(const ScopedScreenDc&) = delete;
    HDC get() const { return hdc_; }

private:
    Graphics& g_;
    HDC hdc_;
};

void Fill(Graphics& g, HDC hdc, const Box& box, COLORREF color) {
    if (box.Empty()) return;
    gdi::FillSolid(g, hdc, box.ToRect(), color);
}

// A band and the one-pixel line under it.
Box LineBelow(const Box& band) { return Box{band.left, band.bottom, band.right, band.bottom + 1}; }

bool HasDialogFrame(const FrameStyle& s) {
    return !(s.style & WS_THICKFRAME) &&
           ((s.exStyle & WS_EX_DLGMODALFRAME) || (s.style & WS_CAPTION) == WS_DLGFRAME);
}

}  // namespace

COLORREF FramePainter::DesktopColor() { return gdi::GetSysColor(COLOR_BACKGROUND); }

void FramePainter::PaintFrame(const FrameDescription& frame) {
    if (frame.style.minimized || IsEmpty(frame.window)) return;
    Region clip = Limit(frame.clip, frame.window);
    if (clip.Empty()) return;
    const FrameLayout screenLayout = ComputeFrameLayout(frame.window, frame.style);
    // Most repaints of a frame touch a strip of it: what lies outside the
    // clip is not drawn at all, not even measured.
    const bool captionShows = screenLayout.hasCaption && clip.Meets(BandWithLineBelow(screenLayout.caption));
    const bool menuBarShows = !IsEmpty(screenLayout.menuBar) && clip.Meets(BandWithLineBelow(screenLayout.menuBar));
    // Everything is drawn in window coordinates: (0, 0) is the window's
    // top-left corner. The DC takes the clip over.
    ScopedScreenDc dc(graphics_, {frame.window.left, frame.window.top}, std::move(clip));
    const WindowBoxes boxes = InWindow(screenLayout, frame.window);
    PaintBorder(dc.get(), screenLayout, boxes.window, frame);
    if (captionShows) PaintCaption(dc.get(), boxes, frame);
    if (menuBarShows) PaintMenuBar(dc.get(), boxes.menuBar, frame);
}

FramePainter::WindowBoxes FramePainter::InWindow(const FrameLayout& layout, const RECT& window) {
    const int dx = -window.left, dy = -window.top;
    const auto moved = [&](const RECT& r) { return Box::FromRect(r).Translated(dx, dy); };
    return {moved(layout.window),      moved(layout.caption),     moved(layout.sysMenuBox),
            moved(layout.minimizeBox), moved(layout.maximizeBox), moved(layout.menuBar)};
}

Box FramePainter::BandWithLineBelow(const RECT& band) {
    return Box{band.left, band.top, band.right, band.bottom + 1};
}

Region FramePainter::ActivationColoured(const RECT& window, const FrameStyle& style) {
    // The window's own size, as the 16-bit differences of its edges.
    const Box onScreen = Box::FromRect(window);
    const RECT outer = Box{0, 0, onScreen.WrappedWidth(), onScreen.WrappedHeight()}.ToRect();
    const FrameLayout layout = ComputeFrameLayout(outer, style);
    Region coloured;
    if (layout.hasCaption) coloured.Unite(Region(Box::FromRect(layout.caption)));
    // A one-pixel border is black either way.
    if (layout.frameX <= 1 && layout.frameY <= 1) return coloured;
    const bool dialog = HasDialogFrame(style);
    const int active = dialog ? COLOR_ACTIVECAPTION : COLOR_ACTIVEBORDER;
    const int inactive = dialog ? COLOR_INACTIVECAPTION : COLOR_INACTIVEBORDER;
    if (gdi::GetSysColor(active) == gdi::GetSysColor(inactive)) return coloured;
    Region band(Box::FromRect(outer));
    band.Subtract(Region(Box::FromRect(outer).Inflated(-layout.frameX, -layout.frameY)));
    coloured.Unite(band);
    return coloured;
}

// One-pixel borders are black. Sizing frames are a band of the border colour
// between two black lines, with notches across the band where the corner
// sizing areas end; dialog frames are a band of the caption colour.
void FramePainter::PaintBorder(HDC hdc, const FrameLayout& layout, const Box& outer, const FrameDescription& frame) {
    auto view = gdi::FindDc(graphics_, hdc);
    if (layout.frameX <= 0 || !view) return;
    const bool dialog = HasDialogFrame(frame.style);
    const int band = !dialog ? (frame.active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER)
                             : (frame.active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    const FrameBorder border(view->ToSurface(outer.left, outer.top, outer.right, outer.bottom), layout.frameX,
                             layout.frameY, layout.sizable, view->Pixel(gdi::GetSysColor(band)),
                             view->Pixel(gdi::GetSysColor(COLOR_WINDOWFRAME)));
    Canvas canvas = view->MakeCanvas();
    canvas.PaintBoxes(border.Boxes());
}

// The caption bar in the active or inactive colour with a black line under
// it, the boxes at its ends, and the title centred between them.
void FramePainter::PaintCaption(HDC hdc, const WindowBoxes& boxes, const FrameDescription& frame) {
    Graphics& g = graphics_;
    const Box& caption = boxes.caption;
    Fill(g, hdc, caption, gdi::GetSysColor(frame.active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    Fill(g, hdc, LineBelow(caption), gdi::GetSysColor(COLOR_WINDOWFRAME));
    if (!boxes.sysMenuBox.Empty()) {
        PaintSystemPicture(hdc, OBM_CLOSE, boxes.sysMenuBox);
        if (frame.systemBoxPressed) InvertBox(hdc, boxes.sysMenuBox);
    }
    if (!boxes.minimizeBox.Empty()) PaintSystemPicture(hdc, OBM_REDUCE, boxes.minimizeBox);
    if (!boxes.maximizeBox.Empty())
        PaintSystemPicture(hdc, frame.maximized ? OBM_RESTORE : OBM_ZOOM, boxes.maximizeBox);
    Box text = caption;
    if (!boxes.sysMenuBox.Empty()) text.left = boxes.sysMenuBox.right;
    if (!boxes.minimizeBox.Empty())
        text.right = boxes.minimizeBox.left;
    else if (!boxes.maximizeBox.Empty())
        text.right = boxes.maximizeBox.left;
    // Boxes that overlap in a very narrow window leave no room at all.
    if (text.Empty() || frame.title.empty()) return;
    const HGDIOBJ oldFont = gdi::SelectObject(g, hdc, gdi::GetStockObject(g, SYSTEM_FONT));
    gdi::SetBkMode(g, hdc, TRANSPARENT);
    gdi::SetTextColor(g, hdc, gdi::GetSysColor(frame.active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    // A title that fits is centred; one that does not starts at the system
    // box and is cut at its right end, so that its beginning stays readable.
    const INT width = static_cast<INT>(LOWORD(
        gdi::GetTextExtent(g, hdc, frame.title.c_str(), static_cast<INT>(frame.title.size()))));
    const UINT align = width <= text.Width() ? DT_CENTER : DT_LEFT;
    RECT textRect = text.ToRect();
    gdi::DrawText(g, hdc, frame.title.c_str(), -1, &textRect, align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    gdi::SelectObject(g, hdc, oldFont);
}

// The menu bar: menu-coloured, each item's text centred in its rectangle
// (inverted when highlighted, grey when disabled), a black line under it.
void FramePainter::PaintMenuBar(HDC hdc, const Box& bar, const FrameDescription& frame) {
    Graphics& g = graphics_;
    Fill(g, hdc, bar, gdi::GetSysColor(COLOR_MENU));
    Fill(g, hdc, LineBelow(bar), gdi::GetSysColor(COLOR_WINDOWFRAME));
    const HGDIOBJ oldFont = gdi::SelectObject(g, hdc, gdi::GetStockObject(g, SYSTEM_FONT));
    gdi::SetBkMode(g, hdc, TRANSPARENT);
    for (const MenuBarItem& item : frame.menuItems) {
        // The item's place in the window, as USER works it out: the 16-bit
        // differences of its edges and the window's corner.
        RECT r = Box::FromRect(item.rect).Translated(-frame.window.left, -frame.window.top).WrappedRect();
        if (item.highlighted) Fill(g, hdc, Box::FromRect(r), gdi::GetSysColor(COLOR_HIGHLIGHT));
        const int color = item.grayed ? COLOR_GRAYTEXT : item.highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
        gdi::SetTextColor(g, hdc, gdi::GetSysColor(color));
        gdi::DrawText(g, hdc, item.text.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    gdi::SelectObject(g, hdc, oldFont);
}

void FramePainter::PaintSystemPicture(HDC hdc, int id, const Box& box) {
    const Surface* picture = graphics_.SystemPicture(id);
    auto view = gdi::FindDc(graphics_, hdc);
    if (!picture || !view) return;
    Canvas canvas = view->MakeCanvas();
    const Box target = view->ToSurface(box.left, box.top, box.right, box.bottom);
    canvas.Blit(target, *picture, 0, 0, SourceMapping{}, Pattern{}, 0xCC);
}

void FramePainter::InvertBox(HDC hdc, const Box& box) {
    const RECT corner = box.ToRect();
    gdi::PatBlt(graphics_, hdc, corner.left, corner.top, box.WrappedWidth(), box.WrappedHeight(), DSTINVERT);
}

RECT FramePainter::IconTitleRect(const RECT& icon, const std::string& title) {
    const Region nothing;
    ScopedScreenDc dc(graphics_, {0, 0}, nothing);
    gdi::SelectObject(graphics_, dc.get(), gdi::GetStockObject(graphics_, ANSI_VAR_FONT));
    const DWORD extent = gdi::GetTextExtent(graphics_, dc.get(), title.c_str(), static_cast<INT>(title.size()));
    const int width = LOWORD(extent) + 2 * kIconTitlePadding, height = HIWORD(extent);
    const int centre = (icon.left + icon.right) / 2;
    const int left = centre - width / 2, top = icon.bottom + kIconTitleGap;
    // Handed to USER for invalidating and hit testing: the 16-bit sums.
    return Box{left, top, left + width, top + height}.WrappedRect();
}

void FramePainter::PaintIcon(const IconDescription& icon) {
    Graphics& g = graphics_;
    const RECT titleRect = IconTitleRect(icon.icon, icon.title);
    if (icon.picture) {
        const Region clip = Limit(icon.clip, icon.icon);
        ScopedScreenDc dc(g, {icon.icon.left, icon.icon.top}, clip);
        gdi::DrawIcon(g, dc.get(), 0, 0, icon.picture);
    }
    if (icon.title.empty()) return;
    const Region clip = Limit(icon.clip, titleRect);
    ScopedScreenDc dc(g, {0, 0}, clip);
    const COLORREF background = icon.active ? gdi::GetSysColor(COLOR_ACTIVECAPTION) : DesktopColor();
    Fill(g, dc.get(), Box::FromRect(titleRect), background);
    gdi::SelectObject(g, dc.get(), gdi::GetStockObject(g, ANSI_VAR_FONT));
    gdi::SetBkMode(g, dc.get(), TRANSPARENT);
    gdi::SetTextColor(g, dc.get(), gdi::GetSysColor(icon.active ? COLOR_CAPTIONTEXT : COLOR_WINDOWTEXT));
    RECT text = titleRect;
    gdi::DrawText(g, dc.get(), icon.title.c_str(), -1, &text, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void FramePainter::PaintDesktop(const pixman_region32_t& clip) {
    ScopedScreenDc dc(graphics_, {0, 0}, Region(clip));
    Fill(graphics_, dc.get(), Box{0, 0, graphics_.Width(), graphics_.Height()}, DesktopColor());
}

}  // namespace win16
