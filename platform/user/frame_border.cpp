#include "user/frame_border.h"

#include <algorithm>
#include <cassert>

namespace win16 {
namespace {

// The last pixel of each corner's sizing area, from the window's edge.
constexpr int kCornerSpan = 18 - 1;

}  // namespace

FrameBorder::FrameBorder(const Box& window, int frameX, int frameY, bool sizable, std::uint32_t band,
                         std::uint32_t black)
    : window_(window), frameX_(frameX), frameY_(frameY), band_(band), black_(black) {
    if (window.Empty() || frameX <= 0) return;
    if (frameX == 1) {
        AddOutline(window);
        return;
    }
    const int width = window.right - window.left, height = window.bottom - window.top;
    if (width >= 2 * frameX && height >= 2 * frameY)
        AddBandsWithSideRuns();
    else
        AddBandsBoxByBox();
    if (sizable) AddNotches();
}

void FrameBorder::Add(const Box& box, std::uint32_t pixel) {
    if (!box.Empty()) Push(PaintedBox{box, pixel, nullptr});
}

void FrameBorder::Push(const PaintedBox& box) {
    assert(count_ < boxes_.size());
    boxes_[count_++] = box;
}

// A one-pixel line along the inside of `box`.
void FrameBorder::AddOutline(const Box& box) {
    const auto [l, t, r, b] = box;
    Add({l, t, r, t + 1}, black_);
    Add({l, b - 1, r, b}, black_);
    Add({l, t + 1, l + 1, b - 1}, black_);
    Add({r - 1, t + 1, r, b - 1}, black_);
}

// The band and both black lines, each side row one run: the window is at
// least two frames wide and high, so the side rows and the inner line exist.
void FrameBorder::AddBandsWithSideRuns() {
    const auto [l, t, r, b] = window_;
    const int fx = frameX_, fy = frameY_;
    std::uint32_t* run = inlineRun_.data();
    if (fx > kInlineRun) {
        longRun_.resize(static_cast<std::size_t>(fx));
        run = longRun_.data();
    }
    std::fill_n(run, fx, band_);
    run[0] = black_;
    run[fx - 1] = black_;
    Add({l, t, r, t + fy}, band_);
    Add({l, b - fy, r, b}, band_);
    Push(PaintedBox{{l, t + fy, l + fx, b - fy}, 0, run});
    Push(PaintedBox{{r - fx, t + fy, r, b - fy}, 0, run});
    // The inner line's top and bottom; its sides are in the side runs.
    Add({l + fx - 1, t + fy - 1, r - fx + 1, t + fy}, black_);
    Add({l + fx - 1, b - fy, r - fx + 1, b - fy + 1}, black_);
    // The outline; on the side rows its columns are in the side runs too.
    Add({l, t, r, t + 1}, black_);
    Add({l, b - 1, r, b}, black_);
    for (const int x : {l, r - 1}) {
        Add({x, t + 1, x + 1, t + fy}, black_);
        Add({x, b - fy, x + 1, b - 1}, black_);
    }
}

// The same for windows too small for side rows: the four bands, then the
// inner line and the outline painted over them.
void FrameBorder::AddBandsBoxByBox() {
    const auto [l, t, r, b] = window_;
    const int fx = frameX_, fy = frameY_;
    Add({l, t, r, t + fy}, band_);
    Add({l, b - fy, r, b}, band_);
    Add({l, t, l + fx, b}, band_);
    Add({r - fx, t, r, b}, band_);
    const Box inner{l + fx - 1, t + fy - 1, r - fx + 1, b - fy + 1};
    if (!inner.Empty()) AddOutline(inner);
    AddOutline(window_);
}

// Black notches across the band where each corner's sizing area ends.
void FrameBorder::AddNotches() {
    const auto [l, t, r, b] = window_;
    const int fx = frameX_, fy = frameY_, c = kCornerSpan;
    for (const int x : {l + c, r - c - 1}) {
        Add({x, t, x + 1, t + fy}, black_);
        Add({x, b - fy, x + 1, b}, black_);
    }
    for (const int y : {t + c, b - c - 1}) {
        Add({l, y, l + fx, y + 1}, black_);
        Add({r - fx, y, r, y + 1}, black_);
    }
}

}  // namespace win16
