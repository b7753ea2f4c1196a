// A surface with padded rows draws the same picture as one without: every
// canvas operation, one after another, through a clip with a hole in it,
// compared pixel for pixel through Pixels(), which must also follow what is
// drawn after it was last called.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "gdi/canvas.h"
#include "gdi/graphics.h"
#include "gdi/operations.h"
#include "gdi/raster_ops.h"
#include "gdi/surface.h"

namespace win16::testing {
namespace {

// Runs one list of drawing steps on two surfaces, one with a gap after each row and one without,
// and compares their pictures after each step. The steps build on one another's pixels, so their
// order is part of the test. Pixels() gives rows packed kWidth apart for both surfaces, while
// Stride() and ScreenStride() give the distance between stored rows. The last test compares a
// Graphics screen's stored rows with its picture in the same way.
constexpr int kWidth = 256, kHeight = 12;

// A step gets the surface as well as its canvas, because the copies within a surface use it as
// their source.
struct Step {
    std::string name;
    std::function<void(Canvas&, Surface&)> draw;
};

// One step keeps a reference to `picture`, which must therefore outlive the returned list.
std::vector<Step> Steps(const Surface& picture) {
    // Four pixels, to match the width of the boxes that use it. It is static because the steps run
    // after this function has returned.
    static const std::uint32_t run[4] = {0x000000, 0x00C0C0, 0x00C0C0, 0x000000};
    static const std::uint8_t coverage[3 * 2] = {0, 128, 255, 64, 255, 1};
    return {
        {"whole surface", [](Canvas& c, Surface&) { c.FillBox({0, 0, kWidth, kHeight}, Pattern::Solid(0x808080), kTablePattern); }},
        {"rows across the surface", [](Canvas& c, Surface&) { c.FillBox({0, 1, kWidth, 11}, Pattern::Solid(0x102030), kTablePattern); }},
        {"narrow box", [](Canvas& c, Surface&) { c.FillBox({95, 2, 105, 9}, Pattern::Solid(0xFF0000), kTablePattern); }},
        {"inverted box", [](Canvas& c, Surface&) { c.FillBox({90, 0, 150, 12}, Pattern{}, kTableInvert); }},
        {"side runs and boxes", [](Canvas& c, Surface&) {
             const PaintedBox boxes[] = {{{0, 0, kWidth, 2}, 0x00FF00, nullptr},
                                         {{98, 0, 102, kHeight}, 0, run},
                                         {{250, 1, 254, 11}, 0, run},
                                         {{138, 2, 142, 10}, 0, run}};
             c.PaintBoxes(boxes);
         }},
        {"glyph", [](Canvas& c, Surface&) { c.BlendCoverage({137, 5, 140, 7}, 0xFFFFFF, coverage, 3); }},
        {"copy within, down and right", [](Canvas& c, Surface& s) {
             // Source and target overlap, three columns and two rows apart. Copying from the top
             // row down would overwrite rows before they are read; the next step shifts the other
             // way and so needs the opposite order.
             c.Blit({3, 2, kWidth, kHeight}, s, 0, 0, SourceMapping{}, Pattern{}, kTableSource);
         }},
        {"copy within, up and left", [](Canvas& c, Surface& s) {
             c.Blit({0, 0, kWidth - 5, kHeight - 1}, s, 5, 1, SourceMapping{}, Pattern{}, kTableSource);
         }},
        {"copy from a picture", [&picture](Canvas& c, Surface&) {
             c.Blit({10, 0, 10 + picture.Width(), picture.Height()}, picture, 0, 0, SourceMapping{}, Pattern{},
                    kTableSource);
         }},
        {"one pixel", [](Canvas& c, Surface&) { c.Plot(255, 11, 0x123456, kTablePattern); }},
    };
}

TEST(SurfaceTest, PaddedRowsShowTheSamePictureAsRowsWithoutGaps) {
    Surface padded(kWidth, kHeight, 0x445566, RowPadding::AgainstCacheConflicts);
    Surface plain(kWidth, kHeight, 0x445566, RowPadding::None);
    // Without a real gap in the padded rows the comparison would prove nothing.
    ASSERT_GT(padded.Stride(), kWidth);
    ASSERT_EQ(plain.Stride(), kWidth);
    Surface picture(kWidth / 2, 5, 0);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) picture.Row(y)[x] = static_cast<std::uint32_t>(x * 0x010203 + y);
    Region clip(Box{0, 0, kWidth, kHeight});
    clip.Subtract(Region(Box{100, 3, 140, 7}));
    Canvas onPadded(padded, clip), onPlain(plain, clip);
    for (const Step& step : Steps(picture)) {
        step.draw(onPadded, padded);
        step.draw(onPlain, plain);
        // Fetched again after each step, so a picture left over from an earlier call would be
        // caught here.
        const std::uint32_t* shown = padded.Pixels();
        const std::uint32_t* expected = plain.Pixels();
        for (int i = 0; i < kWidth * kHeight; ++i)
            ASSERT_EQ(shown[i], expected[i]) << "after " << step.name << " at " << i % kWidth << "," << i / kWidth;
    }
}

TEST(SurfaceTest, OnlyTheScreenLengthsArePadded) {
    // A row of 1024 gets 16 extra pixels and one of 640 none; without a padding argument there is
    // no gap either.
    EXPECT_EQ(Surface(1024, 2, 0, RowPadding::AgainstCacheConflicts).Stride(), 1040);
    EXPECT_EQ(Surface(640, 2, 0, RowPadding::AgainstCacheConflicts).Stride(), 640);
    EXPECT_EQ(Surface(1024, 2, 0).Stride(), 1024);
}

// A window front end reads the screen's own rows for the rectangles it
// uploads; they must hold what Pixels() shows, drawn on since or not.
TEST(SurfaceTest, TheScreensOwnRowsHoldWhatItsPictureShows) {
    Graphics g(kWidth, kHeight);
    ASSERT_GT(g.ScreenStride(), kWidth);
    const Region all(Box{0, 0, kWidth, kHeight});
    const HDC dc = g.CreateScreenDC(0, 0, *all.native());
    for (int step = 0; step < 2; ++step) {
        // Blue goes from 0 to 90 in the second round, so if only one of the two views followed the
        // new drawing they would differ.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; x += 7) gdi::SetPixel(g, dc, x, y, RGB(x, y * 20, step * 90));
        const std::uint32_t* rows = g.ScreenRows();
        const std::uint32_t* picture = g.Pixels();
        // The picture's rows are kWidth apart and the screen's ScreenStride() apart. Just kWidth
        // pixels of each are compared, which leaves the gap out.
        for (int y = 0; y < kHeight; ++y)
            ASSERT_TRUE(std::equal(picture + y * kWidth, picture + (y + 1) * kWidth, rows + y * g.ScreenStride()))
                << "row " << y << " after " << step + 1 << " rounds of drawing";
    }
    g.DeleteScreenDC(dc);
}

}  // namespace
}  // namespace win16::testing
