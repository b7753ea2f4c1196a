// Drawing through a DC never touches a pixel outside its clip: USER's
// region, the program's own clip functions, and a memory bitmap's edges.
#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "gdi_fixture.h"

namespace win16::testing {
namespace {

// Draws through DCs whose clips are known, then checks pixels, clip boxes and region codes against
// expected values. The random fills and the styled lines are checked pixel by pixel against a mask
// worked out in the test itself, so a missing pixel fails as surely as a stray one. The other
// tests use hand-picked boxes and sample their edges. Boxes are half open throughout: left and top
// belong to them, right and bottom do not. A DC's origin shifts what is drawn, while its device
// clip is given in screen coordinates.
constexpr COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255);

// Random clip regions and random fills, against a second computation of
// which pixels must change: inside the fill box and inside some clip box.
TEST_F(GdiTest, FillsThroughARandomClipRegionChangeExactlyTheClippedPixels) {
    // The fixed seed gives the same boxes on each run, so the round number in a failure is enough
    // to reproduce it.
    std::mt19937 random(1234);
    // Yields 0 to limit inclusive, because a box's right or bottom edge may equal the surface
    // size.
    auto coordinate = [&](int limit) { return static_cast<int>(random() % (limit + 1)); };
    for (int round = 0; round < 40; ++round) {
        std::vector<Box> boxes;
        Region clip;
        for (int i = 0; i < 4; ++i) {
            const int x0 = coordinate(kWidth), y0 = coordinate(kHeight), x1 = coordinate(kWidth),
                      y1 = coordinate(kHeight);
            // Two random corners come in either order, so they are sorted here. Equal coordinates
            // give an empty box, which adds no pixel to the clip.
            const Box box{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
            boxes.push_back(box);
            clip.Unite(Region(box));
        }
        // The range is -5 to 5, so the fill's own coordinates differ from the screen's in most
        // rounds.
        const int originX = coordinate(10) - 5, originY = coordinate(10) - 5;
        const HDC clipped = g.CreateScreenDC(originX, originY, *clip.native());
        Clear(kWhite);
        // Unlike the clip boxes, these corners stay unsorted. With left 40 and right 10 no x
        // satisfies both comparisons in inFill, so the test expects a reversed rectangle to paint
        // nothing.
        const RECT fill{static_cast<INT>(coordinate(kWidth)), static_cast<INT>(coordinate(kHeight)),
                        static_cast<INT>(coordinate(kWidth)), static_cast<INT>(coordinate(kHeight))};
        gdi::FillRect(g, clipped, &fill, gdi::GetStockObject(g, BLACK_BRUSH));
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                bool inClip = false;
                // Tests the plain list of boxes instead of asking the Region, so an error in Unite
                // cannot hide in the expectation.
                for (const Box& b : boxes) inClip |= x >= b.left && x < b.right && y >= b.top && y < b.bottom;
                // The clip is compared in screen coordinates, but the fill needs the origin taken
                // off first: with originX 3 and fill.left 10, the first column painted is x = 13.
                const bool inFill = x - originX >= fill.left && x - originX < fill.right && y - originY >= fill.top &&
                                    y - originY < fill.bottom;
                ASSERT_EQ(At(x, y) == kBlack, inClip && inFill) << "round " << round << " at " << x << "," << y;
            }
        }
        g.DeleteScreenDC(clipped);
    }
}

