#include "gdi/surface.h"

#include <algorithm>
#include <cassert>

namespace win16 {

Surface::Surface(int width, int height, std::uint32_t fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {
    assert(width >= 0 && height >= 0);
}

void Surface::Damage(const Box& box) {
    if (!tracksDamage_) return;
    const Box clipped{std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, width_),
                      std::min(box.bottom, height_)};
    if (clipped.Empty()) return;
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
    FoldDamage();
    std::vector<Box> boxes;
    damage_.ForEachBox([&](const Box& box) { boxes.push_back(box); });
    damage_ = Region();
    return boxes;
}

}  // namespace win16
