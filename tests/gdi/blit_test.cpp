// BitBlt and StretchBlt: 1:1 copies, enlarging, and the three ways of
// shrinking (WHITEONBLACK keeps light pixels by OR, BLACKONWHITE dark ones
// by AND, COLORONCOLOR drops rows and columns).
#include "gdi_fixture.h"

namespace win16::testing {
namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255);

class BlitTest : public GdiTest {
protected:
    // A memory DC holding a bitmap whose pixels are given row by row:
    // '#' black, '.' white, 'r' red.
    HDC MemoryWith(const std::vector<std::string>& rows) {
        const HDC memory = gdi::CreateCompatibleDC(g, dc);
        const HBITMAP bitmap = gdi::CreateCompatibleBitmap(g, dc, static_cast<INT>(rows[0].size()),
                                                           static_cast<INT>(rows.size()));
        previous = gdi::SelectObject(g, memory, bitmap);
        for (std::size_t y = 0; y < rows.size(); ++y)
            for (std::size_t x = 0; x < rows[y].size(); ++x) {
                const char c = rows[y][x];
                gdi::SetPixel(g, memory, x, y, c == '#' ? kBlack : c == 'r' ? RGB(255, 0, 0) : kWhite);
            }
        return memory;
    }
    void Release(HDC memory) {
        const HBITMAP bitmap = gdi::SelectObject(g, memory, previous);
        gdi::DeleteDC(g, memory);
        gdi::DeleteObject(g, bitmap);
    }
    HGDIOBJ previous = 0;
};

TEST_F(BlitTest, StretchBltOneToOneCopiesPixelForPixel) {
    const std::vector<std::string> picture{"#..#r", ".##..", "r...#"};
    const HDC memory = MemoryWith(picture);
    gdi::SetStretchBltMode(g, dc, WHITEONBLACK);
    ASSERT_TRUE(gdi::StretchBlt(g, dc, 10, 20, 5, 3, memory, 0, 0, 5, 3, SRCCOPY));
    EXPECT_EQ(Picture(10, 20, 15, 23, kBlack), (std::vector<std::string>{"#..#.", ".##..", "....#"}));
    EXPECT_EQ(At(14, 20), RGB(255, 0, 0));
    EXPECT_EQ(CountOther(kWhite), 7);
    Release(memory);
}

TEST_F(BlitTest, StretchBltEnlargesEachPixelIntoABlock) {
    const HDC memory = MemoryWith({"#.", ".#"});
    gdi::StretchBlt(g, dc, 0, 0, 6, 4, memory, 0, 0, 2, 2, SRCCOPY);
    EXPECT_EQ(Picture(0, 0, 7, 5, kBlack),
              (std::vector<std::string>{"###....", "###....", "...###.", "...###.", "......."}));
    Release(memory);
}

TEST_F(BlitTest, ShrinkingCombinesDroppedPixelsByTheStretchMode) {
    // Each 2 x 2 block of the source becomes one pixel.
    const std::vector<std::string> picture{"#..#", "##.#", "####", "#..."};
    struct Case {
        INT mode;
        std::vector<std::string> expected;
    } cases[] = {
        {WHITEONBLACK, {"..", ".."}},  // any white pixel wins
        {BLACKONWHITE, {"##", "##"}},  // any black pixel wins
        {COLORONCOLOR, {"#.", "##"}},  // the top-left pixel of each block is kept
    };
    for (const Case& c : cases) {
        Clear(RGB(0, 0, 255));
        const HDC memory = MemoryWith(picture);
        gdi::SetStretchBltMode(g, dc, c.mode);
        gdi::StretchBlt(g, dc, 0, 0, 2, 2, memory, 0, 0, 4, 4, SRCCOPY);
        EXPECT_EQ(Picture(0, 0, 2, 2, kBlack), c.expected) << "mode " << c.mode;
        EXPECT_EQ(At(2, 0), RGB(0, 0, 255));
        Release(memory);
    }
}

