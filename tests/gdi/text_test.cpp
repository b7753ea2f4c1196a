// Fonts and text: the bold Arial request, the system font, DrawText's
// placement and prefixes, and drawing without anti-aliasing.
#include <algorithm>
#include <cstring>
#include <set>

#include "gdi/font_cache.h"
#include "gdi_fixture.h"

namespace win16::testing {
namespace {

// Checks what text drawing puts on the screen's pixels and what the measuring calls return. Most
// tests measure with GetTextMetrics or GetTextExtent, draw, and compare pixels read back through
// the fixture with positions worked out from that measured size, so no glyph shapes are written
// down here. Tests that call Use draw in an Arial request, which TearDown deselects and deletes;
// the others keep the font the dc starts with. A grey background makes a text's whole cell
// visible, while transparent mode leaves only its ink.
constexpr COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255);

// Callers pass a negative height, which asks for the character height without internal leading; a
// positive one would ask for the cell height. Fields not set here stay zero, so the face is
// upright unless a caller sets lfItalic.
LOGFONT BoldArial(int height) {
    LOGFONT font{};
    font.lfHeight = static_cast<INT>(height);
    font.lfWeight = FW_BOLD;
    font.lfOutPrecision = 3;
    font.lfClipPrecision = 2;
    font.lfQuality = DRAFT_QUALITY;
    font.lfPitchAndFamily = 0x49;
    std::strcpy(font.lfFaceName, "Arial");
    return font;
}

class TextTest : public GdiTest {
protected:
    // Keeps the font that was selected before, for TearDown to put back. A second call needs a
    // TearDown in between, or the first font's handle is lost.
    void Use(const LOGFONT& request) {
        font = gdi::CreateFontIndirect(g, &request);
        old = gdi::SelectObject(g, dc, font);
    }
    // Puts the old font back before deleting, since a font must not be deleted while a DC has it
    // selected. A zero font means Use was not called.
    void TearDown() override {
        if (!font) return;
        gdi::SelectObject(g, dc, old);
        gdi::DeleteObject(g, font);
    }
    HFONT font = 0;
    HGDIOBJ old = 0;
};

TEST_F(TextTest, BoldArialIsAMetricCompatibleBoldFaceOfTheRequestedCharacterHeight) {
    for (int height : {13, 15}) {
        auto face = g.fonts().Resolve(BoldArial(-height), Rendering::Monochrome);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->family(), "Liberation Sans");
        Use(BoldArial(-height));
        TEXTMETRIC tm{};
        ASSERT_TRUE(gdi::GetTextMetrics(g, dc, &tm));
        // Tells character height from cell height: for a request of -13 the cell less its internal
        // leading must be 13, however tall the cell is.
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, height);
        EXPECT_EQ(tm.tmWeight, FW_BOLD);
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
        // Called by hand so that the next pass selects its font over the original one.
        TearDown();
        // Without this the framework's own TearDown after the last pass would delete the same
        // handle again.
        font = 0;
    }
}

TEST_F(TextTest, SystemFontIsBoldWithASixteenPixelLine) {
    TEXTMETRIC tm{};
    ASSERT_TRUE(gdi::GetTextMetrics(g, dc, &tm));
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
}

TEST_F(TextTest, DraftQualityTextUsesOnlyTheTextAndBackgroundColours) {
    Use(BoldArial(-13));
    gdi::SetTextColor(g, dc, RGB(0, 0, 255));
    gdi::TextOut(g, dc, 2, 2, "Window Name", 11);
    std::set<COLORREF> colours;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) colours.insert(At(x, y));
    // Set equality works both ways: a blended edge shade would add a third colour, and text that
    // drew nothing would leave out the blue.
    EXPECT_EQ(colours, (std::set<COLORREF>{RGB(0, 0, 255), kWhite}));
}

