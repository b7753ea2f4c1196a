// A rectangle of 32-bit pixels (0x00RRGGBB): the screen, or the picture of a
// bitmap. The screen's surface also records the pixels changed since the
// front end last asked, as a region, so that a window front end can present
// only what changed.
//
// Rows lie one after another, `Stride()` pixels apart. On the screen, a row
// whose length is a multiple of 1 KB (the 1024-pixel screen's rows are 4 KB,
// one page each) would put the same column of every row into the same few
// cache sets, so that drawing down a column (a frame's sides, a glyph, the
// left edge of a client area) evicts what it has just written; such rows are
// followed by one cache line of padding that nothing shows. Pixels() gives
// the picture without the padding, row after row, for the front ends and for
// tests. Bitmaps, whose pixels are also written directly, are never padded.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "gdi/region.h"

namespace win16 {

// Whether rows of a length that would make columns share cache sets are
// padded (the screen's), or lie without gaps (bitmaps).
enum class RowPadding { None, AgainstCacheConflicts };

class Surface {
public:
    Surface(int width, int height, std::uint32_t fill = 0, RowPadding padding = RowPadding::None);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Box Bounds() const { return {0, 0, width_, height_}; }
    // Pixels from the start of one row to the start of the next.
    int Stride() const { return stride_; }

    std::uint32_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * stride_; }
    const std::uint32_t* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * stride_; }
    std::uint32_t At(int x, int y) const { return Row(y)[x]; }
    // The whole picture, Width() pixels a row and no padding. Valid until
    // the next drawing. With padded rows, what was drawn since the last call
    // (as Damage() recorded it) is copied to a picture kept without gaps.
    const std::uint32_t* Pixels() const;

    // From now on, changes are recorded (the screen's surface only).
    void TrackDamage() { tracksDamage_ = true; }
    // Marks [box) as changed. Drawing code calls this for every box it
    // writes; the box is clipped to the surface. Inline, since every
    // drawing operation calls it and most calls find the box recorded.
    void Damage(const Box& box) {
        const Box clipped = box & Bounds();
        if (clipped.Empty()) return;
        if (packedStaleTop_ == packedStaleBottom_) {
            packedStaleTop_ = clipped.top;
            packedStaleBottom_ = clipped.bottom;
        } else {
            packedStaleTop_ = std::min(packedStaleTop_, clipped.top);
            packedStaleBottom_ = std::max(packedStaleBottom_, clipped.bottom);
        }
        if (!tracksDamage_) return;
        // Nothing to gather where the damage already lies, as when the
        // whole screen waits to be presented (or, without a window, always).
        if (damage_.Covers(clipped)) return;
        Gather(clipped);
    }
    // What changed since the last call, as the rectangles of a region; empty
    // when nothing did.
    std::vector<Box> TakeDamage();

private:
    // Keeps `box` (inside the surface) for the damage region.
    void Gather(const Box& box);
    // Merges the boxes gathered so far into the damage region.
    void FoldDamage();

    int width_;
    int height_;
    int stride_;
    std::vector<std::uint32_t> pixels_;
    // The picture without padding, for Pixels(), when rows are padded: kept
    // up to date lazily, rows [packedStaleTop_, packedStaleBottom_) being
    // those drawn on since it was last brought up to date.
    mutable std::vector<std::uint32_t> packed_;
    mutable int packedStaleTop_ = 0;
    mutable int packedStaleBottom_ = 0;
    bool tracksDamage_ = false;
    // Boxes are gathered and merged into the region in bulk, which costs
    // far less than a region union for every drawing operation.
    std::vector<Box> damagedBoxes_;
    Region damage_;
};

}  // namespace win16
