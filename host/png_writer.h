// Writes the screen to a PNG file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace korvane::host {

// Writes `width` x `height` pixels (0x00RRGGBB, row by row from the top) as
// an 8-bit RGB PNG, replacing the file whole or not at all. Returns an empty
// string on success, or what went wrong.
std::string WritePng(const std::filesystem::path& file, const std::uint32_t* pixels, int width, int height);

}  // namespace korvane::host