// A styled line cut by a clip, or starting off the surface, keeps the dash
// pattern it has from its first point: step i of a dotted line is drawn
// when i % 6 < 3, of a dashed one when i % 24 < 18.
TEST_F(GdiTest, ClippedStyledLinesKeepTheirDashesFromTheirStart) {
    struct Case {
        int style;
        int x0, y0, x1, y1;
    };
    const Case cases[] = {
        {PS_DOT, 2, 5, 60, 5},    {PS_DOT, 61, 7, -9, 7},  {PS_DASH, -30, 9, 64, 9}, {PS_DASH, 50, 11, 3, 11},
        {PS_DOT, 7, 1, 7, 47},    {PS_DOT, 9, 47, 9, -20}, {PS_DASH, 30, -25, 30, 47}, {PS_DASH, 33, 46, 33, 0},
        {PS_SOLID, -5, 13, 70, 13},
    };
    // Three boxes with gaps between them, so a line along a row is cut into several pieces, and
    // each must resume the pattern at the right step.
    Region clip(Box{4, 0, 12, 48});
    clip.Unite(Region(Box{20, 3, 41, 30}));
    clip.Unite(Region(Box{45, 0, 64, 40}));
    const HDC clipped = g.CreateScreenDC(0, 0, *clip.native());
    for (const Case& c : cases) {
        Clear(kWhite);
        const HPEN pen = gdi::CreatePen(g, c.style, 1, kBlack);
        const HGDIOBJ old = gdi::SelectObject(g, clipped, pen);
        gdi::MoveTo(g, clipped, c.x0, c.y0);
        gdi::LineTo(g, clipped, c.x1, c.y1);
        // The pen has to leave the DC before it is deleted, since GDI objects must not be deleted
        // while selected.
        gdi::SelectObject(g, clipped, old);
        gdi::DeleteObject(g, pen);
        const int sx = c.x1 > c.x0 ? 1 : c.x1 < c.x0 ? -1 : 0, sy = c.y1 > c.y0 ? 1 : c.y1 < c.y0 ? -1 : 0;
        // LineTo leaves out its end point, so the line from x = 2 to x = 60 has 58 steps and last
        // touches x = 59.
        const int steps = std::max(std::abs(c.x1 - c.x0), std::abs(c.y1 - c.y0));
        std::vector<bool> expected(kWidth * kHeight, false);
        for (int i = 0; i < steps; ++i) {
            // Moving one pixel per step in each direction is exact only for horizontal, vertical
            // and 45 degree lines; a case with another slope would need a different calculation.
            const int x = c.x0 + i * sx, y = c.y0 + i * sy;
            // The dashed line from x = -30 reaches x = 36 at step 66, and 66 % 24 = 18 starts a
            // gap. Counting from the surface edge instead would give 36 % 24 = 12 and wrongly draw
            // it.
            const bool on = c.style == PS_DOT ? i % 6 < 3 : c.style == PS_DASH ? i % 24 < 18 : true;
            // The bounds are tested before the index is formed, as a point off the surface would
            // write to another row or outside the vector.
            if (on && x >= 0 && x < kWidth && y >= 0 && y < kHeight && clip.Contains(x, y))
                expected[y * kWidth + x] = true;
        }
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                ASSERT_EQ(At(x, y) == kBlack, expected[y * kWidth + x])
                    << "line " << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1 << " at " << x << "," << y;
    }
    g.DeleteScreenDC(clipped);
}

TEST_F(GdiTest, ScreenDcDrawsAtItsOriginAndStopsAtItsClip) {
    const Region clip(Box{10, 10, 20, 20});
    const HDC window = g.CreateScreenDC(10, 10, *clip.native());
    gdi::SelectObject(g, window, gdi::GetStockObject(g, BLACK_BRUSH));
    // With the origin at 10 this spans 5 to 60 on the screen, so its outline falls outside the
    // clip and only the brush's fill shows. That is why the black brush is selected first.
    gdi::Rectangle(g, window, -5, -5, 50, 50);
    gdi::MoveTo(g, window, 0, 5);
    gdi::LineTo(g, window, 40, 5);
    EXPECT_EQ(InkBox(kBlack), (RECT{10, 10, 20, 20}));
    RECT box{};
    EXPECT_EQ(gdi::GetClipBox(g, window, &box), SIMPLEREGION);
    // The clip box comes back relative to the DC's origin: screen 10 to 20 becomes 0 to 10.
    EXPECT_EQ(box, (RECT{0, 0, 10, 10}));
    g.SetScreenDCClip(window, 30, 30, *Region(Box{30, 30, 32, 32}).native());
    // With the old origin and clip this would have whitened (15, 15), which must still be black
    // from the rectangle.
    gdi::PatBlt(g, window, 0, 0, 100, 100, WHITENESS);
    EXPECT_EQ(At(31, 31), kWhite);
    EXPECT_EQ(At(15, 15), kBlack);
    g.DeleteScreenDC(window);
}

