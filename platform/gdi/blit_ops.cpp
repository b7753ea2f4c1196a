// Copying between DCs: BitBlt, and StretchBlt with its three ways of
// dropping rows and columns when it shrinks.
#include <algorithm>
#include <cstdlib>

#include "gdi/dc_access.h"
#include "gdi/operations.h"
#include "gdi/raster_ops.h"

namespace win16::gdi {
namespace {

// How pixels read from `source` must be converted for `destination`:
// a monochrome source paints its white in the destination's background
// colour and its black in the text colour; a colour source drawn into a
// monochrome destination gives white where it has the source DC's
// background colour and black elsewhere.
SourceMapping MappingBetween(const DcView& source, const DcView& destination) {
    SourceMapping mapping;
    if (source.monochrome && !destination.monochrome) {
        mapping.kind = SourceMapping::Kind::FromMonochrome;
        mapping.white = destination.Pixel(destination.dc.attributes().backgroundColor);
        mapping.black = destination.Pixel(destination.dc.attributes().textColor);
    } else if (!source.monochrome && destination.monochrome) {
        mapping.kind = SourceMapping::Kind::ToMonochrome;
        mapping.key = PixelFromColor(source.dc.attributes().backgroundColor);
    }
    return mapping;
}

// For each of `count` destination positions, the range of source positions
// [first, last) it stands for when `sourceCount` positions map onto `count`.
// Enlarging (and 1:1) gives one source position each.
std::pair<int, int> SourceRange(int position, int count, int sourceCount) {
    const long long first = static_cast<long long>(position) * sourceCount / count;
    long long last = static_cast<long long>(position + 1) * sourceCount / count;
    if (last <= first) last = first + 1;
    return {static_cast<int>(first), static_cast<int>(last)};
}

std::uint32_t Combine(int mode, std::uint32_t kept, std::uint32_t dropped) {
    if (mode == WHITEONBLACK) return kept | dropped;
    if (mode == BLACKONWHITE) return kept & dropped;
    return kept;
}

}  // namespace

BOOL BitBlt(Graphics& g, HDC destination, INT x, INT y, INT width, INT height, HDC source, INT sourceX,
            INT sourceY, DWORD rop) {
    const std::uint8_t table = TernaryTable(rop);
    if (!UsesSource(table)) return PatBlt(g, destination, x, y, width, height, rop);
    auto to = FindDc(g, destination);
    auto from = FindDc(g, source);
    if (!to || !from || width < 0 || height < 0) return FALSE;
    Canvas canvas = to->MakeCanvas();
    const Box box = to->ToSurface(x, y, x + width, y + height);
    const Pattern pattern = BrushPattern(g, *to, to->dc.attributes().brush).value_or(Pattern{});
    canvas.Blit(box, from->surface, from->X(sourceX), from->Y(sourceY), MappingBetween(*from, *to), pattern, table);
    return TRUE;
}

BOOL StretchBlt(Graphics& g, HDC destination, INT x, INT y, INT width, INT height, HDC source, INT sourceX,
                INT sourceY, INT sourceWidth, INT sourceHeight, DWORD rop) {
    const std::uint8_t table = TernaryTable(rop);
    if (!UsesSource(table)) return PatBlt(g, destination, x, y, width, height, rop);
    auto to = FindDc(g, destination);
    auto from = FindDc(g, source);
    if (!to || !from) return FALSE;
    if (width == 0 || height == 0 || sourceWidth == 0 || sourceHeight == 0) return FALSE;
    // Opposite signs of a destination and source extent mirror the picture.
    const bool mirrorX = (width < 0) != (sourceWidth < 0), mirrorY = (height < 0) != (sourceHeight < 0);
    const Box box = Ordered(to->ToSurface(x, y, x + width, y + height));
    const Box sourceBox = Ordered(from->ToSurface(sourceX, sourceY, sourceX + sourceWidth, sourceY + sourceHeight));
    const int w = box.right - box.left, h = box.bottom - box.top;
    const int sw = sourceBox.right - sourceBox.left, sh = sourceBox.bottom - sourceBox.top;
    const int mode = to->dc.attributes().stretchMode;
    const Surface& pixels = from->surface;
    const SourceMapping mapping = MappingBetween(*from, *to);

    auto read = [&](int sx, int sy) -> std::uint32_t {
        if (sx < 0 || sy < 0 || sx >= pixels.Width() || sy >= pixels.Height()) return 0;
        return pixels.At(sx, sy);
    };
    auto sample = [&](int px, int py) {
        const int column = mirrorX ? w - 1 - (px - box.left) : px - box.left;
        const int row = mirrorY ? h - 1 - (py - box.top) : py - box.top;
        const auto [firstColumn, lastColumn] = SourceRange(column, w, sw);
        const auto [firstRow, lastRow] = SourceRange(row, h, sh);
        std::uint32_t value = read(sourceBox.left + firstColumn, sourceBox.top + firstRow);
        if (mode != COLORONCOLOR) {
            for (int sy = firstRow; sy < lastRow; ++sy)
                for (int sx = firstColumn; sx < lastColumn; ++sx)
                    value = Combine(mode, value, read(sourceBox.left + sx, sourceBox.top + sy));
        }
        return mapping.Map(value);
    };
    Canvas canvas = to->MakeCanvas();
    const Pattern pattern = BrushPattern(g, *to, to->dc.attributes().brush).value_or(Pattern{});
    canvas.Generate(box, pattern, table, sample);
    return TRUE;
}

}  // namespace win16::gdi
