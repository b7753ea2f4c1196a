/*
 * Turns a DIB in memory into a top-down array of 0x00RRGGBB pixels. DecodeDib validates the
 * header, loads the colour table, works out where the rows lie, and has PixelAt convert each
 * pixel. DecodeBmpFile strips the file header and relies on DecodeDib twice when the pixels are
 * not where the info header implies. Input is bounds-checked before the unchecked Read16, Read32
 * and PixelAt helpers touch it, so those checks must stay ahead of the reads.
 */
#include "gdi/dib.h"

#include <cstdlib>

namespace win16 {
namespace {

constexpr std::uint32_t kCompressionNone = 0;
constexpr std::uint32_t kCompressionBitFields = 3;

// Assembles the bytes little-endian whatever the host order. The caller must ensure that at + 1 is
// within the span.
std::uint32_t Read16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return bytes[at] | (bytes[at + 1] << 8);
}

std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return Read16(bytes, at) | (Read16(bytes, at + 2) << 16);
}

std::uint32_t PixelAt(const std::uint8_t* row, int x, int bitsPerPixel, const std::vector<std::uint32_t>& palette) {
    // A colour table may hold fewer entries than the depth can index; an index beyond it yields
    // black.
    auto paletteEntry = [&](unsigned index) { return index < palette.size() ? palette[index] : 0u; };
    switch (bitsPerPixel) {
        case 1: return paletteEntry((row[x >> 3] >> (7 - (x & 7))) & 1);
        // The left pixel of each pair sits in the high four bits: x = 5 reads the low half of byte
        // 2.
        case 4: return paletteEntry((row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF);
        case 8: return paletteEntry(row[x]);
        case 16: {
            const unsigned value = row[2 * x] | (row[2 * x + 1] << 8);
            const unsigned r = (value >> 10) & 31, g = (value >> 5) & 31, b = value & 31;
            // Scales 0..31 to 0..255 so that full intensity stays full: 31 gives 255 and 16 gives
            // 131.
            return ((r * 255 / 31) << 16) | ((g * 255 / 31) << 8) | (b * 255 / 31);
        }
        case 24: return row[3 * x] | (row[3 * x + 1] << 8) | (row[3 * x + 2] << 16);
        case 32: return row[4 * x] | (row[4 * x + 1] << 8) | (row[4 * x + 2] << 16);
        default: return 0;
    }
}

}  // namespace

std::optional<DecodedDib> DecodeDib(std::span<const std::uint8_t> bytes, std::optional<int> rows,
                                    std::size_t* bitsEnd) {
    if (bytes.size() < 40) return std::nullopt;
    const std::uint32_t headerSize = Read32(bytes, 0);
    if (headerSize < 40 || headerSize > bytes.size()) return std::nullopt;
    const int width = static_cast<std::int32_t>(Read32(bytes, 4));
    const int storedHeight = static_cast<std::int32_t>(Read32(bytes, 8));
    const int bitsPerPixel = static_cast<int>(Read16(bytes, 14));
    const std::uint32_t compression = Read32(bytes, 16);
    std::uint32_t colorsUsed = Read32(bytes, 32);
    const bool topDown = storedHeight < 0;
    // The override replaces only the row count; the sign of the stored height still decides the
    // row order.
    const int height = rows ? *rows : std::abs(storedHeight);
    const bool knownDepth = bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 16 ||
                            bitsPerPixel == 24 || bitsPerPixel == 32;
    const bool plain = compression == kCompressionNone ||
                       (compression == kCompressionBitFields && (bitsPerPixel == 16 || bitsPerPixel == 32));
    if (width <= 0 || height <= 0 || width > 0x7FFF || height > 0x7FFF || !knownDepth || !plain)
        return std::nullopt;
    std::size_t at = headerSize;
    // With a 40-byte header the three 4-byte colour masks follow the header, so the offset has to
    // step over them.
    if (compression == kCompressionBitFields && headerSize == 40) at += 12;
    // Zero means a full table, such as 16 entries at 4 bits per pixel.
    if (bitsPerPixel <= 8 && colorsUsed == 0) colorsUsed = 1u << bitsPerPixel;
    if (bitsPerPixel > 8) colorsUsed = 0;
    if (colorsUsed > 256 || at + 4 * colorsUsed > bytes.size()) return std::nullopt;
    std::vector<std::uint32_t> palette(colorsUsed);
    for (std::uint32_t i = 0; i < colorsUsed; ++i) palette[i] = Read32(bytes, at + 4 * i) & 0xFFFFFF;
    at += 4 * colorsUsed;
    // Rounds the row up to whole 32-bit units: 5 pixels at 24 bits are 120 bits, giving 4 units or
    // 16 bytes.
    const std::size_t stride = ((static_cast<std::size_t>(width) * bitsPerPixel + 31) / 32) * 4;
    if (at + stride * height > bytes.size()) return std::nullopt;

    DecodedDib dib;
    dib.width = width;
    dib.height = height;
    dib.bitsPerPixel = bitsPerPixel;
    dib.blackAndWhite = bitsPerPixel == 1 && palette.size() == 2 &&
                        ((palette[0] == 0 && palette[1] == 0xFFFFFF) || (palette[0] == 0xFFFFFF && palette[1] == 0));
    dib.pixels.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = bytes.data() + at + stride * (topDown ? y : height - 1 - y);
        for (int x = 0; x < width; ++x)
            dib.pixels[static_cast<std::size_t>(y) * width + x] = PixelAt(row, x, bitsPerPixel, palette);
    }
    if (bitsEnd) *bitsEnd = at + stride * height;
    return dib;
}

std::optional<DecodedDib> DecodeBmpFile(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t kFileHeaderSize = 14;
    if (bytes.size() < kFileHeaderSize + 40 || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
    const std::uint32_t bitsOffset = Read32(bytes, 10);
    auto info = bytes.subspan(kFileHeaderSize);
    auto dib = DecodeDib(info, std::nullopt, nullptr);
    // Files that place their pixels somewhere other than straight after the
    // colour table are decoded again from the offset the file header names.
    if (!dib || bitsOffset < kFileHeaderSize) return dib;
    const std::uint32_t headerSize = Read32(info, 0);
    const int bitsPerPixel = static_cast<int>(Read16(info, 14));
    std::uint32_t colors = Read32(info, 32);
    if (bitsPerPixel <= 8 && colors == 0) colors = 1u << bitsPerPixel;
    if (bitsPerPixel > 8) colors = Read32(info, 16) == kCompressionBitFields && headerSize == 40 ? 3 : 0;
    // The offset at which the first pass assumed the pixels: with a 40-byte header and a full
    // 256-colour table, 14 + 40 + 1024 = 1078.
    const std::size_t natural = kFileHeaderSize + headerSize + 4 * colors;
    if (bitsOffset == natural) return dib;
    // Keeps the header and table, then appends the bytes from bitsOffset, so that DecodeDib finds
    // the pixels straight after the table. The successful first pass guarantees that this range
    // exists.
    std::vector<std::uint8_t> rebuilt(info.begin(), info.begin() + (natural - kFileHeaderSize));
    if (bitsOffset > bytes.size()) return std::nullopt;
    rebuilt.insert(rebuilt.end(), bytes.begin() + bitsOffset, bytes.end());
    return DecodeDib(rebuilt, std::nullopt, nullptr);
}

}  // namespace win16
