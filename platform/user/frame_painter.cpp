#include "user/frame_painter.h"

#include <array>
#include <cassert>
#include <span>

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

}  // namespace

// The boxes of one frame in surface pixels, for one walk over the clip.
class FramePainter::FrameBoxes {
public:
    explicit FrameBoxes(const gdi::DcView& view) : view_(view) {}

    // Boxes in surface pixels already.
    void Add(std::span<const PaintedBox> boxes) {
        for (const PaintedBox& box : boxes) Push(box);
    }
    // `box` in window coordinates, in `color`.
    void Fill(const Box& box, COLORREF color) {
        if (!box.Empty()) Push(PaintedBox{Surfaced(box), view_.Pixel(color)});
    }
    // `picture` with its top-left corner at the box's, as far as both reach.
    void Picture(const Box& box, const Surface* picture) {
        if (!picture) return;
        const Box target = Surfaced(box);
        const Box copied = target & Box{target.left, target.top, target.left + picture->Width(),
                                        target.top + picture->Height()};
        if (!copied.Empty()) Push(PaintedBox{copied, 0, picture->Row(0), picture->Stride()});
    }
    std::span<const PaintedBox> Boxes() const { return {boxes_.data(), count_}; }

private:
    Box Surfaced(const Box& box) const { return view_.ToSurface(box.left, box.top, box.right, box.bottom); }
    void Push(const PaintedBox& box) {
        assert(count_ < boxes_.size());
        boxes_[count_++] = box;
    }

    const gdi::DcView& view_;
    // A sizing frame's border, a caption with three boxes and a menu bar.
    std::array<PaintedBox, 32> boxes_{};
    std::size_t count_ = 0;
};

namespace {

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
    auto view = gdi::FindDc(graphics_, dc.get());
    if (!view) return;
    const WindowBoxes boxes = InWindow(screenLayout, frame.window);
    // The border, the caption's bar and boxes and the menu bar are painted
    // in one walk over the clip, in the order of painting them one by one;
    // the texts go over them after, each within its own rectangle.
    const FrameBorder border = BorderOf(*view, screenLayout, boxes.window, frame);
    FrameBoxes painted(*view);
    painted.Add(border.Boxes());
    std::size_t beforeInvert = 0;
    if (captionShows) beforeInvert = AddCaption(painted, boxes, frame);
    if (menuBarShows) {
        painted.Fill(boxes.menuBar, gdi::GetSysColor(COLOR_MENU));
        painted.Fill(LineBelow(boxes.menuBar), gdi::GetSysColor(COLOR_WINDOWFRAME));
    }
    const std::span<const PaintedBox> all = painted.Boxes();
    if (captionShows && frame.systemBoxPressed && !boxes.sysMenuBox.Empty()) {
        view->MakeCanvas().PaintBoxes(all.first(beforeInvert));
        InvertBox(dc.get(), boxes.sysMenuBox);
        view->MakeCanvas().PaintBoxes(all.subspan(beforeInvert));
    } else {
        view->MakeCanvas().PaintBoxes(all);
    }
    if (captionShows) PaintTitle(dc.get(), boxes, frame);
    if (menuBarShows) PaintMenuItems(dc.get(), frame);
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
FrameBorder FramePainter::BorderOf(const gdi::DcView& view, const FrameLayout& layout, const Box& outer,
                                   const FrameDescription& frame) {
    const bool dialog = HasDialogFrame(frame.style);
    const int band = !dialog ? (frame.active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER)
                             : (frame.active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    return FrameBorder(view.ToSurface(outer.left, outer.top, outer.right, outer.bottom), layout.frameX,
                       layout.frameY, layout.sizable, view.Pixel(gdi::GetSysColor(band)),
                       view.Pixel(gdi::GetSysColor(COLOR_WINDOWFRAME)));
}

// The caption bar in the active or inactive colour with a black line under
// it and the boxes at its ends; how many boxes there are up to the system
// box, which is inverted over its picture while the system menu is open.
std::size_t FramePainter::AddCaption(FrameBoxes& painted, const WindowBoxes& boxes, const FrameDescription& frame) {
    painted.Fill(boxes.caption, gdi::GetSysColor(frame.active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    painted.Fill(LineBelow(boxes.caption), gdi::GetSysColor(COLOR_WINDOWFRAME));
    if (!boxes.sysMenuBox.Empty()) painted.Picture(boxes.sysMenuBox, graphics_.SystemPicture(OBM_CLOSE));
    const std::size_t beforeInvert = painted.Boxes().size();
    if (!boxes.minimizeBox.Empty()) painted.Picture(boxes.minimizeBox, graphics_.SystemPicture(OBM_REDUCE));
    if (!boxes.maximizeBox.Empty())
        painted.Picture(boxes.maximizeBox, graphics_.SystemPicture(frame.maximized ? OBM_RESTORE : OBM_ZOOM));
    return beforeInvert;
}

// The title, centred in the caption between its boxes.
void FramePainter::PaintTitle(HDC hdc, const WindowBoxes& boxes, const FrameDescription& frame) {
    Graphics& g = graphics_;
    Box text = boxes.caption;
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

// The menu bar's items, each one's text centred in its rectangle (inverted
// when highlighted, grey when disabled), over the menu-coloured bar.
void FramePainter::PaintMenuItems(HDC hdc, const FrameDescription& frame) {
    Graphics& g = graphics_;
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
