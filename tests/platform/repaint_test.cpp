#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "gdi/colors.h"
#include "gdi/graphics.h"
#include "support/platform_test.h"

namespace win16::testing {
namespace {

class RepaintTest : public PlatformTest {
protected:
    std::size_t Differences(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
        std::size_t count = 0;
        for (std::size_t i = 0; i < a.size(); ++i) count += a[i] != b[i];
        return count;
    }
};

TEST_F(RepaintTest, WhatAMovedOrHiddenWindowUncoversLooksAsIfItHadNeverBeenCovered) {
    Worker& worker = NewWorker();
    HWND front = 0, back = 0;
    Do(worker, [&] {
        back = CreateTestWindow("Back", 20, 20, 300, 200);
        ShowWindow(back, SW_SHOWNORMAL);
    });
    const std::vector<std::uint32_t> alone = Screen();
    Do(worker, [&] {
        front = CreateTestWindow("Front", 120, 80, 300, 250);
        ShowWindow(front, SW_SHOWNORMAL);
    });
    const std::vector<std::uint32_t> covered = Screen();
    EXPECT_GT(Differences(alone, covered), 10000u);
    Do(worker, [&] { ShowWindow(front, SW_HIDE); });
    EXPECT_EQ(Differences(alone, Screen()), 0u);
    // Moving it away and activating the window behind again gives the same.
    Do(worker, [&] {
        ShowWindow(front, SW_SHOWNORMAL);
        SetWindowPos(front, 0, 330, 240, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        SetActiveWindow(back);
    });
    const std::vector<std::uint32_t> moved = Screen();
    const Graphics& g = system().graphics();
    // Compare where the window used to cover, and nowhere else.
    std::size_t differing = 0;
    for (int y = 80; y < 240; ++y) {
        for (int x = 120; x < 330; ++x) differing += alone[y * g.Width() + x] != moved[y * g.Width() + x];
    }
    EXPECT_EQ(differing, 0u);
}

TEST_F(RepaintTest, AnIconTitleStandsInFrontOfTheWindowsBehindTheIcon) {
    Worker& worker = NewWorker();
    Do(worker, [&] {
        HWND back = CreateTestWindow("Back", 0, 0, 200, 100);
        ShowWindow(back, SW_SHOWMAXIMIZED);
        HWND icon = CreateTestWindow("Iconic", 0, 0, 200, 100);
        ShowWindow(icon, SW_SHOWMINNOACTIVE);
        // The window behind repaints all of itself; the title stays.
        InvalidateRect(back, nullptr, TRUE);
    });
    const Graphics& g = system().graphics();
    RECT icon;
    GetWindowRect(FindWindow(nullptr, "Iconic"), &icon);
    // A row through the title, a few pixels under the icon: not all white.
    const int y = icon.bottom + 6;
    int coloured = 0;
    for (int x = icon.left - 10; x < icon.right + 10; ++x) coloured += (g.Pixels()[y * g.Width() + x] & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_GT(coloured, 20);
}

// Only the active icon's title stands on the caption colour; an icon that
// loses the activation shows its title on the desktop again.
TEST_F(RepaintTest, AnIconTitleLosesTheCaptionColourWithTheActivation) {
    Worker& worker = NewWorker();
    HWND first = 0, second = 0;
    Do(worker, [&] {
        first = CreateTestWindow("First", 0, 0, 200, 100);
        ShowWindow(first, SW_SHOWMINIMIZED);
    });
    const Graphics& g = system().graphics();
    // A row through the title, a few pixels under the icon.
    auto titleRow = [&](HWND icon) {
        RECT rect;
        GetWindowRect(icon, &rect);
        const std::uint32_t* row = g.Pixels() + (rect.bottom + 3) * g.Width();
        return std::vector<std::uint32_t>(row + rect.left - 10, row + rect.right + 10);
    };
    auto countIn = [](const std::vector<std::uint32_t>& row, std::uint32_t colour) {
        return std::count_if(row.begin(), row.end(), [&](std::uint32_t pixel) { return (pixel & 0xFFFFFF) == colour; });
    };
    const std::uint32_t caption = PixelFromColor(GetSysColor(COLOR_ACTIVECAPTION)) & 0xFFFFFF;
    EXPECT_GT(countIn(titleRow(first), caption), 6);
    Do(worker, [&] {
        second = CreateTestWindow("Second", 0, 0, 200, 100);
        ShowWindow(second, SW_SHOWMINIMIZED);
    });
    EXPECT_GT(countIn(titleRow(second), caption), 6);
    EXPECT_EQ(countIn(titleRow(first), caption), 0);
}

TEST_F(RepaintTest, AChildPaintedBeforeItsParentIsPaintedAgainAfterIt) {
    Worker& worker = NewWorker();
    HWND button = 0;
    Do(worker, [&] {
        HWND parent = CreateTestWindow("Parent", 50, 50, 300, 200);
        button = CreateWindow("button", "OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 20, 20, 80, 30, parent, 0, 0, nullptr);
        ShowWindow(parent, SW_SHOWNORMAL);
        // The child paints at once; the parent's own paint comes later.
        UpdateWindow(button);
    });
    RECT face;
    GetWindowRect(button, &face);
    const Graphics& g = system().graphics();
    // Just inside the border, below the highlight: the grey face.
    const std::uint32_t pixel = g.Pixels()[(face.top + 5) * g.Width() + face.left + 5] & 0xFFFFFF;
    EXPECT_EQ(pixel, 0xC0C0C0u);
}

// A program whose windows all wait to be painted gets WM_PAINT for them one
// by one, parents before children and front to back, in the order the
// windows stand in when they are painted.
TEST_F(RepaintTest, AProgramsWindowsArePaintedParentsFirstFrontToBackAsTheyStandNow) {
    Worker& worker = NewWorker();
    HWND back = 0, front = 0, left = 0, right = 0;
    Do(worker, [&] {
        // The windows overlap, and the children stay clear of the back one
        // when it comes to the front.
        back = CreateTestWindow("Back", 20, 20, 300, 120);
        front = CreateTestWindow("Front", 200, 120, 300, 200);
        left = CreateTestWindow("Left", 10, 10, 80, 60, WS_CHILD | WS_VISIBLE, front);
        right = CreateTestWindow("Right", 100, 10, 80, 60, WS_CHILD | WS_VISIBLE, front);
        ShowWindow(back, SW_SHOWNORMAL);
        ShowWindow(front, SW_SHOWNORMAL);
    });
    const auto repaintAll = [&](const std::function<void()>& before) {
        Do(worker, [&] {
            before();
            InvalidateRect(0, nullptr, TRUE);
            ReceivedMessages().clear();
        });
        std::vector<HWND> painted;
        for (const Received& r : ReceivedMessages()) {
            if (r.message == WM_PAINT) painted.push_back(r.hwnd);
        }
        return painted;
    };
    EXPECT_EQ(repaintAll([] {}), (std::vector<HWND>{front, right, left, back}));
    EXPECT_EQ(repaintAll([&] {
                  BringWindowToTop(back);
                  BringWindowToTop(left);
              }),
              (std::vector<HWND>{back, front, left, right}));
}

// The whole screen invalidated: every window that shows is painted once,
// and sent WM_NCPAINT once when some of its frame shows; a window without a
// frame, or one wholly covered, is sent none.
TEST_F(RepaintTest, TheWholeScreenInvalidatedPaintsEachFrameThatShowsOnce) {
    Worker& worker = NewWorker();
    struct Case {
        const char* title;
        RECT place;
        DWORD style;
        int framePaints, paints;
        HWND hwnd = 0;
    };
    Case cases[] = {
        {"Covered", {60, 60, 160, 120}, WS_OVERLAPPEDWINDOW, 0, 0},
        {"Framed", {40, 40, 340, 240}, WS_OVERLAPPEDWINDOW, 1, 1},
        {"Bordered", {360, 40, 460, 140}, WS_POPUP | WS_BORDER, 1, 1},
        {"Bare", {360, 160, 460, 260}, WS_POPUP, 0, 1},
    };
    Do(worker, [&] {
        for (Case& c : cases) {
            const RECT& r = c.place;
            c.hwnd = CreateTestWindow(c.title, r.left, r.top, static_cast<INT>(r.right - r.left),
                                      static_cast<INT>(r.bottom - r.top), c.style);
            ShowWindow(c.hwnd, SW_SHOWNORMAL);
        }
    });
    Do(worker, [] {
        ReceivedMessages().clear();
        InvalidateRect(0, nullptr, TRUE);
    });
    for (const Case& c : cases) {
        const auto count = [&](UINT message) {
            return std::count_if(ReceivedMessages().begin(), ReceivedMessages().end(),
                                 [&](const Received& r) { return r.hwnd == c.hwnd && r.message == message; });
        };
        EXPECT_EQ(count(WM_NCPAINT), c.framePaints) << c.title;
        EXPECT_EQ(count(WM_PAINT), c.paints) << c.title;
    }
}

}  // namespace
}  // namespace win16::testing
