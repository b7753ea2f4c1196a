// Lines, rectangles, ellipses, single pixels and pattern fills.
#include <algorithm>
#include <cmath>
#include <vector>

#include "gdi/box.h"
#include "gdi/dc_access.h"
#include "gdi/operations.h"
#include "gdi/pen_stroke.h"
#include "gdi/raster_ops.h"

namespace win16::gdi {
namespace {

// Fills `box` (surface pixels) with the DC's brush under its drawing mode.
void FillWithBrush(Graphics& g, const DcView& view, Canvas& canvas, const Box& box) {
    // An empty pattern means there is nothing to paint with, so the box is left as it is. The DC's
    // two-operand drawing mode is converted to the three-operand table that FillBox takes.
    auto pattern = BrushPattern(g, view, view.dc.attributes().brush);
    if (pattern) canvas.FillBox(box, *pattern, TernaryFromBinary(view.dc.attributes().drawMode));
}

// The outline of [box) one pixel inside its edge, drawn so that no pixel is
// drawn twice (which matters for inverting modes).
void OneDotOutline(PenStroke& pen, const Box& box) {
    // The top and bottom bands own the corners and the side bands start one row in. A box one row
    // high or one column wide skips the second parallel band, which would otherwise cover the
    // first again.
    if (pen.style() == PS_SOLID || pen.style() == PS_INSIDEFRAME) {
        pen.Band({box.left, box.top, box.right, box.top + 1});
        if (box.bottom - 1 > box.top) pen.Band({box.left, box.bottom - 1, box.right, box.bottom});
        pen.Band({box.left, box.top + 1, box.left + 1, box.bottom - 1});
        if (box.right - 1 > box.left) pen.Band({box.right - 1, box.top + 1, box.right, box.bottom - 1});
        return;
    }
    // Styled pens walk around the outline so their dashes follow it.
    for (int x = box.left; x < box.right; ++x) pen.Point(x, box.top);
    // Continues clockwise from the top right corner, each side starting one pixel past the
    // previous one's end. A box 4 wide and 3 high gets 4 + 2 + 3 + 1 = 10 points, its whole
    // outline once.
    for (int y = box.top + 1; y < box.bottom; ++y) pen.Point(box.right - 1, y);
    for (int x = box.right - 2; x >= box.left && box.bottom - 1 > box.top; --x) pen.Point(x, box.bottom - 1);
    for (int y = box.bottom - 2; y > box.top && box.right - 1 > box.left; --y) pen.Point(box.left, y);
}

// Pixels of the ellipse inscribed in [box): for each row, the span
// [first, last) of pixels whose centres lie inside it.
std::vector<std::pair<int, int>> EllipseSpans(const Box& box) {
    // The centre and half axes are doubles because a box with an odd width or height has its
    // centre in the middle of a pixel. The 0.5 terms below move from a pixel's index to its
    // centre.
    const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    const double a = (box.right - box.left) / 2.0, b = (box.bottom - box.top) / 2.0;
    std::vector<std::pair<int, int>> spans;
    for (int y = box.top; y < box.bottom; ++y) {
        const double v = (y + 0.5 - cy) / b;
        // The clamp keeps rounding from passing a negative number to the square root. In a box
        // from 0 to 4 both ways, row 0 has v = -0.75 and half = 1.32, which gives the span [1, 3);
        // row 1 gives [0, 4).
        const double half = a * std::sqrt(std::max(0.0, 1.0 - v * v));
        int first = static_cast<int>(std::ceil(cx - half - 0.5));
        int last = static_cast<int>(std::floor(cx + half - 0.5)) + 1;
        first = std::max(first, box.left);
        last = std::min(last, box.right);
        // Adds one entry per row even when the span is empty, because Ellipse indexes the result
        // by y - box.top.
        spans.emplace_back(first, std::max(first, last));
    }
    return spans;
}

}  // namespace

// Returns the previous position with x in the low word and y in the high word, so (3, 5) comes
// back as 0x00050003. A failed lookup returns 0, which is also what a previous position of (0, 0)
// gives.
DWORD MoveTo(Graphics& g, HDC hdc, INT x, INT y) {
    auto view = FindDc(g, hdc);
    if (!view) return 0;
    const POINT old = std::exchange(view->dc.attributes().position, POINT{x, y});
    return static_cast<DWORD>(MAKELONG(old.x, old.y));
}

BOOL LineTo(Graphics& g, HDC hdc, INT x, INT y) {
    auto view = FindDc(g, hdc);
    if (!view) return FALSE;
    Canvas canvas = view->MakeCanvas();
    PenStroke pen(g, *view, canvas);
    // The position is kept in logical units and mapped only here, so the line starts where the
    // DC's present mapping puts that point.
    const POINT from = view->dc.attributes().position;
    if (pen.Drawn()) pen.Line(view->X(from.x), view->Y(from.y), view->X(x), view->Y(y));
    // The position moves even when the pen draws nothing, so that a chain of LineTo calls
    // continues from the right point.
    view->dc.attributes().position = {x, y};
    return TRUE;
}

BOOL Rectangle(Graphics& g, HDC hdc, INT left, INT top, INT right, INT bottom) {
    auto view = FindDc(g, hdc);
    if (!view) return FALSE;
    Canvas canvas = view->MakeCanvas();
    PenStroke pen(g, *view, canvas);
    // The box is put in order after mapping, because the corners may be given in either order and
    // the code below insets and widens it by its edges.
    const Box box = Ordered(view->ToSurface(left, top, right, bottom));
    if (!pen.Drawn()) {
        // Without a pen the fill covers one pixel less on the right and at
        // the bottom, where the outline would have been.
        FillWithBrush(g, *view, canvas, {box.left, box.top, box.right - 1, box.bottom - 1});
        return TRUE;
    }
    const int w = pen.width();
    if (w == 1) {
        // The fill stops one pixel short on each side so that brush and pen do not touch the same
        // pixel, which would show under an inverting drawing mode.
        FillWithBrush(g, *view, canvas, {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1});
        OneDotOutline(pen, box);
        return TRUE;
    }
    // Wide pens: an inside-frame pen keeps its width within the box, other
    // pens are centred on the one-pixel outline.
    const int outward = pen.style() == PS_INSIDEFRAME ? 0 : (w - 1) / 2;
    // For a box from 10 to 20 and a pen width of 3, outward is 1 and outer runs from 9 to 21. The
    // left band covers columns 9 to 11, centred on column 10, and the fill runs from 12 to 18. An
    // even width puts its extra pixel inside.
    const Box outer{box.left - outward, box.top - outward, box.right + outward, box.bottom + outward};
    FillWithBrush(g, *view, canvas, {outer.left + w, outer.top + w, outer.right - w, outer.bottom - w});
    pen.Band({outer.left, outer.top, outer.right, outer.top + w});
    pen.Band({outer.left, outer.bottom - w, outer.right, outer.bottom});
    pen.Band({outer.left, outer.top + w, outer.left + w, outer.bottom - w});
    pen.Band({outer.right - w, outer.top + w, outer.right, outer.bottom - w});
    return TRUE;
}

BOOL Ellipse(Graphics& g, HDC hdc, INT left, INT top, INT right, INT bottom) {
    auto view = FindDc(g, hdc);
    if (!view) return FALSE;
    Canvas canvas = view->MakeCanvas();
    PenStroke pen(g, *view, canvas);
    const Box box = Ordered(view->ToSurface(left, top, right, bottom));
    // An empty box succeeds without drawing, and leaving here also keeps EllipseSpans from being
    // given zero axes.
    if (box.Empty()) return TRUE;
    const auto spans = EllipseSpans(box);
    auto inside = [&](int x, int y) {
        if (y < box.top || y >= box.bottom) return false;
        const auto& span = spans[y - box.top];
        return x >= span.first && x < span.second;
    };
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = spans[y - box.top].first; x < spans[y - box.top].second; ++x) {
            // A pixel is on the edge when one of its four direct neighbours lies outside. In the 4
            // by 4 case (0, 1) is edge and (1, 1) is interior. Edge pixels go to the pen alone, so
            // without a pen they keep their old contents.
            const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            if (edge && pen.Drawn())
                pen.Point(x, y);
            else if (!edge)
                FillWithBrush(g, *view, canvas, {x, y, x + 1, y + 1});
        }
    }
    return TRUE;
}