TEST_F(GdiTest, ProgramClipFunctionsNarrowTheDeviceClip) {
    EXPECT_EQ(gdi::IntersectClipRect(g, dc, 4, 4, 20, 12), SIMPLEREGION);
    // The hole runs the full height of the clip and leaves x 4 to 8 and 12 to 20, two separate
    // boxes, hence COMPLEXREGION.
    EXPECT_EQ(gdi::ExcludeClipRect(g, dc, 8, 4, 12, 12), COMPLEXREGION);
    gdi::PatBlt(g, dc, 0, 0, kWidth, kHeight, BLACKNESS);
    EXPECT_EQ(At(4, 4), kBlack);
    EXPECT_EQ(At(19, 11), kBlack);
    EXPECT_EQ(At(8, 6), kWhite);
    EXPECT_EQ(At(20, 6), kWhite);
    // SaveDC keeps the clip; RestoreDC brings back the one saved.
    const INT level = gdi::SaveDC(g, dc);
    const HRGN region = gdi::CreateRectRgn(g, 0, 0, 2, 2);
    // This region lies wholly outside the current clip, yet becomes the clip: selecting replaces
    // the program's clip, where IntersectClipRect narrows it.
    EXPECT_EQ(gdi::SelectClipRgn(g, dc, region), SIMPLEREGION);
    RECT box{};
    gdi::GetClipBox(g, dc, &box);
    EXPECT_EQ(box, (RECT{0, 0, 2, 2}));
    EXPECT_TRUE(gdi::RestoreDC(g, dc, level));
    gdi::GetClipBox(g, dc, &box);
    // The box surrounds both remaining pieces, so the hole does not show in it.
    EXPECT_EQ(box, (RECT{4, 4, 20, 12}));
    // A zero handle drops the program's clip, leaving the single box of the device.
    EXPECT_EQ(gdi::SelectClipRgn(g, dc, 0), SIMPLEREGION);
    gdi::DeleteObject(g, region);
}

