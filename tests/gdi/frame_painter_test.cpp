// The non-client painter: where borders, captions, boxes and menu bars lie,
// in which colours, and that it leaves client areas and unclipped pixels
// alone.
#include "user/frame_painter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "gdi_fixture.h"

namespace win16::testing {
namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255), kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255),
                   kNavy = RGB(0, 0, 128), kFace = RGB(192, 192, 192);

class FramePainterTest : public GdiTest {
protected:
    FramePainterTest() { Clear(kMagenta); }

    FrameDescription Window(DWORD style, bool menu, bool active) {
        FrameDescription frame;
        frame.window = {0, 0, kWidth, kHeight};
        frame.style.style = style;
        frame.style.hasMenuBar = menu;
        frame.active = active;
        frame.title = "";
        return frame;
    }

    // The client area is untouched and every pixel around it was painted.
    void ExpectClientAreaAt(const RECT& client) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const bool inside = x >= client.left && x < client.right && y >= client.top && y < client.bottom;
                ASSERT_EQ(At(x, y) == kMagenta, inside) << x << "," << y;
            }
    }

    FramePainter painter{g};
};

TEST_F(FramePainterTest, CaptionAndMenuWithoutFrameLeaveTheClientOnePixelInAndThirtyNineDown) {
    painter.PaintFrame(Window(WS_CAPTION | WS_SYSMENU, true, true));
    ExpectClientAreaAt({1, 39, kWidth - 1, kHeight - 1});
    EXPECT_EQ(At(0, 10), kBlack);         // border
    EXPECT_EQ(At(30, 0), kBlack);
    EXPECT_EQ(At(40, 5), kNavy);          // active caption
    EXPECT_EQ(At(40, 19), kBlack);        // line under the caption
    EXPECT_EQ(At(40, 25), kWhite);        // menu bar
    EXPECT_EQ(At(40, 38), kBlack);        // line under the menu bar
    EXPECT_EQ(At(1, 1), kFace);           // the system-menu box at the left end
    EXPECT_EQ(At(18, 5), kBlack);         // and its separator
}

TEST_F(FramePainterTest, SizingFrameIsFourPixelsWithBlackLinesAndGreyBetween) {
    painter.PaintFrame(Window(WS_OVERLAPPEDWINDOW, false, false));
    ExpectClientAreaAt({4, 23, kWidth - 4, kHeight - 4});
    const COLORREF across[] = {kBlack, kFace, kFace, kBlack};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(At(i, 25), across[i]) << i;
        EXPECT_EQ(At(kWidth - 1 - i, 25), across[i]) << i;
        EXPECT_EQ(At(40, kHeight - 1 - i), across[i]) << i;
    }
    EXPECT_EQ(At(23, 10), kWhite);  // inactive caption, between the boxes
    // Notches mark where the corner sizing areas end.
    EXPECT_EQ(At(1, 17), kBlack);
    EXPECT_EQ(At(17, kHeight - 2), kBlack);
    EXPECT_EQ(At(30, 22), kBlack);
}

TEST_F(FramePainterTest, CaptionButtonsShowMinimiseMaximiseAndRestoreArrows) {
    FrameDescription frame = Window(WS_OVERLAPPEDWINDOW, false, true);
    painter.PaintFrame(frame);
    // The maximise box is the last 18 pixels of the caption, the minimise
    // box the 18 before; each has a black separator on its left.
    const int maximizeLeft = kWidth - 4 - 18, minimizeLeft = maximizeLeft - 18;
    EXPECT_EQ(At(maximizeLeft, 10), kBlack);
    EXPECT_EQ(At(minimizeLeft, 10), kBlack);
    EXPECT_EQ(At(minimizeLeft + 8, 4 + 10), kBlack);  // the minimise triangle's tip, pointing down
    EXPECT_EQ(At(minimizeLeft + 8, 4 + 6), kFace);
    EXPECT_EQ(At(maximizeLeft + 8, 4 + 6), kBlack);   // the maximise triangle's tip, pointing up
    EXPECT_EQ(At(maximizeLeft + 8, 4 + 12), kFace);
    frame.maximized = true;
    painter.PaintFrame(frame);
    EXPECT_EQ(At(maximizeLeft + 8, 4 + 3), kBlack);   // restore: up and down
    EXPECT_EQ(At(maximizeLeft + 8, 4 + 12), kBlack);
}