COLORREF SetPixel(Graphics& g, HDC hdc, INT x, INT y, COLORREF color) {
    auto view = FindDc(g, hdc);
    if (!view) return kInvalidColor;
    Canvas canvas = view->MakeCanvas();
    const int sx = view->X(x), sy = view->Y(y);
    // A point outside the clip is reported as kInvalidColor instead of being silently skipped.
    if (!canvas.clip().Contains(sx, sy)) return kInvalidColor;
    const std::uint32_t pixel = view->Pixel(color);
    canvas.Plot(sx, sy, pixel, kTablePattern);
    // Converts back from the stored pixel value, so the caller learns the colour the surface was
    // given, which may differ from the one requested.
    return ColorFromPixel(pixel);
}

COLORREF GetPixel(Graphics& g, HDC hdc, INT x, INT y) {
    auto view = FindDc(g, hdc);
    if (!view) return kInvalidColor;
    const int sx = view->X(x), sy = view->Y(y);
    // Reading obeys the clip as well, and the test must precede At because the coordinates come
    // straight from the caller.
    if (!view->dc.EffectiveClip(view->surface.Bounds()).Contains(sx, sy)) return kInvalidColor;
    return ColorFromPixel(view->surface.At(sx, sy));
}

BOOL PatBlt(Graphics& g, HDC hdc, INT left, INT top, INT width, INT height, DWORD rop) {
    auto view = FindDc(g, hdc);
    const std::uint8_t table = TernaryTable(rop);
    // There is no source bitmap here, so an operation that needs one is refused before anything is
    // drawn.
    if (!view || UsesSource(table)) return FALSE;
    Canvas canvas = view->MakeCanvas();
    const Box box = Ordered(view->ToSurface(left, top, left + width, top + height));
    auto pattern = BrushPattern(g, *view, view->dc.attributes().brush);
    // With the null brush only the operations that ignore the pattern draw.
    const bool usesPattern = ((table >> 4) & 0x0F) != (table & 0x0F);
    if (!pattern && usesPattern) return TRUE;
    canvas.FillBox(box, pattern.value_or(Pattern{}), table);
    return TRUE;
}

