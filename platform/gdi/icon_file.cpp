/*
 * Turns the bytes of an icon file into an Icon, or draws a built-in one. Decoding goes from the
 * directory's first entry to the image it points at, and splits that into a colour picture and a
 * mask. A header or picture that fails its checks gives nullopt. The mask can only be read after
 * DecodeDib, which reports where the picture ends.
 */
#include "gdi/icon_file.h"

#include "gdi/dib.h"

namespace win16 {
namespace {

// The low byte comes first, so 28 00 in hex gives 40. The caller makes sure that at + 1 is in
// range.
std::uint32_t Read16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return bytes[at] | (bytes[at + 1] << 8);
}

std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return Read16(bytes, at) | (Read16(bytes, at + 2) << 16);
}

}  // namespace

std::optional<Icon> DecodeIconFile(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t kDirectorySize = 6, kEntrySize = 16;
    if (bytes.size() < kDirectorySize + kEntrySize) return std::nullopt;
    if (Read16(bytes, 0) != 0 || Read16(bytes, 2) != 1 || Read16(bytes, 4) == 0) return std::nullopt;
    const std::uint32_t size = Read32(bytes, kDirectorySize + 8);
    const std::uint32_t offset = Read32(bytes, kDirectorySize + 12);
    // Testing the offset first keeps the subtraction from wrapping below zero.
    if (offset > bytes.size() || size > bytes.size() - offset) return std::nullopt;
    const auto image = bytes.subspan(offset, size);
    if (image.size() < 40) return std::nullopt;
    // A stored height of 64 gives 32 rows. Stored heights of 0, 1 or less end up rejected on the
    // next line.
    const int height = static_cast<std::int32_t>(Read32(image, 8)) / 2;
    if (height <= 0) return std::nullopt;
    std::size_t pictureEnd = 0;
    const auto picture = DecodeDib(image, height, &pictureEnd);
    if (!picture) return std::nullopt;

    Icon icon(picture->width, picture->height);
    for (int y = 0; y < icon.picture.Height(); ++y)
        for (int x = 0; x < icon.picture.Width(); ++x)
            icon.picture.Row(y)[x] = picture->pixels[static_cast<std::size_t>(y) * picture->width + x];
    // The AND mask follows the picture: 1 bit a pixel, rows padded to four
    // bytes, bottom row first. A file without one is drawn fully opaque.
    const std::size_t stride = ((static_cast<std::size_t>(picture->width) + 31) / 32) * 4;
    if (pictureEnd + stride * picture->height > image.size()) return icon;
    for (int y = 0; y < picture->height; ++y) {
        // With 32 rows of 4 bytes, y = 0 reads the row that starts 124 bytes after the picture.
        const std::uint8_t* row = image.data() + pictureEnd + stride * (picture->height - 1 - y);
        // The leftmost pixel is the top bit: x = 10 is bit 5 of byte 1.
        for (int x = 0; x < picture->width; ++x)
            icon.transparent.Row(y)[x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
    }
    return icon;
}

Icon DrawApplicationIcon() {
    constexpr int kSize = 32;
    Icon icon(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const bool inside = x >= 2 && x < 30 && y >= 3 && y < 28;
            const bool edge = inside && (x == 2 || x == 29 || y == 3 || y == 27 || y == 8);
            const bool caption = inside && y > 3 && y < 8;
            icon.transparent.Row(y)[x] = inside ? 0 : 1;
            // The edge is tested before the caption, so the black frame also runs down beside rows
            // 4 to 7.
            icon.picture.Row(y)[x] = !inside ? 0 : edge ? 0x000000 : caption ? 0x000080 : 0xFFFFFF;
        }
    }
    return icon;
}

}  // namespace win16
