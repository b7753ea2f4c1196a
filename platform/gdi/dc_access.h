// Shared by the operation files: finding a DC's target surface and turning
// its state into what the canvas draws with.
#pragma once

#include <optional>

#include "gdi/canvas.h"
#include "gdi/colors.h"
#include "gdi/device_context.h"
#include "gdi/graphics.h"
#include "gdi/handle_table.h"

namespace win16::gdi {

// A DC together with the surface its drawing lands on.
struct DcView {
    WORD handle;
    DeviceContext& dc;
    Surface& surface;
    bool monochrome;

    // Logical to surface coordinates.
    int X(int logicalX) const { return logicalX + dc.OffsetX(); }
    int Y(int logicalY) const { return logicalY + dc.OffsetY(); }
    Box ToSurface(int left, int top, int right, int bottom) const {
        return {X(left), Y(top), X(right), Y(bottom)};
    }
    // A COLORREF as this surface stores it.
    std::uint32_t Pixel(COLORREF color) const {
        const std::uint32_t pixel = PixelFromColor(color & 0xFFFFFF);
        return monochrome ? MonochromePixel(pixel) : pixel;
    }
    Canvas MakeCanvas() const { return Canvas(surface, dc.EffectiveClip(surface.Bounds())); }
};

std::optional<DcView> FindDc(Graphics& g, HDC hdc);

// The pattern a brush paints with in this DC; nullopt for the null brush.
std::optional<Pattern> BrushPattern(Graphics& g, const DcView& view, HBRUSH brush);

// A box with its corners put in order (left <= right, top <= bottom).
Box Ordered(Box box);

}  // namespace win16::gdi
