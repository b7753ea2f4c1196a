#include "gdi/surface.h"

#include <algorithm>
#include <cassert>

namespace win16 {

Surface::Surface(int width, int height, std::uint32_t fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {
    assert(width >= 0 && height >= 0);
}

void Surface::Damage(const Box& box) {
    const Box clipped{std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, width_),
                      std::min(box.bottom, height_)};
    if (clipped.Empty()) return;
    if (damage_.Empty()) {
        damage_ = clipped;
        return;
    }
    damage_ = {std::min(damage_.left, clipped.left), std::min(damage_.top, clipped.top),
               std::max(damage_.right, clipped.right), std::max(damage_.bottom, clipped.bottom)};
}

bool Surface::TakeDamage(Box& box) {
    if (damage_.Empty()) return false;
    box = damage_;
    damage_ = {};
    return true;
}

}  // namespace win16
