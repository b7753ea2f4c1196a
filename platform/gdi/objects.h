// The drawing objects that GDI handles stand for. Each is a plain record;
// the rules for creating, selecting and deleting them live in object_ops.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gdi/region.h"
#include "gdi/surface.h"
#include "win16/gdi.h"

namespace win16 {

class FontFace;

struct Pen {
    int style = PS_SOLID;
    int width = 1;
    std::uint32_t pixel = 0;
};

// Hatch styles of CreateBrushIndirect's lbHatch.
enum HatchStyle { kHatchHorizontal, kHatchVertical, kHatchForwardDiagonal, kHatchBackwardDiagonal,
                  kHatchCross, kHatchDiagonalCross };

struct Brush {
    int style = BS_SOLID;
    std::uint32_t pixel = 0;
    int hatch = kHatchHorizontal;
};

struct Font {
    LOGFONT request{};
    // Resolved on first use by the font cache and shared between fonts that
    // asked for the same face, size and rendering.
    std::shared_ptr<FontFace> face;
};

struct Bitmap {
    Bitmap(int width, int height, int bitsPerPixel) : surface(width, height), bitsPerPixel(bitsPerPixel) {}
    Surface surface;
    int bitsPerPixel;  // 1 for monochrome bitmaps, 32 for the screen's format
};

struct RegionObject {
    Region region;
};

// An icon: its colour picture and its AND mask (true where the screen shows
// through).
struct Icon {
    Icon(int width, int height) : picture(width, height), transparent(width, height, 0) {}
    Surface picture;
    Surface transparent;  // nonzero pixel = transparent
};

}  // namespace win16