TEST_F(BlitTest, MonochromeSourcePaintsInTheDestinationsTextAndBackgroundColours) {
    const BYTE bits[] = {0xA0, 0x00};  // one row, 16-bit padded: 1 0 1 0
    const HBITMAP mono = gdi::CreateBitmap(g, 4, 1, 1, 1, bits);
    const HDC memory = gdi::CreateCompatibleDC(g, dc);
    const HGDIOBJ old = gdi::SelectObject(g, memory, mono);
    gdi::SetTextColor(g, dc, RGB(255, 0, 0));
    gdi::SetBkColor(g, dc, RGB(0, 255, 0));
    gdi::BitBlt(g, dc, 0, 0, 4, 1, memory, 0, 0, SRCCOPY);
    EXPECT_EQ(At(0, 0), RGB(0, 255, 0));
    EXPECT_EQ(At(1, 0), RGB(255, 0, 0));
    EXPECT_EQ(At(2, 0), RGB(0, 255, 0));
    gdi::SelectObject(g, memory, old);
    gdi::DeleteDC(g, memory);
    gdi::DeleteObject(g, mono);
}

TEST_F(BlitTest, BitBltRasterOperationsCombineSourceAndDestination) {
    const HDC memory = MemoryWith({"#."});
    struct Case {
        DWORD rop;
        COLORREF destination, onBlack, onWhite;
    } cases[] = {
        {SRCCOPY, RGB(9, 9, 9), kBlack, kWhite},
        {SRCPAINT, RGB(9, 9, 9), RGB(9, 9, 9), kWhite},
        {SRCAND, RGB(9, 9, 9), kBlack, RGB(9, 9, 9)},
        {SRCINVERT, RGB(9, 9, 9), RGB(9, 9, 9), RGB(246, 246, 246)},
        {NOTSRCCOPY, RGB(9, 9, 9), kWhite, kBlack},
    };
    for (const Case& c : cases) {
        Clear(c.destination);
        gdi::BitBlt(g, dc, 3, 3, 2, 1, memory, 0, 0, c.rop);
        EXPECT_EQ(At(3, 3), c.onBlack) << std::hex << c.rop;
        EXPECT_EQ(At(4, 3), c.onWhite) << std::hex << c.rop;
    }
    Release(memory);
    EXPECT_FALSE(gdi::BitBlt(g, dc, 0, 0, 1, 1, 0x7777, 0, 0, SRCCOPY));
}

// A copy from the screen onto itself, through a clip of several boxes in
// one band, in every direction: each pixel shows what stood at its source
// before the copy, as if the source had been read completely first.
TEST_F(BlitTest, ACopyWithinTheScreenReadsEverySourcePixelBeforeItIsOverwritten) {
    const int moves[][2] = {{3, 0}, {-3, 0}, {0, 2}, {0, -2}, {4, 3}, {-4, -3}, {5, -2}, {-5, 2}};
    for (const auto& move : moves) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) gdi::SetPixel(g, dc, x, y, RGB(x * 4, y * 5, (x * y) & 0xFF));
        const std::vector<std::uint32_t> before(g.Pixels(), g.Pixels() + kWidth * kHeight);
        Region clip(Box{4, 4, 20, 40});
        clip.Unite(Region(Box{22, 4, 40, 40}));
        clip.Unite(Region(Box{10, 30, 60, 44}));
        const HDC clipped = g.CreateScreenDC(0, 0, *clip.native());
        const int dx = move[0], dy = move[1];
        ASSERT_TRUE(gdi::BitBlt(g, clipped, dx, dy, kWidth, kHeight, clipped, 0, 0, SRCCOPY));
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const bool copied = clip.Contains(x, y) && x - dx >= 0 && x - dx < kWidth && y - dy >= 0 &&
                                    y - dy < kHeight;
                const std::uint32_t expected = copied ? before[(y - dy) * kWidth + (x - dx)] : before[y * kWidth + x];
                ASSERT_EQ(g.Pixels()[y * kWidth + x], expected) << "move " << dx << "," << dy << " at " << x << "," << y;
            }
        }
        g.DeleteScreenDC(clipped);
    }
}

}  // namespace
}  // namespace win16::testing
