// Blending a glyph's coverage: every channel of every pixel comes out as
// (ink * alpha + under * (255 - alpha) + 127) / 255, for every alpha and
// every value a channel can have underneath; and a line of glyphs blended
// in one walk over the clip, two-level glyphs inked without blending, equals
// the glyphs blended one by one; and solid fills of any width and offset.
#include <gtest/gtest.h>

#include <vector>

#include "gdi/canvas.h"
#include "gdi/raster_ops.h"
#include "gdi/surface.h"

namespace win16::testing {
namespace {

std::uint32_t Expected(std::uint32_t ink, std::uint32_t under, int alpha) {
    std::uint32_t blended = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int over = (ink >> shift) & 0xFF, below = (under >> shift) & 0xFF;
        blended |= static_cast<std::uint32_t>((over * alpha + below * (255 - alpha) + 127) / 255) << shift;
    }
    return blended;
}

TEST(CanvasTest, BlendingWeighsEveryChannelByTheCoverage) {
    constexpr int kWidth = 256, kHeight = 32;
    Surface surface(kWidth, kHeight, 0);
    const Region clip(Box{0, 0, kWidth, kHeight});
    Canvas canvas(surface, clip);
    auto under = [](int x, int y) {
        return static_cast<std::uint32_t>(x | ((y * 8 + x / 32) << 8) | ((255 - x) << 16));
    };
    std::vector<std::uint8_t> coverage(kWidth * kHeight);
    for (const std::uint32_t ink : {0x000000u, 0xFFFFFFu, 0x80007Fu, 0x01FE40u}) {
        for (int alpha = 0; alpha <= 255; ++alpha) {
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) surface.Row(y)[x] = under(x, y);
            std::fill(coverage.begin(), coverage.end(), static_cast<std::uint8_t>(alpha));
            canvas.BlendCoverage({0, 0, kWidth, kHeight}, ink, coverage.data(), kWidth);
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    ASSERT_EQ(surface.At(x, y), Expected(ink, under(x, y), alpha))
                        << "ink " << std::hex << ink << std::dec << ", alpha " << alpha << " at " << x << "," << y;
        }
    }
}

TEST(CanvasTest, ALineOfGlyphsEqualsItsGlyphsOneByOne) {
    constexpr int kWidth = 80, kHeight = 24;
    // Overlapping glyphs (as with negative bearings), one running off the
    // surface, with coverage of every kind.
    const std::vector<Box> boxes = {{2, 4, 9, 17}, {7, 3, 15, 16}, {14, 6, 14, 6}, {13, 5, 22, 18},
                                    {30, 8, 38, 20}, {36, 2, 44, 14}, {74, 10, 86, 22}};
    std::vector<std::vector<std::uint8_t>> coverages;
    std::vector<std::vector<std::uint64_t>> inkRows;
    std::vector<PlacedCoverage> run;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Box& b = boxes[i];
        // Every other glyph is two-level, drawn without blending.
        const bool twoLevel = i % 2 == 1;
        std::vector<std::uint8_t> coverage(static_cast<std::size_t>((b.right - b.left) * (b.bottom - b.top)));
        for (std::size_t j = 0; j < coverage.size(); ++j)
            coverage[j] = twoLevel ? static_cast<std::uint8_t>((j * 7 + i) % 3 == 0 ? 255 : 0)
                                   : static_cast<std::uint8_t>(j % 5 == 0 ? 0 : j % 7 == 0 ? 255 : (j * 37 + i * 91) % 256);
        inkRows.push_back(InkRowsOf(coverage.data(), b.right - b.left, b.bottom - b.top));
        ASSERT_EQ(inkRows.back().empty(), !twoLevel || b.Empty()) << "glyph " << i;
        coverages.push_back(std::move(coverage));
        run.push_back({b, coverages.back().data(), inkRows.back().empty() ? nullptr : inkRows.back().data()});
    }
    // Clips whose edges cut through glyphs, with holes and separate bands.
    Region holed(Box{0, 0, kWidth, kHeight});
    holed.Subtract(Region(Box{5, 6, 12, 9}));
    holed.Subtract(Region(Box{16, 0, 20, 24}));
    holed.Subtract(Region(Box{33, 11, 80, 13}));
    const std::vector<Region> clips = {Region(Box{0, 0, kWidth, kHeight}), holed, Region(Box{8, 5, 37, 15}),
                                       Region()};
    for (std::size_t c = 0; c < clips.size(); ++c) {
        Surface byRun(kWidth, kHeight, 0xC0C0C0), oneByOne(kWidth, kHeight, 0xC0C0C0);
        Canvas(byRun, clips[c]).BlendCoverageRun(run, 0x000080);
        Canvas single(oneByOne, clips[c]);
        for (const PlacedCoverage& glyph : run)
            single.BlendCoverage(glyph.box, 0x000080, glyph.coverage, glyph.box.right - glyph.box.left);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                ASSERT_EQ(byRun.At(x, y), oneByOne.At(x, y)) << "clip " << c << " at " << x << "," << y;
    }
}

}  // namespace
// A solid fill of every width up to a few dozen pixels, starting at every
// offset within four pixels, over a surface of another colour: exactly the
// box's pixels change, whatever way the fill splits its rows into stores.
TEST(CanvasTest, ASolidFillChangesExactlyItsBoxAtEveryWidthAndOffset) {
    constexpr int kWidth = 64, kHeight = 3;
    constexpr std::uint32_t kUnder = 0x123456, kFill = 0xABCDEF;
    Surface surface(kWidth, kHeight, kUnder);
    const Region clip(Box{0, 0, kWidth, kHeight});
    Canvas canvas(surface, clip);
    for (int left = 0; left < 4; ++left) {
        for (int width = 1; left + width <= kWidth - 4; ++width) {
            const Box box{left, 1, left + width, 2};
            canvas.FillBox(box, Pattern::Solid(kFill), kTablePattern);
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    ASSERT_EQ(surface.At(x, y), box.Contains(x, y) ? kFill : kUnder)
                        << "left " << left << ", width " << width << " at " << x << "," << y;
            canvas.FillBox(box, Pattern::Solid(kUnder), kTablePattern);
        }
    }
}

