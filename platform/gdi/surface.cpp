/*
 * Surface::Damage() feeds two separate records here: a range of stale rows, which Pixels() uses to
 * refresh the unpadded copy, and a list of boxes, which is folded into a region until TakeDamage()
 * hands it out. Neither call clears the other's record.
 */
#include "gdi/surface.h"

#include <algorithm>
#include <cassert>

namespace win16 {
namespace {

// Rows of a multiple of 1 KB get one cache line (16 pixels) of padding.
int StrideFor(int width, RowPadding padding) {
    // 1024 gives 1040, while 800 stays 800 (800 % 256 is 32).
    return padding == RowPadding::AgainstCacheConflicts && width > 0 && width % 256 == 0 ? width + 16 : width;
}

}  // namespace

Surface::Surface(int width, int height, std::uint32_t fill, RowPadding padding)
    : width_(width),
      height_(height),
      stride_(StrideFor(width, padding)),
      pixels_(static_cast<std::size_t>(stride_) * height, fill) {
    assert(width >= 0 && height >= 0);
    // Given the same fill as pixels_, so the stale range can start empty.
    if (stride_ != width_) packed_.assign(static_cast<std::size_t>(width) * height, fill);
}

const std::uint32_t* Surface::Pixels() const {
    if (stride_ == width_) return pixels_.data();
    // Rows changed without a Damage() call keep their old pixels in the copy.
    for (int y = packedStaleTop_; y < packedStaleBottom_; ++y)
        std::copy_n(Row(y), width_, packed_.data() + static_cast<std::size_t>(y) * width_);
    packedStaleTop_ = packedStaleBottom_ = 0;
    return packed_.data();
}

void Surface::Gather(const Box& box) {
    damagedBoxes_.push_back(box);
    // Damage() checks coverage against the folded region only, so repeated boxes can pile up until
    // the 256th folds them.
    if (damagedBoxes_.size() >= 256) FoldDamage();
}

void Surface::FoldDamage() {
    if (damagedBoxes_.empty()) return;
    damage_.Unite(Region(std::span<const Box>(damagedBoxes_)));
    damagedBoxes_.clear();
}

std::vector<Box> Surface::TakeDamage() {
    // Without this, boxes still waiting would be missing from the result.
    FoldDamage();
    std::vector<Box> boxes;
    damage_.ForEachBox([&](const Box& box) { boxes.push_back(box); });
    damage_ = Region();
    return boxes;
}

}  // namespace win16
