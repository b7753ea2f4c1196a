// Device-independent bitmaps as .bmp files and icon images store them: a
// BITMAPINFOHEADER, a colour table for 1, 4 and 8 bits per pixel, and rows of
// pixels padded to four bytes, bottom row first unless the height is
// negative. Decoding turns them into 0x00RRGGBB pixels, top row first.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace win16 {

struct DecodedDib {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    // True for a 1-bit image whose two colours are black and white: it
    // becomes a monochrome bitmap.
    bool blackAndWhite = false;
    std::vector<std::uint32_t> pixels;
};

// A whole .bmp file (BITMAPFILEHEADER first). nullopt for anything that is
// not an uncompressed 1, 4, 8, 16, 24 or 32 bits-per-pixel bitmap.
std::optional<DecodedDib> DecodeBmpFile(std::span<const std::uint8_t> bytes);

// A DIB starting at its BITMAPINFOHEADER. `rows` overrides the header's
// height (icon images store twice their height there); `bitsEnd` receives
// the offset just past the pixel rows.
std::optional<DecodedDib> DecodeDib(std::span<const std::uint8_t> bytes, std::optional<int> rows,
                                    std::size_t* bitsEnd);

}  // namespace win16