TEST_F(FramePainterTest, NothingOutsideTheClipIsPainted) {
    const Region clip(Box{10, 0, 20, 30});
    FrameDescription frame = Window(WS_CAPTION | WS_THICKFRAME, true, true);
    frame.clip = clip.native();
    painter.PaintFrame(frame);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (!(x >= 10 && x < 20 && y < 30)) {
                ASSERT_EQ(At(x, y), kMagenta) << x << "," << y;
            }
    EXPECT_EQ(At(15, 10), kNavy);
}

// Parts of a frame that lie outside the clip are skipped: every clipped
// repaint shows, inside its clip, exactly what a whole repaint shows.
TEST_F(FramePainterTest, AClippedRepaintMatchesTheWholeFrameInsideItsClip) {
    FrameDescription frame = Window(WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX, true, true);
    frame.title = "II";
    frame.menuItems = {{"&File", {4, 24, 34, 42}, false, false}};
    painter.PaintFrame(frame);
    std::vector<COLORREF> whole;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) whole.push_back(At(x, y));
    const Box clips[] = {
        {0, 0, 4, kHeight},               // the left border alone
        {0, kHeight - 4, kWidth, kHeight},  // the bottom border alone
        {20, 8, 40, 14},                  // inside the title
        {0, 22, kWidth, 23},              // the line under the caption
        {10, 26, 30, 36},                 // inside the menu item
        {30, 0, 64, 48},                  // a band across everything
    };
    for (const Box& box : clips) {
        Clear(kMagenta);
        const Region clip(box);
        frame.clip = clip.native();
        painter.PaintFrame(frame);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const bool inside = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
                ASSERT_EQ(At(x, y), inside ? whole[y * kWidth + x] : kMagenta)
                    << x << "," << y << " clipped to " << box.left << "," << box.top << "," << box.right << ","
                    << box.bottom;
            }
    }
}

TEST_F(FramePainterTest, TitleIsCentredInTheCaptionInTheCaptionTextColour) {
    FrameDescription frame = Window(WS_CAPTION | WS_THICKFRAME, false, true);
    frame.title = "II";
    painter.PaintFrame(frame);
    const RECT ink = InkBox(kWhite);
    EXPECT_NEAR((ink.left + ink.right) / 2.0, kWidth / 2.0, 1.5);
    EXPECT_GE(ink.top, 4);
    EXPECT_LE(ink.bottom, 22);
}

TEST_F(FramePainterTest, MenuBarItemsAreDrawnInTheirRectangles) {
    FrameDescription frame = Window(WS_CAPTION, true, true);
    frame.menuItems = {{"&File", {2, 20, 30, 38}, true, false}};
    painter.PaintFrame(frame);
    EXPECT_EQ(At(2, 20), kNavy);  // highlighted item
    EXPECT_EQ(At(40, 25), kWhite);
    EXPECT_NE(InkBox(kWhite).left, kWidth);
}

TEST_F(FramePainterTest, DesktopAndIconTitle) {
    painter.PaintDesktop(*Region(Box{0, 0, kWidth, kHeight}).native());
    EXPECT_EQ(CountOther(FramePainter::DesktopColor()), 0);
    IconDescription icon;
    icon.icon = {16, 2, 48, 34};
    icon.picture = g.ApplicationIcon();
    icon.title = "Ab";
    icon.active = true;
    painter.PaintIcon(icon);
    const RECT title = painter.IconTitleRect(icon.icon, icon.title);
    EXPECT_EQ(title.top, 36);
    EXPECT_EQ((title.left + title.right) / 2, 32);
    EXPECT_EQ(At(title.left, title.top), kNavy);
    EXPECT_EQ(At(16, 2), FramePainter::DesktopColor());  // transparent corner of the icon
    EXPECT_EQ(At(20, 14), kWhite);                       // inside the icon's picture
}

// The border painted box by box in the plain way, for comparison: the band
// on all four sides, the inner black line, the outline, then the notches.
void PaintBorderBoxByBox(Graphics& g, HDC hdc, const FrameLayout& layout, COLORREF band) {
    const auto fill = [&](int l, int t, int r, int b, COLORREF color) {
        if (r > l && b > t) gdi::FillSolid(g, hdc, {static_cast<INT>(l), static_cast<INT>(t), static_cast<INT>(r), static_cast<INT>(b)}, color);
    };
    const auto outline = [&](int l, int t, int r, int b) {
        if (r <= l || b <= t) return;
        fill(l, t, r, t + 1, kBlack);
        fill(l, b - 1, r, b, kBlack);
        fill(l, t + 1, l + 1, b - 1, kBlack);
        fill(r - 1, t + 1, r, b - 1, kBlack);
    };
    const int w = layout.window.right, h = layout.window.bottom, fx = layout.frameX, fy = layout.frameY;
    if (fx > 1) {
        fill(0, 0, w, fy, band);
        fill(0, h - fy, w, h, band);
        fill(0, 0, fx, h, band);
        fill(w - fx, 0, w, h, band);
        outline(fx - 1, fy - 1, w - fx + 1, h - fy + 1);
    }
    outline(0, 0, w, h);
    if (!layout.sizable) return;
    for (const int x : {17, w - 18}) {
        fill(x, 0, x + 1, fy, kBlack);
        fill(x, h - fy, x + 1, h, kBlack);
    }
    for (const int y : {17, h - 18}) {
        fill(0, y, fx, y + 1, kBlack);
        fill(w - fx, y, w, y + 1, kBlack);
    }
}

