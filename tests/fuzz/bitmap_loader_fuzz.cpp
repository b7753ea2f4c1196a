// Fuzz target: the bitmap and icon readers. Any bytes either decode to a
// picture whose pixel count matches its size, or are refused.
#include <cstddef>
#include <cstdint>
#include <span>

#include "gdi/dib.h"
#include "gdi/icon_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    if (auto bitmap = win16::DecodeBmpFile(bytes)) {
        if (bitmap->pixels.size() != std::size_t(bitmap->width) * std::size_t(bitmap->height)) __builtin_trap();
    }
    std::size_t end = 0;
    if (auto dib = win16::DecodeDib(bytes, std::nullopt, &end)) {
        if (end > size) __builtin_trap();
    }
    (void)win16::DecodeIconFile(bytes);
    return 0;
}
