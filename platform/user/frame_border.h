// The outer part of a window frame as boxes to paint in one pass: the black
// outline, and for sizing and dialog frames the band inside it with its
// inner black line and, on sizing frames, the notches where the corner
// sizing areas end. On every row between the top and bottom bands each side
// is one run of pixels (black, band, black), so that the many rows of a
// frame's sides cost one short copy each.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "gdi/canvas.h"
#include "user/frame_geometry.h"

namespace win16 {

class FrameBorder {
public:
    // `window` in the coordinates the boxes are wanted in; `frameX` and
    // `frameY` the frame's thickness (1 for a plain border).
    FrameBorder(const Box& window, int frameX, int frameY, bool sizable, std::uint32_t band, std::uint32_t black);
    FrameBorder(const FrameBorder&) = delete;
    FrameBorder& operator=(const FrameBorder&) = delete;

    // In painting order; the side runs point into this object.
    std::span<const PaintedBox> Boxes() const { return {boxes_.data(), count_}; }

private:
    void AddOutline(const Box& box);
    void AddBandsWithSideRuns();
    void AddBandsBoxByBox();
    void AddNotches();
    void Add(const Box& box, std::uint32_t pixel);
    void Push(const PaintedBox& box);

    Box window_;
    int frameX_, frameY_;
    std::uint32_t band_, black_;
    // A frame is painted for every window on every repaint: its boxes and
    // its side run are kept in the object, without allocations, for frames
    // up to kInlineRun pixels thick (every frame the system draws).
    static constexpr int kInlineRun = 16;
    std::array<std::uint32_t, kInlineRun> inlineRun_{};
    std::vector<std::uint32_t> longRun_;
    // A sizing frame is at most 20 boxes.
    std::array<PaintedBox, 20> boxes_{};
    std::size_t count_ = 0;
};

}  // namespace win16