// Sizing, dialog and plain borders of many sizes, down to windows too small
// for their frame, through a clip with holes: the painter gives the same
// pixels as the border painted box by box.
TEST_F(FramePainterTest, BordersOfEverySizeMatchTheBorderPaintedBoxByBox) {
    const DWORD styles[] = {WS_POPUP | WS_THICKFRAME, WS_POPUP | WS_DLGFRAME, WS_POPUP | WS_BORDER};
    const int sizes[][2] = {{3, 3}, {7, 5}, {8, 8}, {9, 30}, {30, 9}, {36, 36}, {37, 40}, {64, 48}};
    Region clip(Box{0, 0, kWidth, kHeight});
    clip.Subtract(Region(Box{2, 5, 6, 20}));
    clip.Subtract(Region(Box{20, 1, 40, 3}));
    clip.Subtract(Region(Box{50, 30, 64, 47}));
    for (const DWORD style : styles) {
        for (const auto& size : sizes) {
            // The painter keeps to the window; so does the comparison.
            Region inWindow(clip);
            inWindow.Intersect(Box{0, 0, size[0], size[1]});
            const HDC clipped = g.CreateScreenDC(0, 0, *inWindow.native());
            FrameDescription frame = Window(style, false, true);
            frame.window = {0, 0, static_cast<INT>(size[0]), static_cast<INT>(size[1])};
            frame.clip = clip.native();
            const FrameLayout layout = ComputeFrameLayout(frame.window, frame.style);
            Clear(kMagenta);
            PaintBorderBoxByBox(g, clipped, layout, gdi::GetSysColor((style & WS_THICKFRAME) ? COLOR_ACTIVEBORDER : COLOR_ACTIVECAPTION));
            const std::vector<std::uint32_t> expected(g.Pixels(), g.Pixels() + kWidth * kHeight);
            Clear(kMagenta);
            painter.PaintFrame(frame);
            for (int i = 0; i < kWidth * kHeight; ++i)
                ASSERT_EQ(g.Pixels()[i], expected[i]) << "style " << std::hex << style << std::dec << ", " << size[0]
                                                      << " x " << size[1] << ", at " << i % kWidth << "," << i / kWidth;
            g.DeleteScreenDC(clipped);
        }
    }
}

// A window reaching to the 16-bit range's ends shows, in the part of it on
// the screen, what a window of the screen's size shows there when the two
// share that edge: its frame, moved into window coordinates and back, lands
// where a small window's does.
TEST_F(FramePainterTest, WindowsReachingTheRangesEndsShowTheirEdgesAsSmallWindowsDo) {
    struct Case {
        RECT window;
        bool menu;
        Box compared;  // the screen's pixels both windows paint alike
    };
    const Case cases[] = {
        {{-32700, 0, kWidth, kHeight}, true, {22, 0, kWidth, kHeight}},          // the right edge of a wide window
        {{-32768, 0, -1, kHeight}, true, {0, 0, 0, 0}},                           // all of it off the screen
        {{0, 0, 32767, kHeight}, true, {0, 0, 24, kHeight}},                      // the left edge, right end at the end
        {{0, -32700, kWidth, kHeight}, false, {0, 23, kWidth, kHeight}},          // the bottom of a tall window
        {{0, 0, kWidth, 32767}, false, {0, 0, kWidth, 30}},                       // the top, bottom at the end
        {{-32700, -32700, kWidth, kHeight}, false, {22, 23, kWidth, kHeight}},    // its bottom-right corner
    };
    for (const Case& c : cases) {
        FrameDescription small = Window(WS_OVERLAPPEDWINDOW, c.menu, true);
        Clear(kMagenta);
        painter.PaintFrame(small);
        const std::vector<std::uint32_t> expected(g.Pixels(), g.Pixels() + kWidth * kHeight);
        FrameDescription far = small;
        far.window = c.window;
        Clear(kMagenta);
        painter.PaintFrame(far);
        for (int y = c.compared.top; y < c.compared.bottom; ++y)
            for (int x = c.compared.left; x < c.compared.right; ++x) {
                ASSERT_EQ(g.Pixels()[y * kWidth + x], expected[y * kWidth + x])
                    << x << "," << y << " of the window at " << c.window.left << "," << c.window.top;
            }
        if (c.compared.Empty()) {
            EXPECT_EQ(CountOther(kMagenta), 0);
        }
    }
}