// Paints with the pattern table directly, so neither the DC's brush nor its drawing mode plays a
// part.
void FillSolid(Graphics& g, HDC hdc, const RECT& rect, COLORREF color) {
    auto view = FindDc(g, hdc);
    if (!view) return;
    Canvas canvas = view->MakeCanvas();
    canvas.FillBox(view->ToSurface(rect.left, rect.top, rect.right, rect.bottom), Pattern::Solid(view->Pixel(color)),
                   kTablePattern);
}

INT FillRect(Graphics& g, HDC hdc, LPCRECT rect, HBRUSH brush) {
    auto view = FindDc(g, hdc);
    if (!view || !rect) return 0;
    // A COLOR_ value + 1 in place of a brush paints that system colour.
    std::optional<Pattern> pattern;
    // The handle lookup comes first in effect: a live brush whose handle happens to fall in this
    // small range wins over the system colour. Otherwise 6 selects colour 5, COLOR_WINDOW.
    if (brush > 0 && brush <= COLOR_BTNHIGHLIGHT + 1 && !g.handles().Get<Brush>(brush))
        pattern = Pattern::Solid(view->Pixel(GetSysColor(static_cast<INT>(brush - 1))));
    else
        pattern = BrushPattern(g, *view, brush);
    // A valid brush without a pattern has nothing to paint and counts as success; an unknown
    // handle is a failure.
    if (!pattern) return g.handles().Get<Brush>(brush) ? 1 : 0;
    Canvas canvas = view->MakeCanvas();
    canvas.FillBox(view->ToSurface(rect->left, rect->top, rect->right, rect->bottom), *pattern, kTablePattern);
    return 1;
}

INT FrameRect(Graphics& g, HDC hdc, LPCRECT rect, HBRUSH brush) {
    if (!rect) return 0;
    const Box r = Box::FromRect(*rect);
    if (r.Empty()) return 1;
    // The top and bottom rows run the whole width, the sides between them;
    // every side lies within the rectangle, so its RECT is exact.
    const Box sides[4] = {{r.left, r.top, r.right, r.top + 1},
                          {r.left, r.bottom - 1, r.right, r.bottom},
                          {r.left, r.top + 1, r.left + 1, r.bottom - 1},
                          {r.right - 1, r.top + 1, r.right, r.bottom - 1}};
    for (const Box& side : sides) {
        const RECT edge = side.ToRect();
        if (!FillRect(g, hdc, &edge, brush)) return 0;
    }
    return 1;
}

void InvertRect(Graphics& g, HDC hdc, LPCRECT rect) {
    auto view = FindDc(g, hdc);
    if (!view || !rect) return;
    Canvas canvas = view->MakeCanvas();
    // The table ignores the pattern, so an empty one will do. Inverting the same area again brings
    // the old contents back.
    canvas.FillBox(view->ToSurface(rect->left, rect->top, rect->right, rect->bottom), Pattern{}, kTableInvert);
}

BOOL DrawIcon(Graphics& g, HDC hdc, INT x, INT y, HICON handle) {
    auto view = FindDc(g, hdc);
    const Icon* icon = g.handles().Get<Icon>(handle);
    if (!view || !icon) return FALSE;
    Canvas canvas = view->MakeCanvas();
    // Only the corner is mapped; the size is taken in surface pixels, so the icon is not scaled.
    const Box box{view->X(x), view->Y(y), view->X(x) + icon->picture.Width(), view->Y(y) + icon->picture.Height()};
    // The screen is first masked (kept where the mask is set, cleared
    // elsewhere), then the picture is combined with exclusive or.
    SourceMapping mask;
    mask.kind = SourceMapping::Kind::FromMonochrome;
    mask.white = kWhitePixel;
    mask.black = kBlackPixel;
    // This must come before the exclusive or. A white mask pixel keeps the screen, and a black
    // picture pixel then leaves it unchanged; a black mask pixel clears it, so the picture's own
    // colour appears.
    canvas.Blit(box, icon->transparent, 0, 0, mask, Pattern{}, TernaryTable(SRCAND));
    canvas.Blit(box, icon->picture, 0, 0, SourceMapping{}, Pattern{}, TernaryTable(SRCINVERT));
    return TRUE;
}

}  // namespace win16::gdi
