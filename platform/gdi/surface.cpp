/*
 * Keeps a picture's pixels and notes which have changed. Drawing code writes rows and then reports
 * them through Damage, which feeds two separate records: the stale rows that Pixels copies into
 * its gapless picture, and the region that TakeDamage hands out and clears. A write that is not
 * reported can be missing from both.
 */
#include "gdi/surface.h"

#include <algorithm>
#include <cassert>

namespace win16 {
namespace {

// Rows of a multiple of 1 KB get one cache line (16 pixels) of padding.
int StrideFor(int width, RowPadding padding) {
    // A width of 1024 gets a stride of 1040; a width of 1000 stays at 1000.
    return padding == RowPadding::AgainstCacheConflicts && width > 0 && width % 256 == 0 ? width + 16 : width;
}

}  // namespace

Surface::Surface(int width, int height, std::uint32_t fill, RowPadding padding)
    : width_(width),
      height_(height),
      stride_(StrideFor(width, padding)),
      pixels_(static_cast<std::size_t>(stride_) * height, fill) {
    assert(width >= 0 && height >= 0);
    // Filled like pixels_, so the two agree while the stale range is still empty.
    if (stride_ != width_) packed_.assign(static_cast<std::size_t>(width) * height, fill);
}

const std::uint32_t* Surface::Pixels() const {
    if (stride_ == width_) return pixels_.data();
    for (int y = packedStaleTop_; y < packedStaleBottom_; ++y)
        std::copy_n(Row(y), width_, packed_.data() + static_cast<std::size_t>(y) * width_);
    packedStaleTop_ = packedStaleBottom_ = 0;
    return packed_.data();
}

void Surface::Damage(const Box& box) {
    const Box clipped{std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, width_),
                      std::min(box.bottom, height_)};
    if (clipped.Empty()) return;
    // Equal ends mean no stale rows. Otherwise one span covers old and new, including untouched
    // rows between them.
    if (packedStaleTop_ == packedStaleBottom_) {
        packedStaleTop_ = clipped.top;
        packedStaleBottom_ = clipped.bottom;
    } else {
        packedStaleTop_ = std::min(packedStaleTop_, clipped.top);
        packedStaleBottom_ = std::max(packedStaleBottom_, clipped.bottom);
    }
    // The stale rows are noted before this test because Pixels needs them even when damage is not
    // tracked.
    if (!tracksDamage_) return;
    // Nothing to gather where the damage already lies, as when the whole
    // screen waits to be presented (or, without a window, always).
    if (damage_.Covers(clipped)) return;
    damagedBoxes_.push_back(clipped);
    if (damagedBoxes_.size() >= 256) FoldDamage();
}

void Surface::FoldDamage() {
    if (damagedBoxes_.empty()) return;
    damage_.Unite(Region(std::span<const Box>(damagedBoxes_)));
    damagedBoxes_.clear();
}

std::vector<Box> Surface::TakeDamage() {
    // Boxes still waiting are not in damage_ yet and would be left out without this.
    FoldDamage();
    std::vector<Box> boxes;
    damage_.ForEachBox([&](const Box& box) { boxes.push_back(box); });
    damage_ = Region();
    return boxes;
}

}  // namespace win16
