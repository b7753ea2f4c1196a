// A rectangle of 32-bit pixels (0x00RRGGBB, row-major, no padding): the
// screen, or the picture of a bitmap. The screen's surface also records the
// box of pixels changed since the front end last asked, so that a window
// front end can present only what changed.
#pragma once

#include <cstdint>
#include <vector>

#include "gdi/region.h"

namespace win16 {

class Surface {
public:
    Surface(int width, int height, std::uint32_t fill = 0);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Box Bounds() const { return {0, 0, width_, height_}; }

    std::uint32_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const std::uint32_t* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const std::uint32_t* Pixels() const { return pixels_.data(); }
    std::uint32_t At(int x, int y) const { return Row(y)[x]; }

    // Marks [box) as changed. Drawing code calls this for every box it
    // writes; the box is clipped to the surface.
    void Damage(const Box& box);
    bool TakeDamage(Box& box);

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    Box damage_;
};

}  // namespace win16