// A menu item's place in the window is the 16-bit difference of its edges
// and the window's corner, as USER works it out: an item whose right edge
// lies more than the range's end from the window's left edge comes out
// with its edges crossed, and shows nothing.
TEST_F(FramePainterTest, AMenuItemWhoseWindowCoordinatesWrapIsNotPainted) {
    FrameDescription frame = Window(WS_OVERLAPPEDWINDOW, true, true);
    frame.window = {-32700, 0, kWidth, kHeight};
    Clear(kMagenta);
    painter.PaintFrame(frame);
    const std::vector<std::uint32_t> without(g.Pixels(), g.Pixels() + kWidth * kHeight);
    const INT itemLefts[] = {20, 30, 70};
    for (const INT left : itemLefts) {
        frame.menuItems = {{"&File", {left, 23, static_cast<INT>(left + 40), 41}, true, false}};
        Clear(kMagenta);
        painter.PaintFrame(frame);
        const bool wraps = left - frame.window.left > 32767 || left + 40 - frame.window.left > 32767;
        const bool same = std::equal(without.begin(), without.end(), g.Pixels());
        EXPECT_EQ(same, wraps) << "item at " << left;
    }
}

// The title's rectangle of an icon is handed out as the 16-bit sums of its
// corner and size, however near the range's ends the icon lies.
TEST_F(FramePainterTest, IconTitleRectanglesWrapAsSixteenBitSums) {
    const std::string title = "Abcdef";
    const RECT icons[] = {{16, 2, 48, 34}, {32730, 10, 32762, 42}, {10, 32740, 42, 32767},
                          {-32768, -32768, -32736, -32736}, {32767, 32767, 32767, 32767}};
    const RECT reference = painter.IconTitleRect({0, 0, 32, 32}, title);
    const int width = reference.right - reference.left, height = reference.bottom - reference.top;
    ASSERT_GT(width, 0);
    for (const RECT& icon : icons) {
        const int left = (icon.left + icon.right) / 2 - width / 2, top = icon.bottom + 2;
        EXPECT_EQ(painter.IconTitleRect(icon, title),
                  (RECT{static_cast<INT>(left), static_cast<INT>(top), static_cast<INT>(left + width),
                        static_cast<INT>(top + height)}))
            << icon.left << "," << icon.top;
    }
}

// While the system menu is open its box is inverted over its picture, and
// the caption's other boxes, which overlap it in a narrow window, are
// painted over the inverted box.
TEST_F(FramePainterTest, APressedSystemBoxIsInvertedUnderTheOtherBoxes) {
    const int widths[] = {kWidth, 50, 47};
    for (const int width : widths) {
        FrameDescription frame = Window(WS_OVERLAPPEDWINDOW, true, true);
        frame.window = {0, 0, static_cast<INT>(width), kHeight};
        frame.title = "Tt";
        const FrameLayout layout = ComputeFrameLayout(frame.window, frame.style);
        Clear(kMagenta);
        painter.PaintFrame(frame);
        const std::vector<std::uint32_t> plain(g.Pixels(), g.Pixels() + kWidth * kHeight);
        frame.systemBoxPressed = true;
        Clear(kMagenta);
        painter.PaintFrame(frame);
        int inverted = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const POINT at{static_cast<INT>(x), static_cast<INT>(y)};
                const bool flipped = PointInRect(layout.sysMenuBox, at) && !PointInRect(layout.minimizeBox, at) &&
                                     !PointInRect(layout.maximizeBox, at);
                const std::uint32_t want = flipped ? ~plain[y * kWidth + x] & 0xFFFFFF : plain[y * kWidth + x];
                ASSERT_EQ(g.Pixels()[y * kWidth + x] & 0xFFFFFF, want) << width << " wide, at " << x << "," << y;
                inverted += flipped;
            }
        EXPECT_GT(inverted, 0) << width << " wide";
    }
}

}  // namespace
}  // namespace win16::testing