// GetClipBox hands the clip back in logical coordinates as the 16-bit
// differences of its device edges and the origins, and the clip functions
// take a logical rectangle to device pixels without wrapping it: a table of
// origins and rectangles at the ends of the 16-bit range.
TEST_F(GdiTest, ClipBoxesAndClipRectanglesAtTheSixteenBitRangesEnds) {
    constexpr INT kLow = -32768, kHigh = 32767;
    struct Case {
        const char* what;
        int dcX;  // the screen position of the DC's device (0, 0)
        POINT windowOrigin, viewportOrigin;
        bool narrow;
        RECT narrowTo;  // logical, given to IntersectClipRect when `narrow`
        INT complexity;
        RECT box;
    };
    const Case cases[] = {
        {"ordinary", 0, {0, 0}, {0, 0}, false, {}, SIMPLEREGION, {0, 0, kWidth, kHeight}},
        {"window origin at the high end", 0, {kHigh, kHigh}, {0, 0}, false, {}, SIMPLEREGION,
         {kHigh, kHigh, kLow + kWidth - 1, kLow + kHeight - 1}},
        {"window origin at the low end", 0, {kLow, kLow}, {0, 0}, false, {}, SIMPLEREGION,
         {kLow, kLow, kLow + kWidth, kLow + kHeight}},
        {"viewport at the high end", 0, {0, 0}, {kHigh, kHigh}, false, {}, SIMPLEREGION,
         {-kHigh, -kHigh, kWidth - kHigh, kHeight - kHigh}},
        {"origins a whole range apart", 0, {kHigh, kHigh}, {kLow, kLow}, false, {}, SIMPLEREGION,
         {-1, -1, kWidth - 1, kHeight - 1}},
        {"device edges past the range", kLow + 8, {0, 0}, {0, 0}, false, {}, SIMPLEREGION,
         {kHigh - 7, 0, kLow + kWidth - 8, kHeight}},
        {"narrowed at the high end", 0, {kHigh - 20, kHigh - 20}, {0, 0}, true,
         {kHigh - 10, kHigh - 10, kHigh, kHigh}, SIMPLEREGION, {kHigh - 10, kHigh - 10, kHigh, kHigh}},
        {"narrowed to a rectangle a whole range away", 0, {kLow, kLow}, {kHigh, kHigh}, true, {1, 1, 11, 11},
         NULLREGION, {1, 1, 1, 1}},
        {"narrowed to nothing", 0, {kHigh, kHigh}, {0, 0}, true, {0, 0, 10, 10}, NULLREGION,
         {kHigh, kHigh, kHigh, kHigh}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HDC placed = g.CreateScreenDC(c.dcX, 0, *Region(Box{0, 0, kWidth, kHeight}).native());
        gdi::SetWindowOrg(g, placed, c.windowOrigin.x, c.windowOrigin.y);
        gdi::SetViewportOrg(g, placed, c.viewportOrigin.x, c.viewportOrigin.y);
        if (c.narrow) {
            EXPECT_EQ(gdi::IntersectClipRect(g, placed, c.narrowTo.left, c.narrowTo.top, c.narrowTo.right,
                                             c.narrowTo.bottom),
                      c.complexity);
        }
        RECT box{};
        EXPECT_EQ(gdi::GetClipBox(g, placed, &box), c.complexity);
        EXPECT_EQ(box, c.box);
        g.DeleteScreenDC(placed);
    }
}

TEST_F(GdiTest, CombineRgnModes) {
    const HRGN a = gdi::CreateRectRgn(g, 0, 0, 10, 10), b = gdi::CreateRectRgn(g, 5, 0, 15, 10);
    const HRGN out = gdi::CreateRectRgn(g, 0, 0, 0, 0);
    // The regions overlap from x = 5 to 10. AND leaves that strip, OR joins to 0 to 15, DIFF
    // leaves 0 to 5, and XOR leaves 0 to 5 and 10 to 15, the one result needing two boxes.
    struct Case {
        INT mode, result;
    } cases[] = {{RGN_AND, SIMPLEREGION}, {RGN_OR, SIMPLEREGION}, {RGN_XOR, COMPLEXREGION},
                 {RGN_DIFF, SIMPLEREGION}, {RGN_COPY, SIMPLEREGION}};
    for (const Case& c : cases) EXPECT_EQ(gdi::CombineRgn(g, out, a, b, c.mode), c.result) << c.mode;
    EXPECT_EQ(gdi::CombineRgn(g, out, a, a, RGN_DIFF), NULLREGION);
    EXPECT_EQ(gdi::CombineRgn(g, out, a, 0x7777, RGN_AND), ERROR);
    for (HRGN r : {a, b, out}) gdi::DeleteObject(g, r);
}

// What the screen reports as drawn is a region: two fills far apart come back
// as their own two boxes, not as the box around both, and once taken the
// damage is gone.
TEST_F(GdiTest, DrawnPixelsAreReportedAsTheBoxesOfARegion) {
    // Discards damage left from setting up the surface, which would otherwise be mixed with the
    // two fills.
    g.TakeDamage();
    const RECT first{2, 3, 6, 8}, second{40, 30, 50, 36};
    gdi::FillRect(g, dc, &first, gdi::GetStockObject(g, BLACK_BRUSH));
    gdi::FillRect(g, dc, &second, gdi::GetStockObject(g, BLACK_BRUSH));
    std::vector<RECT> damaged;
    for (const ScreenBox& box : g.TakeDamage())
        damaged.push_back({static_cast<INT>(box.left), static_cast<INT>(box.top), static_cast<INT>(box.right),
                           static_cast<INT>(box.bottom)});
    // Vectors compare in order, so the upper box must be reported first.
    EXPECT_EQ(damaged, (std::vector<RECT>{first, second}));
    EXPECT_TRUE(g.TakeDamage().empty());
}

}  // namespace
}  // namespace win16::testing
