// Drawing with a DC's pen: points, lines and the dash patterns of styled
// pens, under the DC's binary raster operation.
#pragma once

#include <array>
#include <vector>

#include "gdi/dc_access.h"
#include "gdi/raster_ops.h"

namespace win16::gdi {

class PenStroke {
public:
    // A stroke with `pen` in `view`; Drawn() is false for the null pen.
    PenStroke(Graphics& g, const DcView& view, Canvas& canvas);

    bool Drawn() const { return drawn_; }
    int width() const { return width_; }
    int style() const { return style_; }

    // A line from (x0, y0) towards (x1, y1) in surface pixels; the end point
    // itself is not drawn. Pixels are chosen as Bresenham chooses them,
    // stepping along the longer axis.
    void Line(int x0, int y0, int x1, int y1);
    // One point of the stroke: a pixel, or a width x width square centred on
    // it for wide pens.
    void Point(int x, int y);
    // A solid box in the pen's colour (for outlines drawn band by band).
    void Band(const Box& box);

private:
    bool DashOn();
    // Draws the steps [first, last) of a line from (x0, y0) along one axis,
    // (sx, sy) a step; the dash pattern goes on as if the steps before
    // `first` had been drawn.
    void AxisSteps(int x0, int y0, int sx, int sy, int first, int last);

    Canvas& canvas_;
    bool drawn_ = false;
    int style_ = PS_SOLID;
    int width_ = 1;
    std::uint32_t pixel_ = 0;
    std::uint32_t gapPixel_ = 0;
    bool opaqueGaps_ = false;
    std::uint8_t table_ = kTablePattern;
    int dashPosition_ = 0;
    // The dash pattern's runs and their sum, looked up once.
    const std::vector<int>* dashRuns_ = nullptr;
    int dashPeriod_ = 1;
    // Where the canvas may draw at all: the clip's extents on the surface.
    Box reach_;
};

}  // namespace win16::gdi
