// Icons from the bytes of an .ico file: a directory of images, each a DIB
// whose stored height is twice the icon's (the colour picture, then a
// 1-bit AND mask whose set bits let the screen show through).
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "gdi/objects.h"

namespace win16 {

// The first image of the directory (the one Windows 3.1 shows at 32 x 32 on
// a VGA screen, the size the files of this system hold).
std::optional<Icon> DecodeIconFile(std::span<const std::uint8_t> bytes);

// The icon drawn for windows whose class names none: a small white window
// with a blue caption.
Icon DrawApplicationIcon();

}  // namespace win16
