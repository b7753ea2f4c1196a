// Pixel-level drawing onto one surface through one clip region. Every
// routine here works in surface pixels and writes no pixel outside the clip;
// device contexts translate logical coordinates before they get here.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "gdi/region.h"
#include "gdi/surface.h"

namespace win16 {

// What a brush paints at a surface pixel: a solid colour, or an 8 x 8 hatch
// whose lines take `foreground` and whose gaps take `background` (or are
// left alone when the background is transparent).
struct Pattern {
    std::uint32_t foreground = 0;
    std::uint32_t background = 0xFFFFFF;
    int hatch = -1;  // a HatchStyle, or -1 for solid
    bool transparentGaps = false;

    static Pattern Solid(std::uint32_t pixel) { return Pattern{pixel}; }
    bool IsSolid() const { return hatch < 0; }
    bool HatchLineAt(int x, int y) const;
};

// How a source's pixels read when copied: monochrome sources turn their
// white into one colour and their black into another, and a monochrome
// destination turns a colour into white only where it equals a key colour.
struct SourceMapping {
    enum class Kind { Direct, FromMonochrome, ToMonochrome } kind = Kind::Direct;
    std::uint32_t white = 0xFFFFFF;  // FromMonochrome: what a white pixel becomes
    std::uint32_t black = 0;         // FromMonochrome: what a black pixel becomes
    std::uint32_t key = 0xFFFFFF;    // ToMonochrome: the colour that becomes white

    std::uint32_t Map(std::uint32_t pixel) const {
        switch (kind) {
            case Kind::FromMonochrome: return (pixel & 0xFFFFFF) ? white : black;
            case Kind::ToMonochrome: return (pixel & 0xFFFFFF) == key ? 0xFFFFFF : 0;
            case Kind::Direct: break;
        }
        return pixel;
    }
};

// A solid box, or a box of copied pixels, for drawing many boxes in one
// pass over the clip. `row` holds box.right - box.left pixels for the box's
// top row and outlives the drawing; each row below starts `rowStride`
// pixels further on, so that a stride of 0 paints the same run on every row
// (a frame's side) and a picture's stride copies the picture.
struct PaintedBox {
    Box box;
    std::uint32_t pixel = 0;
    const std::uint32_t* row = nullptr;
    std::ptrdiff_t rowStride = 0;
};

// A glyph's coverage placed on the surface: `coverage` holds box.right -
// box.left bytes a row, its first for the box's top-left pixel. Coverage of
// only 0 and 255 (glyphs rendered without anti-aliasing) may come as
// `inkRows` instead, one word a row whose bit x says whether the row's
// pixel x takes the ink: nothing to blend, and only inked pixels cost.
struct PlacedCoverage {
    Box box;
    const std::uint8_t* coverage = nullptr;
    const std::uint64_t* inkRows = nullptr;
};

// The ink rows of a coverage `width` by `height`, or none when it holds
// values other than 0 and 255 or is wider than a word.
std::vector<std::uint64_t> InkRowsOf(const std::uint8_t* coverage, int width, int height);

// Draws onto `surface` within `clip`, which must outlive the canvas (a
// device context keeps its effective clip for this).
class Canvas {
public:
    Canvas(Surface& surface, const Region& clip) : surface_(surface), clip_(clip), bounds_(surface.Bounds()) {}
    // Draws only inside `limit` as well, as if the clip were cut down to it.
    Canvas(Surface& surface, const Region& clip, const Box& limit);

    Surface& surface() { return surface_; }
    const Region& clip() const { return clip_; }
    // Whether drawing over `box` could change a pixel: some of it lies
    // inside the clip, the surface and the limit.
    bool Meets(const Box& box) const { return clip_.Meets(box & bounds_); }

    // Applies ternary table `table` (pattern, no source) over `box`.
    void FillBox(const Box& box, const Pattern& pattern, std::uint8_t table);
    // Copies `boxes` in order, later ones over earlier ones.
    void PaintBoxes(std::span<const PaintedBox> boxes);
    // Applies table to one pixel, pattern `pixel` (for pens).
    void Plot(int x, int y, std::uint32_t pixel, std::uint8_t table);
    // Applies `table` to every pixel of `box`, the source read from `source`
    // at the same offset from (sourceX, sourceY). A copy within one surface
    // reads every source pixel before it is overwritten.
    void Blit(const Box& box, const Surface& source, int sourceX, int sourceY, const SourceMapping& mapping,
              const Pattern& pattern, std::uint8_t table);
    // Writes `pixel` over `box`, blended by `coverage` (0 to 255, row-major,
    // `stride` bytes a row, its first byte for the box's top-left pixel).
    void BlendCoverage(const Box& box, std::uint32_t pixel, const std::uint8_t* coverage, int stride);
    // The same for a line of glyphs, in order, in one walk over the clip:
    // where glyphs overlap, a later one blends over an earlier one.
    void BlendCoverageRun(std::span<const PlacedCoverage> glyphs, std::uint32_t pixel);
    // Calls produce(x, y) for each pixel of box inside the clip and stores
    // table applied to (pattern, produced, destination).
    void Generate(const Box& box, const Pattern& pattern, std::uint8_t table,
                  const std::function<std::uint32_t(int, int)>& produce);

private:
    // Calls visit(top, bottom, first, last, left, right) for every band of
    // the clip that meets `box` (limited to the surface and to the canvas's
    // limit): the band's rows within the box, its rectangles [first, last)
    // that meet the box, and the limited box's left and right. Records what
    // it visits as damage.
    template <typename Visit>
    void ForEachClippedPart(const Box& box, Visit&& visit);
    // The same without recording damage, for callers that record what they
    // draw themselves.
    template <typename Visit>
    void ForEachClippedBand(const Box& box, Visit&& visit) const;
    // Calls visit(y, left, right) for every row of every part of `box` inside
    // the clip and the surface, row by row from the top and, within a band
    // of the clip, left to right across its boxes, so that writes go through
    // memory in order. Records what it visits as damage.
    template <typename Visit>
    void ForEachClippedSpan(const Box& box, Visit&& visit);
    // Calls visit(Box) for every part of `box` inside the clip and the
    // surface, in band order. For drawing whose pixels do not depend on
    // each other, where a whole part can be walked row by row with one
    // pointer.
    template <typename Visit>
    void ForEachClippedBox(const Box& box, Visit&& visit);
    // Blends `pixel` by `coverage` over the pixels [left, right) of row y;
    // `alphas` is the coverage row's byte for x = 0.
    void BlendSpan(int y, int left, int right, std::uint32_t pixel, const std::uint8_t* alphas);
    // Stores `pixel` where the bits of `inkRows` (one word a row, bit 0 for
    // column `glyphLeft`) say, over the rows and columns of `inside`.
    void InkRows(const Box& inside, int glyphLeft, int glyphTop, const std::uint64_t* inkRows, std::uint32_t pixel);
    // Fills `part` (inside the surface) with `pixel`.
    void FillRows(const Box& part, std::uint32_t pixel);
    // Copies the run at `source` onto the top row of `part`, and onto each
    // row below it the run `sourceStride` pixels further on.
    void CopyRows(const Box& part, const std::uint32_t* source, std::ptrdiff_t sourceStride);
    // The parts of `box` inside the clip and the surface, in band order.
    std::vector<Box> ClippedParts(const Box& box) const;

    Surface& surface_;
    const Region& clip_;
    Box bounds_;  // the surface, or the part of it drawing is limited to
};

}  // namespace win16
