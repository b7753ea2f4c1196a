// Where Rectangle, LineTo, PatBlt and the USER fills put their pixels.
#include "gdi_fixture.h"

namespace win16::testing {
namespace {

// Draws shapes on the fixture's 64 by 48 screen and reads pixels back to pin down exactly which
// ones were touched. Right and bottom edges of rectangles are exclusive, so many checks aim at the
// last pixel inside and the first one outside. Pens, brushes and draw modes set in the DC stay in
// force for later calls in the same test, while Clear repaints the screen between cases and leaves
// the selected brush alone.
constexpr COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255), kGrey = RGB(128, 128, 128);

TEST_F(GdiTest, RectangleOutlinesTheInnerEdgeAndFillsInside) {
    gdi::SelectObject(g, dc, gdi::GetStockObject(g, GRAY_BRUSH));
    ASSERT_TRUE(gdi::Rectangle(g, dc, 2, 1, 7, 5));
    // Outline on columns 2 and 6 and rows 1 and 4; grey strictly inside.
    EXPECT_EQ(Picture(1, 0, 8, 6, kBlack), (std::vector<std::string>{
                                                ".......",
                                                ".#####.",
                                                ".#...#.",
                                                ".#...#.",
                                                ".#####.",
                                                ".......",
                                            }));
    EXPECT_EQ(Picture(2, 1, 7, 5, kGrey),
              (std::vector<std::string>{".....", ".###.", ".###.", "....."}));
}

TEST_F(GdiTest, RectangleWithoutPenFillsOnePixelLess) {
    gdi::SelectObject(g, dc, gdi::GetStockObject(g, NULL_PEN));
    gdi::SelectObject(g, dc, gdi::GetStockObject(g, BLACK_BRUSH));
    gdi::Rectangle(g, dc, 1, 1, 4, 4);
    // Without a pen the right and bottom edges each lose a pixel: 1, 1, 4, 4 inks columns and rows
    // 1 and 2, four pixels in all.
    EXPECT_EQ(InkBox(kBlack), (RECT{1, 1, 3, 3}));
}

TEST_F(GdiTest, RectangleWithInsideFramePenKeepsItsWidthInside) {
    const HPEN pen = gdi::CreatePen(g, PS_INSIDEFRAME, 3, kBlack);
    gdi::SelectObject(g, dc, pen);
    gdi::SelectObject(g, dc, gdi::GetStockObject(g, NULL_BRUSH));
    gdi::Rectangle(g, dc, 10, 10, 20, 20);
    EXPECT_EQ(InkBox(kBlack), (RECT{10, 10, 20, 20}));
    // The three-pixel pen lies wholly inside the left edge, on columns 10 to 12, so 13 is the
    // first column the null brush leaves white.
    EXPECT_EQ(At(12, 15), kBlack);
    EXPECT_EQ(At(13, 15), kWhite);
    gdi::SelectObject(g, dc, gdi::GetStockObject(g, BLACK_PEN));
    gdi::DeleteObject(g, pen);
}

struct LineCase {
    int x0, y0, x1, y1;
    std::vector<std::pair<int, int>> pixels;
};

TEST_F(GdiTest, LineToDrawsUpToButNotIncludingItsEndPoint) {
    // The two slanted lines between 0, 0 and 4, 2 do not ink the same pixels. At x = 1 the exact y
    // is 0.5, and the line stays on the row it came from: 0 going right, 1 going left. A line of
    // no length inks nothing, not even its start.
    const LineCase cases[] = {
        {0, 0, 4, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {3, 2, 3, 0, {{3, 2}, {3, 1}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
        {0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {4, 2, 0, 0, {{4, 2}, {3, 2}, {2, 1}, {1, 1}}},
        {5, 5, 5, 5, {}},
    };
    for (const LineCase& c : cases) {
        Clear(kWhite);
        gdi::MoveTo(g, dc, c.x0, c.y0);
        gdi::LineTo(g, dc, c.x1, c.y1);
        std::vector<std::pair<int, int>> drawn;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (At(x, y) == kBlack) drawn.emplace_back(x, y);
        auto expected = c.pixels;
        // The scan above gathers pixels row by row, so the expected ones, listed in drawing order,
        // are sorted by y and then x.
        std::sort(expected.begin(), expected.end(), [](auto a, auto b) { return std::tie(a.second, a.first) < std::tie(b.second, b.first); });
        EXPECT_EQ(drawn, expected) << "line (" << c.x0 << "," << c.y0 << ")-(" << c.x1 << "," << c.y1 << ")";
    }
}

TEST_F(GdiTest, LineToMovesTheCurrentPositionToItsEndPoint) {
    gdi::MoveTo(g, dc, 0, 0);
    gdi::LineTo(g, dc, 3, 0);
    gdi::LineTo(g, dc, 3, 3);
    EXPECT_EQ(At(3, 0), kBlack);  // the corner is drawn by the second line
    EXPECT_EQ(At(3, 3), kWhite);
    EXPECT_EQ(gdi::MoveTo(g, dc, 0, 0), static_cast<DWORD>(MAKELONG(3, 3)));
}

TEST_F(GdiTest, InvertingDrawModeDrawsAndErasesADragOutline) {
    Clear(RGB(10, 20, 30));
    gdi::SetROP2(g, dc, R2_NOT);
    gdi::SelectObject(g, dc, gdi::GetStockObject(g, NULL_BRUSH));
    gdi::Rectangle(g, dc, 5, 5, 15, 12);
    // Inverting takes each channel from 255: 10, 20, 30 gives 245, 235, 225. A corner belongs to
    // two edges but must be inverted once only, or it would already be back to the background
    // colour.
    EXPECT_EQ(At(5, 5), RGB(245, 235, 225));
    EXPECT_EQ(At(14, 11), RGB(245, 235, 225));
    EXPECT_EQ(At(6, 6), RGB(10, 20, 30));
    gdi::Rectangle(g, dc, 5, 5, 15, 12);
    EXPECT_EQ(CountOther(RGB(10, 20, 30)), 0);
}

TEST_F(GdiTest, PatBltRasterOperations) {
    struct Case {
        DWORD rop;
        COLORREF before, after;
    } cases[] = {
        {PATCOPY, RGB(1, 2, 3), kGrey},
        {PATINVERT, RGB(255, 0, 128), RGB(127, 128, 0)},
        {DSTINVERT, RGB(255, 0, 128), RGB(0, 255, 127)},
        {BLACKNESS, RGB(1, 2, 3), kBlack},
        {WHITENESS, RGB(1, 2, 3), kWhite},
    };
    // PATINVERT is an XOR with this brush, 128 in each channel: 255 becomes 127, 0 becomes 128 and
    // 128 becomes 0.
    gdi::SelectObject(g, dc, gdi::GetStockObject(g, GRAY_BRUSH));
    for (const Case& c : cases) {
        Clear(c.before);
        // 4 and 5 are a width and a height, not a corner: columns 2 to 5 and rows 3 to 7 change.
        ASSERT_TRUE(gdi::PatBlt(g, dc, 2, 3, 4, 5, c.rop));
        EXPECT_EQ(At(2, 3), c.after) << std::hex << c.rop;
        EXPECT_EQ(At(5, 7), c.after) << std::hex << c.rop;
        EXPECT_EQ(At(6, 7), c.before) << std::hex << c.rop;
        EXPECT_EQ(At(5, 8), c.before) << std::hex << c.rop;
    }
    // SRCCOPY needs a source bitmap, which PatBlt does not have, so it is refused.
    EXPECT_FALSE(gdi::PatBlt(g, dc, 0, 0, 1, 1, SRCCOPY));
}

TEST_F(GdiTest, FillFrameAndInvertRectCoverExactlyTheirRectangle) {
    const RECT r{3, 2, 9, 6};
    gdi::FillRect(g, dc, &r, gdi::GetStockObject(g, BLACK_BRUSH));
    EXPECT_EQ(InkBox(kBlack), r);
    Clear(kWhite);
    gdi::FrameRect(g, dc, &r, gdi::GetStockObject(g, BLACK_BRUSH));
    EXPECT_EQ(InkBox(kBlack), r);
    EXPECT_EQ(At(4, 3), kWhite);
    gdi::InvertRect(g, dc, &r);
    EXPECT_EQ(At(3, 2), kWhite);
    EXPECT_EQ(At(4, 3), kBlack);
    // A COLOR_ value + 1 in place of a brush paints the system colour.
    gdi::FillRect(g, dc, &r, static_cast<HBRUSH>(COLOR_ACTIVECAPTION + 1));
    EXPECT_EQ(At(3, 2), RGB(0, 0, 128));
}

// A frame is the rectangle's outermost pixels: a rectangle one pixel thin
// is framed whole, and an empty one not at all.
TEST_F(GdiTest, FrameRectInksTheRectanglesOutermostPixelsOnly) {
    struct Case {
        const char* what;
        RECT rect;
        int inked;
    };
    // The six by four frame has 6 + 6 + 4 + 4 pixels less the 4 corners counted twice, which makes
    // 16.
    const Case cases[] = {
        {"six by four", {3, 2, 9, 6}, 16}, {"one pixel wide", {3, 2, 4, 6}, 4}, {"one pixel high", {3, 2, 9, 3}, 6},
        {"two by two", {3, 2, 5, 4}, 4},   {"empty", {3, 2, 3, 6}, 0},          {"inverted", {9, 6, 3, 2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clear(kWhite);
        // The result is 1 even for the empty and inverted rectangles, so it does not tell whether
        // anything was drawn.
        EXPECT_EQ(gdi::FrameRect(g, dc, &c.rect, gdi::GetStockObject(g, BLACK_BRUSH)), 1);
        int inked = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (At(x, y) == kBlack) {
                    ++inked;
                    const bool onEdge = x == c.rect.left || x == c.rect.right - 1 || y == c.rect.top ||
                                        y == c.rect.bottom - 1;
                    EXPECT_TRUE(onEdge) << x << "," << y;
                }
        EXPECT_EQ(inked, c.inked);
        // With no ink at all InkBox returns its starting box 64, 48, 0, 0, which would not match
        // an empty case's rectangle.
        if (c.inked > 0) EXPECT_EQ(InkBox(kBlack), c.rect);
    }
}

TEST_F(GdiTest, SetPixelAndGetPixelRoundTripAndRefuseOutsideTheClip) {
    EXPECT_EQ(gdi::SetPixel(g, dc, 7, 8, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(gdi::GetPixel(g, dc, 7, 8), RGB(1, 2, 3));
    EXPECT_EQ(gdi::GetPixel(g, dc, kWidth, 0), kInvalidColor);
    EXPECT_EQ(gdi::SetPixel(g, dc, -1, 0, kBlack), kInvalidColor);
    EXPECT_EQ(gdi::GetPixel(g, 0x7777, 0, 0), kInvalidColor);
}

}  // namespace
}  // namespace win16::testing
