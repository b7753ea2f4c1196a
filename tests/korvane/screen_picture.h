// A screenshot that korvane-desktop wrote, read back pixel by pixel.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace korvane::scenario {

class ScreenPicture {
public:
    // Reads an RGB or RGBA PNG; a failure to read it fails the test and
    // leaves an empty picture.
    explicit ScreenPicture(const std::filesystem::path& file);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The pixel as 0xRRGGBB; outside the picture, 0xFFFFFFFF (no colour).
    std::uint32_t At(int x, int y) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> rgb_;
};

}  // namespace korvane::scenario