// Pictures painted among solid boxes in one walk over the clip, a picture
// cut by the clip's holes and bands and by the surface's edge, come out as
// the boxes filled and the pictures copied one by one, later over earlier.
TEST(CanvasTest, PicturesAmongBoxesEqualTheBoxesAndCopiesOneByOne) {
    constexpr int kWidth = 48, kHeight = 20;
    Surface picture(9, 7);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) picture.Row(y)[x] = static_cast<std::uint32_t>(0x010203 * (y * 9 + x));
    const PaintedBox boxes[] = {{{0, 0, kWidth, 8}, 0xFF0000},
                                {{3, 2, 12, 9}, 0, picture.Row(0), picture.Stride()},
                                {{10, 4, 19, 11}, 0, picture.Row(0), picture.Stride()},
                                {{12, 0, 14, kHeight}, 0x00FF00},
                                {{42, 15, 51, 22}, 0, picture.Row(0), picture.Stride()}};
    Region holed(Box{0, 0, kWidth, kHeight});
    holed.Subtract(Region(Box{5, 3, 8, 5}));
    holed.Subtract(Region(Box{15, 0, 17, kHeight}));
    holed.Subtract(Region(Box{0, 6, kWidth, 7}));
    const std::vector<Region> clips = {Region(Box{0, 0, kWidth, kHeight}), holed, Region(Box{4, 3, 44, 17})};
    for (std::size_t c = 0; c < clips.size(); ++c) {
        Surface together(kWidth, kHeight, 0x808080), oneByOne(kWidth, kHeight, 0x808080);
        Canvas(together, clips[c]).PaintBoxes(boxes);
        Canvas single(oneByOne, clips[c]);
        for (const PaintedBox& painted : boxes) {
            if (painted.row)
                single.Blit(painted.box, picture, 0, 0, SourceMapping{}, Pattern{}, kTableSource);
            else
                single.FillBox(painted.box, Pattern::Solid(painted.pixel), kTablePattern);
        }
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                ASSERT_EQ(together.At(x, y), oneByOne.At(x, y)) << "clip " << c << " at " << x << "," << y;
    }
}

}  // namespace win16::testing