TEST_F(TextTest, TextOutFillsTheCellOpaqueAndLeavesItTransparent) {
    // Neither the text colour nor the cell's grey, so both stand out from the screen.
    Clear(RGB(50, 50, 50));
    gdi::SetBkColor(g, dc, RGB(192, 192, 192));
    const DWORD extent = gdi::GetTextExtent(g, dc, "ab", 2);
    gdi::TextOut(g, dc, 5, 6, "ab", 2);
    // The background covers exactly the text's cell.
    RECT cell = InkBox(RGB(192, 192, 192));
    EXPECT_EQ(cell, (RECT{5, 6, static_cast<INT>(5 + LOWORD(extent)), static_cast<INT>(6 + HIWORD(extent))}));
    Clear(RGB(50, 50, 50));
    gdi::SetBkMode(g, dc, TRANSPARENT);
    gdi::TextOut(g, dc, 5, 6, "ab", 2);
    EXPECT_GT(CountOther(RGB(50, 50, 50)), 0);
    // With no pixel of the colour, InkBox gives this inside-out rectangle, its left and top at the
    // screen's far ends.
    EXPECT_EQ(InkBox(RGB(192, 192, 192)), (RECT{kWidth, kHeight, 0, 0}));
}

TEST_F(TextTest, DrawTextCentresItsLineInTheRectangle) {
    Use(BoldArial(-13));
    gdi::SetBkColor(g, dc, RGB(192, 192, 192));
    RECT r{4, 4, 60, 40};
    const DWORD extent = gdi::GetTextExtent(g, dc, "Ab", 2);
    const int width = LOWORD(extent), height = HIWORD(extent);
    // A length of -1 has DrawText count up to the terminating NUL; the result is the line's
    // height.
    EXPECT_EQ(gdi::DrawText(g, dc, "Ab", -1, &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER), height);
    // 56 and 36 are the rectangle's width and height. An odd remainder goes to the right and
    // bottom: a width of 17 gives 4 + 39 / 2 = 23, with 19 pixels free on the left and 20 on the
    // right.
    const int left = 4 + (56 - width) / 2, top = 4 + (36 - height) / 2;
    EXPECT_EQ(InkBox(RGB(192, 192, 192)),
              (RECT{static_cast<INT>(left), static_cast<INT>(top), static_cast<INT>(left + width),
                    static_cast<INT>(top + height)}));
    // DT_CALCRECT measures without drawing.
    Clear(kWhite);
    // Starts one pixel in size, so the right and bottom edges must come from the text while the
    // corner stays.
    RECT measured{10, 10, 11, 11};
    gdi::DrawText(g, dc, "Ab", 2, &measured, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(measured, (RECT{10, 10, static_cast<INT>(10 + width), static_cast<INT>(10 + height)}));
    EXPECT_EQ(CountOther(kWhite), 0);
}

TEST_F(TextTest, DrawTextAlignsRightAndClipsToItsRectangle) {
    RECT r{10, 0, 30, 16};
    const int width = LOWORD(gdi::GetTextExtent(g, dc, "W", 1));
    gdi::SetBkColor(g, dc, RGB(192, 192, 192));
    gdi::DrawText(g, dc, "W", 1, &r, DT_SINGLELINE | DT_RIGHT);
    EXPECT_EQ(InkBox(RGB(192, 192, 192)).right, 30);
    EXPECT_EQ(InkBox(RGB(192, 192, 192)).left, 30 - width);
    Clear(kWhite);
    // Narrower than the text but as tall as the system font's line, so only the right side is cut.
    RECT narrow{0, 0, 5, 16};
    gdi::DrawText(g, dc, "WWWW", 4, &narrow, DT_SINGLELINE);
    EXPECT_EQ(InkBox(RGB(192, 192, 192)), (RECT{0, 0, 5, 16}));
}

TEST_F(TextTest, AmpersandUnderlinesTheNextCharacterUnlessNoPrefix) {
    RECT r{0, 0, 60, 20};
    gdi::SetBkMode(g, dc, TRANSPARENT);
    TEXTMETRIC tm{};
    gdi::GetTextMetrics(g, dc, &tm);
    // "Close" has no descenders, so the row under the baseline holds only
    // the underline.
    const int row = tm.tmAscent + 1;
    const int width = LOWORD(gdi::GetTextExtent(g, dc, "C", 1));
    const int whole = LOWORD(gdi::GetTextExtent(g, dc, "Close", 5));
    gdi::DrawText(g, dc, "&Close", -1, &r, DT_SINGLELINE);
    // The ampersand takes no room: if C were 8 wide and the word 37, the row would be 8 marks and
    // then 29 dots.
    EXPECT_EQ(Picture(0, row, whole, row + 1, kBlack)[0], std::string(width, '#') + std::string(whole - width, '.'));
    Clear(kWhite);
    gdi::DrawText(g, dc, "&Close", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(Picture(0, row, 60, row + 1, kBlack)[0], std::string(60, '.'));
    RECT calc{0, 0, 0, 0};
    gdi::DrawText(g, dc, "&Close", -1, &calc, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
    // With DT_NOPREFIX the ampersand counts as a character, so all six are measured.
    EXPECT_EQ(calc.right, LOWORD(gdi::GetTextExtent(g, dc, "&Close", 6)));
}

}  // namespace
// Text drawn through a clip that leaves out its cell: what a glyph draws
// outside its cell (an italic stroke past its advance, a hook before its
// pen position) shows as when the text is drawn without a clip.
TEST_F(TextTest, InkOutsideItsCellShowsThroughAClipThatLeavesOutTheCell) {
    LOGFONT italic = BoldArial(-30);
    italic.lfItalic = TRUE;
    Use(italic);
    gdi::SetBkMode(g, dc, TRANSPARENT);
    for (const char* text : {"f", "jf"}) {
        SCOPED_TRACE(text);
        const int length = static_cast<int>(std::strlen(text));
        const DWORD extent = gdi::GetTextExtent(g, dc, text, static_cast<INT>(length));
        const Box cell{16, 8, 16 + LOWORD(extent), 8 + HIWORD(extent)};
        Clear(kWhite);
        gdi::TextOut(g, dc, 16, 8, text, static_cast<INT>(length));
        std::vector<std::string> unclipped = Picture(0, 0, kWidth, kHeight, kBlack);
        // Blanking the cell turns the unclipped picture into what the clipped drawing must give.
        for (int y = cell.top; y < cell.bottom; ++y)
            for (int x = cell.left; x < cell.right; ++x) unclipped[y][x] = '.';
        // Were every row blank here, the comparison below would pass without testing anything.
        ASSERT_NE(std::count(unclipped.begin(), unclipped.end(), std::string(kWidth, '.')), kHeight)
            << "the text puts no ink outside its cell";
        Region outside(Box{0, 0, kWidth, kHeight});
        outside.Subtract(Region(cell));
        const HDC clipped = g.CreateScreenDC(0, 0, *outside.native());
        // The font and background mode chosen for dc do not carry over to a new DC. This DC is
        // deleted at the end of the pass, before TearDown deletes the font.
        gdi::SelectObject(g, clipped, font);
        gdi::SetBkMode(g, clipped, TRANSPARENT);
        Clear(kWhite);
        gdi::TextOut(g, clipped, 16, 8, text, static_cast<INT>(length));
        EXPECT_EQ(Picture(0, 0, kWidth, kHeight, kBlack), unclipped);
        g.DeleteScreenDC(clipped);
    }
}

// A prefixed character's underline shows through a clip that holds only
// the row of the underline, where none of the glyphs reach.
TEST_F(TextTest, AnUnderlineShowsThroughAClipThatHoldsNoGlyph) {
    TEXTMETRIC tm{};
    gdi::GetTextMetrics(g, dc, &tm);
    const int row = tm.tmAscent + 1;
    const int width = LOWORD(gdi::GetTextExtent(g, dc, "C", 1));
    const int whole = LOWORD(gdi::GetTextExtent(g, dc, "Close", 5));
    const Region underline(Box{0, row, kWidth, row + 1});
    const HDC clipped = g.CreateScreenDC(0, 0, *underline.native());
    gdi::SetBkMode(g, clipped, TRANSPARENT);
    RECT r{0, 0, 60, 20};
    gdi::DrawText(g, clipped, "&Close", -1, &r, DT_SINGLELINE);
    g.DeleteScreenDC(clipped);
    EXPECT_EQ(Picture(0, row, whole, row + 1, kBlack)[0], std::string(width, '#') + std::string(whole - width, '.'));
    // Counts over the whole screen, so a stray pixel outside the row compared above fails too.
    EXPECT_EQ(CountOther(kWhite), width);
}

// DT_CALCRECT hands back the 16-bit sums of the rectangle's corner and the
// text's size, wrapped round the range as Windows' own sums are.
TEST_F(TextTest, MeasuredRectanglesAtTheRangesEndsWrapAsSixteenBitSums) {
    const DWORD extent = gdi::GetTextExtent(g, dc, "Wrap", 4);
    const int width = LOWORD(extent), height = HIWORD(extent);
    // The second corner ends exactly at 32767 and the third one past it: with a width of 30, 32738
    // + 30 = 32768 wraps to -32768. The corners at -32768 show that sums within the range stay as
    // they are.
    const POINT corners[] = {{0, 0},
                             {static_cast<INT>(32767 - width), static_cast<INT>(32767 - height)},
                             {static_cast<INT>(32768 - width), static_cast<INT>(32768 - height)},
                             {32760, 32767},
                             {-32768, -32768},
                             {32767, -32768}};
    for (const POINT& corner : corners) {
        RECT r{corner.x, corner.y, corner.x, corner.y};
        // The height returned is the text's own, even where the bottom edge wraps.
        EXPECT_EQ(gdi::DrawText(g, dc, "Wrap", -1, &r, DT_SINGLELINE | DT_CALCRECT), height);
        EXPECT_EQ(r, (RECT{corner.x, corner.y, static_cast<INT>(corner.x + width), static_cast<INT>(corner.y + height)}))
            << corner.x << "," << corner.y;
    }
    EXPECT_EQ(CountOther(kWhite), 0);
}

// A line placed in a rectangle that runs to the range's ends lies where
// full-int arithmetic on its edges puts it: drawn from there with TextOut,
// the same pixels.
TEST_F(TextTest, TextInRectanglesAcrossTheWholeRangeIsPlacedInFullInts) {
    const DWORD extent = gdi::GetTextExtent(g, dc, "Far", 3);
    const int width = LOWORD(extent), height = HIWORD(extent);
    struct Case {
        RECT rect;
        UINT format;
        // Kept as int because the working passes 16 bits: the widest rectangle is 32767 + 32768 =
        // 65535 across. For a text 25 wide, -32768 + (65535 - 25) / 2 = -13, so its right part
        // still shows.
        int left, top;
    };
    const Case cases[] = {
        {{-32768, -32768, 32767, 32767}, DT_CENTER | DT_VCENTER, -32768 + (65535 - width) / 2,
         -32768 + (65535 - height) / 2},
        {{-32768, 2, 40, 30}, DT_RIGHT, 40 - width, 2},
        {{-32768, -32768, 50, 40}, DT_RIGHT | DT_BOTTOM, 50 - width, 40 - height},
        {{3, -32768, 32767, 32767}, DT_VCENTER, 3, -32768 + (65535 - height) / 2},
    };
    for (const Case& c : cases) {
        Clear(kWhite);
        gdi::TextOut(g, dc, static_cast<INT>(c.left), static_cast<INT>(c.top), "Far", 3);
        // Copied out, because the next Clear wipes the same pixels.
        const std::vector<std::uint32_t> expected(g.Pixels(), g.Pixels() + kWidth * kHeight);
        ASSERT_GT(CountOther(kWhite), 0) << "the case's text must show on the screen";
        Clear(kWhite);
        RECT r = c.rect;
        gdi::DrawText(g, dc, "Far", -1, &r, DT_SINGLELINE | c.format);
        // Compares the whole screen and stops at the first difference, naming its column and row.
        for (int i = 0; i < kWidth * kHeight; ++i)
            ASSERT_EQ(g.Pixels()[i], expected[i]) << "format " << c.format << " at " << i % kWidth << "," << i / kWidth;
    }
}

}  // namespace win16::testing
