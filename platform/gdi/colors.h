// Conversions between the API's COLORREF (0x00BBGGRR) and the surfaces'
// pixels (0x00RRGGBB), and the rules for monochrome bitmaps, whose pixels are
// only ever black or white.
#pragma once

#include <cstdint>

#include "win16/types.h"

namespace win16 {

constexpr std::uint32_t kBlackPixel = 0x000000;
constexpr std::uint32_t kWhitePixel = 0xFFFFFF;
constexpr COLORREF kInvalidColor = 0xFFFFFFFF;

constexpr std::uint32_t PixelFromColor(COLORREF color) {
    return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

constexpr COLORREF ColorFromPixel(std::uint32_t pixel) {
    return ((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF);
}

// A colour drawn into a monochrome bitmap becomes white when it is light and
// black otherwise (the sum of its components decides).
constexpr std::uint32_t MonochromePixel(std::uint32_t pixel) {
    const unsigned sum = ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF);
    return sum >= 3 * 128 ? kWhitePixel : kBlackPixel;
}

}  // namespace win16
