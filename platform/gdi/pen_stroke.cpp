/*
 * Turns a DC's pen into pixels on a canvas. The constructor reads the pen and the DC's attributes
 * once, so later changes to the DC do not reach an existing stroke. Line picks the pixels and
 * passes them to Point, which plots a single pixel under the dash pattern or fills a square
 * through Band for other widths. The dash position is shared state: Line restarts it, and DashOn
 * moves it on by one for a styled pen.
 */
#include "gdi/pen_stroke.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace win16::gdi {
namespace {

// Run lengths of the styled pens, alternating drawn and skipped pixels.
const std::vector<int>& DashRuns(int style) {
    static const std::vector<int> kDash{18, 6}, kDot{3, 3}, kDashDot{9, 6, 3, 6}, kDashDotDot{9, 3, 3, 3, 3, 3};
    static const std::vector<int> kSolid{1};
    switch (style) {
        case PS_DASH: return kDash;
        case PS_DOT: return kDot;
        case PS_DASHDOT: return kDashDot;
        case PS_DASHDOTDOT: return kDashDotDot;
        default: return kSolid;
    }
}

}  // namespace

PenStroke::PenStroke(Graphics& g, const DcView& view, Canvas& canvas) : canvas_(canvas) {
    const Pen* pen = g.handles().Get<Pen>(view.dc.attributes().pen);
    // Leaving here keeps dashRuns_ null, and Point would follow it through DashOn, so callers must
    // check Drawn() before drawing.
    if (!pen || pen->style == PS_NULL) return;
    drawn_ = true;
    style_ = pen->style;
    width_ = pen->width;
    // Styled pens are drawn one pixel wide, as on the original system.
    if (style_ >= PS_DASH && style_ <= PS_DASHDOTDOT) width_ = 1;
    pixel_ = view.monochrome ? MonochromePixel(pen->pixel) : pen->pixel;
    gapPixel_ = view.Pixel(view.dc.attributes().backgroundColor);
    opaqueGaps_ = view.dc.attributes().backgroundMode == OPAQUE;
    // Mode 13, for example, gives binary 12 (1100), whose set entries are those with P = 1, and so
    // the ternary table 0xF0, kTablePattern.
    table_ = TernaryFromBinary(view.dc.attributes().drawMode);
    dashRuns_ = &DashRuns(style_);
    dashPeriod_ = 0;
    for (int run : *dashRuns_) dashPeriod_ += run;
    const Box extents = canvas.clip().Extents(), surface = canvas.surface().Bounds();
    reach_ = Box{std::max(extents.left, surface.left), std::max(extents.top, surface.top),
                 std::min(extents.right, surface.right), std::min(extents.bottom, surface.bottom)};
}

bool PenStroke::DashOn() {
    const std::vector<int>& runs = *dashRuns_;
    if (runs.size() == 1) return true;
    // With runs {18, 6} the period is 24: position 20 is past the first run, leaves 2, and falls
    // in run 1. Odd runs are gaps, so the answer is false.
    int at = dashPosition_++ % dashPeriod_;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (at < runs[i]) return i % 2 == 0;
        at -= runs[i];
    }
    return true;
}

void PenStroke::Point(int x, int y) {
    if (width_ == 1) {
        if (DashOn())
            canvas_.Plot(x, y, pixel_, table_);
        else if (opaqueGaps_)
            canvas_.Plot(x, y, gapPixel_, table_);
        return;
    }
    // An even width has no middle pixel, so the extra one goes right and down: width 4 at x = 10
    // covers 9 to 12.
    const int before = (width_ - 1) / 2;
    Band({x - before, y - before, x - before + width_, y - before + width_});
}

void PenStroke::Band(const Box& box) { canvas_.FillBox(box, Pattern::Solid(pixel_), table_); }

namespace {

// The steps i in [0, count) of a walk from `start` by `step` (1 or -1)
// that land inside [low, high).
std::pair<int, int> StepsWithin(int start, int step, int count, int low, int high) {
    // Walking down from 10 with [low, high) = [3, 8) gives first = 3 and last = 8, which are
    // pixels 7 down to 3.
    int first = step > 0 ? low - start : start - high + 1;
    int last = step > 0 ? high - start : start - low + 1;
    first = std::max(first, 0);
    last = std::min(last, count);
    // A walk that misses the range gets an empty span, not one with last below first.
    return {first, std::max(first, last)};
}

}  // namespace

void PenStroke::AxisSteps(int x0, int y0, int sx, int sy, int first, int last) {
    // One step is one dash position, so starting at `first` keeps the dashes in place however the
    // clip cuts the line.
    dashPosition_ = first;
    for (int i = first; i < last; ++i) Point(x0 + i * sx, y0 + i * sy);
}

void PenStroke::Line(int x0, int y0, int x1, int y1) {
    const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    dashPosition_ = 0;
    // A thin line along an axis is walked only where the clip can take it:
    // a repaint of a few strips draws long grid lines through a clip that
    // meets a handful of their pixels.
    if (width_ == 1 && dy == 0) {
        if (y0 < reach_.top || y0 >= reach_.bottom) return;
        const auto [first, last] = StepsWithin(x0, sx, dx, reach_.left, reach_.right);
        AxisSteps(x0, y0, sx, 0, first, last);
        return;
    }
    if (width_ == 1 && dx == 0) {
        if (x0 < reach_.left || x0 >= reach_.right) return;
        const auto [first, last] = StepsWithin(y0, sy, dy, reach_.top, reach_.bottom);
        AxisSteps(x0, y0, 0, sy, first, last);
        return;
    }
    if (dx >= dy) {
        // From (0, 0) to (5, 2) the error starts at -1 and the points are (0,0), (1,0), (2,1),
        // (3,1), (4,2); the loop stops before (5,2).
        int error = 2 * dy - dx;
        for (int i = 0, x = x0, y = y0; i < dx; ++i, x += sx) {
            Point(x, y);
            if (error > 0) {
                y += sy;
                error -= 2 * dx;
            }
            error += 2 * dy;
        }
    } else {
        int error = 2 * dx - dy;
        for (int i = 0, x = x0, y = y0; i < dy; ++i, y += sy) {
            Point(x, y);
            if (error > 0) {
                x += sx;
                error -= 2 * dy;
            }
            error += 2 * dx;
        }
    }
}

}  // namespace win16::gdi
