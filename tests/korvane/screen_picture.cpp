/*
 * Decodes a whole PNG into packed RGB bytes at construction, so later pixel lookups only index
 * memory.
 */
#include "screen_picture.h"

#include <png.h>

#include <cstring>

#include <gtest/gtest.h>

namespace korvane::scenario {

ScreenPicture::ScreenPicture(const std::filesystem::path& file) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        ADD_FAILURE() << "cannot read " << file << ": " << image.message;
        return;
    }
    // Set between the header read and the decode, this makes libpng convert to three bytes per
    // pixel, the stride At() relies on.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        ADD_FAILURE() << "cannot decode " << file << ": " << image.message;
        png_image_free(&image);
        return;
    }
    // Stored only after a full decode, so a failed read keeps 0 by 0 and At() rejects every
    // coordinate.
    width_ = static_cast<int>(image.width);
    height_ = static_cast<int>(image.height);
    rgb_ = std::move(pixels);
}

std::uint32_t ScreenPicture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0xFFFFFFFFu;
    // Rows have no padding: at width 640, pixel (2, 1) starts at byte (640 + 2) * 3 = 1926.
    const std::uint8_t* pixel = &rgb_[(static_cast<size_t>(y) * width_ + x) * 3];
    return (std::uint32_t(pixel[0]) << 16) | (std::uint32_t(pixel[1]) << 8) | pixel[2];
}

}  // namespace korvane::scenario
