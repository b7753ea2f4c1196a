// Region objects and the clip functions of a DC. A program's clip is kept in
// device coordinates (the DC's own pixels, before its origin on the screen),
// as Windows keeps it; the logical coordinates of IntersectClipRect and
// friends go through the DC's window and viewport origins first.
#include "gdi/dc_access.h"
#include "gdi/operations.h"

namespace win16::gdi {
namespace {

// Tests for emptiness first, so that a rectangle count other than 1 can only mean several
// rectangles.
INT Complexity(const Region& region) {
    if (region.Empty()) return NULLREGION;
    return region.RectangleCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// The DC's clip as drawing sees it, in device coordinates.
Region DeviceClip(const DcView& view) {
    Region clip = view.dc.DeviceLimit(view.surface.Bounds());
    // Without a program clip the device limit alone applies; a clip can narrow that limit but
    // never widen it.
    if (view.dc.attributes().programClip) clip.Intersect(*view.dc.attributes().programClip);
    return clip;
}

// How far device coordinates lie from logical ones, in full ints: the
// origins' difference may span the whole 16-bit range twice over.
struct LogicalOffset {
    int dx, dy;
};

LogicalOffset OffsetOf(const DeviceContext& dc) {
    const DcAttributes& a = dc.attributes();
    return {a.viewportOrigin.x - a.windowOrigin.x, a.viewportOrigin.y - a.windowOrigin.y};
}

// A logical rectangle in device pixels. The sums are not wrapped: a
// rectangle that lands beyond the 16-bit range clips nothing in it.
Box LogicalToDevice(const DeviceContext& dc, INT left, INT top, INT right, INT bottom) {
    const LogicalOffset offset = OffsetOf(dc);
    return Ordered(Box{left, top, right, bottom}.Translated(offset.dx, offset.dy));
}

}  // namespace

HRGN CreateRectRgn(Graphics& g, INT left, INT top, INT right, INT bottom) {
    return g.handles().Insert(RegionObject{Region(Ordered(Box{left, top, right, bottom}))}, Counted::Yes);
}

INT CombineRgn(Graphics& g, HRGN destination, HRGN first, HRGN second, INT mode) {
    RegionObject* target = g.handles().Get<RegionObject>(destination);
    RegionObject* a = g.handles().Get<RegionObject>(first);
    // RGN_COPY ignores `second`, which may then be any value; pointing b at a lets the null check
    // below serve every mode.
    RegionObject* b = mode == RGN_COPY ? a : g.handles().Get<RegionObject>(second);
    if (!target || !a || !b) return ERROR;
    // Works on a copy, so the destination may also be one of the sources, and an unknown mode
    // returns ERROR with the target untouched.
    Region result = a->region;
    switch (mode) {
        case RGN_AND: result.Intersect(b->region); break;
        case RGN_OR: result.Unite(b->region); break;
        case RGN_XOR: result.Xor(b->region); break;
        case RGN_DIFF: result.Subtract(b->region); break;
        case RGN_COPY: break;
        default: return ERROR;
    }
    target->region = std::move(result);
    return Complexity(target->region);
}

INT SelectClipRgn(Graphics& g, HDC hdc, HRGN region) {
    auto view = FindDc(g, hdc);
    if (!view) return ERROR;
    // A zero handle removes the program's clip, while a nonzero handle that names no region fails
    // and leaves the clip as it was.
    if (!region) {
        view->dc.SetProgramClip(std::nullopt);
    } else {
        RegionObject* object = g.handles().Get<RegionObject>(region);
        if (!object) return ERROR;
        view->dc.SetProgramClip(object->region);
    }
    // Describes the clip that drawing will meet, limited by the device, which may be simpler than
    // the region just selected.
    return Complexity(DeviceClip(*view));
}

INT IntersectClipRect(Graphics& g, HDC hdc, INT left, INT top, INT right, INT bottom) {
    auto view = FindDc(g, hdc);
    if (!view) return ERROR;
    Region clip = DeviceClip(*view);
    clip.Intersect(LogicalToDevice(view->dc, left, top, right, bottom));
    // The stored clip already includes the device limit, so its own complexity is the result and
    // DeviceClip need not run again.
    view->dc.SetProgramClip(clip);
    return Complexity(clip);
}

INT ExcludeClipRect(Graphics& g, HDC hdc, INT left, INT top, INT right, INT bottom) {
    auto view = FindDc(g, hdc);
    if (!view) return ERROR;
    Region clip = DeviceClip(*view);
    // Cutting {40, 40, 60, 60} out of a clip of {0, 0, 100, 100} leaves four banded rectangles:
    // one above, two beside and one below, hence COMPLEXREGION.
    clip.Subtract(Region(LogicalToDevice(view->dc, left, top, right, bottom)));
    view->dc.SetProgramClip(clip);
    return Complexity(clip);
}

INT GetClipBox(Graphics& g, HDC hdc, LPRECT box) {
    auto view = FindDc(g, hdc);
    if (!view || !box) return ERROR;
    const Region clip = DeviceClip(*view);
    const Box extents = clip.Empty() ? Box{} : clip.Extents();
    // The program gets its logical box as the 16-bit differences that
    // Windows works out, wrapping at the range's ends.
    const LogicalOffset offset = OffsetOf(view->dc);
    *box = extents.Translated(-offset.dx, -offset.dy).WrappedRect();
    return Complexity(clip);
}

COLORREF SetBkColor(Graphics& g, HDC hdc, COLORREF color) {
    auto view = FindDc(g, hdc);
    // Only the 24 colour bits are kept; the top byte of a COLORREF is dropped, so GetBkColor may
    // return less than was passed in.
    return view ? std::exchange(view->dc.attributes().backgroundColor, color & 0xFFFFFF) : kInvalidColor;
}

COLORREF GetBkColor(Graphics& g, HDC hdc) {
    auto view = FindDc(g, hdc);
    return view ? view->dc.attributes().backgroundColor : kInvalidColor;
}

INT SetBkMode(Graphics& g, HDC hdc, INT mode) {
    auto view = FindDc(g, hdc);
    // Neither valid mode is 0, so a result of 0 can only mean failure and the old mode stays in
    // force.
    if (!view || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    return static_cast<INT>(std::exchange(view->dc.attributes().backgroundMode, mode));
}

INT GetBkMode(Graphics& g, HDC hdc) {
    auto view = FindDc(g, hdc);
    return view ? static_cast<INT>(view->dc.attributes().backgroundMode) : 0;
}

COLORREF SetTextColor(Graphics& g, HDC hdc, COLORREF color) {
    auto view = FindDc(g, hdc);
    return view ? std::exchange(view->dc.attributes().textColor, color & 0xFFFFFF) : kInvalidColor;
}

COLORREF GetTextColor(Graphics& g, HDC hdc) {
    auto view = FindDc(g, hdc);
    return view ? view->dc.attributes().textColor : kInvalidColor;
}

INT SetROP2(Graphics& g, HDC hdc, INT mode) {
    auto view = FindDc(g, hdc);
    // PenStroke passes the stored mode to TernaryFromBinary, which uses mode - 1 as a 4-bit table,
    // so only R2_BLACK to R2_WHITE (1 to 16) may get through.
    if (!view || mode < R2_BLACK || mode > R2_WHITE) return 0;
    return static_cast<INT>(std::exchange(view->dc.attributes().drawMode, mode));
}

INT SetStretchBltMode(Graphics& g, HDC hdc, INT mode) {
    auto view = FindDc(g, hdc);
    if (!view || mode < BLACKONWHITE || mode > COLORONCOLOR) return 0;
    return static_cast<INT>(std::exchange(view->dc.attributes().stretchMode, mode));
}

DWORD SetWindowOrg(Graphics& g, HDC hdc, INT x, INT y) {
    auto view = FindDc(g, hdc);
    if (!view) return 0;
    // The program clip is kept in device coordinates and stays put; only later conversions use the
    // new origin.
    const POINT old = std::exchange(view->dc.attributes().windowOrigin, POINT{x, y});
    // x goes in the low word and y in the high one: an old origin of (3, 5) returns 0x00050003. An
    // old origin of (0, 0) returns 0, the same as a bad DC.
    return static_cast<DWORD>(MAKELONG(old.x, old.y));
}

DWORD SetViewportOrg(Graphics& g, HDC hdc, INT x, INT y) {
    auto view = FindDc(g, hdc);
    if (!view) return 0;
    const POINT old = std::exchange(view->dc.attributes().viewportOrigin, POINT{x, y});
    return static_cast<DWORD>(MAKELONG(old.x, old.y));
}

}  // namespace win16::gdi
