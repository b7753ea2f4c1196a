// A rectangle of 32-bit pixels (0x00RRGGBB, row-major, no padding): the
// screen, or the picture of a bitmap. The screen's surface also records the
// pixels changed since the front end last asked, as a region, so that a
// window front end can present only what changed.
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

    // From now on, changes are recorded (the screen's surface only).
    void TrackDamage() { tracksDamage_ = true; }
    // Marks [box) as changed. Drawing code calls this for every box it
    // writes; the box is clipped to the surface.
    void Damage(const Box& box);
    // What changed since the last call, as the rectangles of a region; empty
    // when nothing did.
    std::vector<Box> TakeDamage();

private:
    // Merges the boxes gathered so far into the damage region.
    void FoldDamage();

    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    bool tracksDamage_ = false;
    // Boxes are gathered and merged into the region in bulk, which costs
    // far less than a region union for every drawing operation.
    std::vector<Box> damagedBoxes_;
    Region damage_;
};

}  // namespace win16
