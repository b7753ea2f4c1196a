// Where the frame lays out a window's client area, caption and menu bar, at
// ordinary places and where the window's 16-bit edges lie at the ends of the
// range or have wrapped round it.
#include "user/frame_geometry.h"

#include <gtest/gtest.h>

#include <ostream>

// File-local: rect_ops_test.cpp has a RECT printer of its own.
static void PrintTo(const RECT& r, std::ostream* out) {
    *out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace win16::testing {
namespace {

bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// An overlapped window with a menu: a 4-pixel sizing frame, a caption whose
// line below it is 1 pixel, and an 18-pixel menu bar with its own line.
TEST(FrameGeometryTest, ClientCaptionAndMenuBarKeepTheSixteenBitSumsOfTheWindowsEdges) {
    struct Case {
        const char* what;
        RECT window;
        RECT client, caption, menuBar;
    };
    const Case cases[] = {
        {"an ordinary window", {10, 20, 210, 170}, {14, 62, 206, 166}, {14, 24, 206, 42}, {14, 43, 206, 61}},
        {"a window smaller than its frame", {0, 0, 5, 30}, {4, 42, 4, 42}, {4, 4, 1, 22}, {4, 23, 4, 41}},
        {"a window at the left end", {-32768, 0, -32668, 100}, {-32764, 42, -32672, 96}, {-32764, 4, -32672, 22},
         {-32764, 23, -32672, 41}},
        {"a window moved past the right end, its edges wrapped", {32765, 0, -32671, 100}, {-32767, 42, -32675, 96},
         {-32767, 4, -32675, 22}, {-32767, 23, -32675, 41}},
        {"a window whose menu bar runs past the bottom end", {0, 32740, 100, -32736}, {4, -32754, 96, -32740},
         {4, 32744, 96, 32762}, {4, 32763, 96, -32755}},
    };
    FrameStyle style;
    style.style = WS_OVERLAPPEDWINDOW;
    style.hasMenuBar = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FrameLayout layout = ComputeFrameLayout(c.window, style);
        EXPECT_PRED2(Same, layout.client, c.client);
        EXPECT_PRED2(Same, ClientRectWithin(c.window, style), c.client);
        EXPECT_PRED2(Same, layout.caption, c.caption);
        EXPECT_PRED2(Same, layout.menuBar, c.menuBar);
        // The caption boxes stand at the caption's ends, 18 pixels each.
        EXPECT_PRED2(Same, layout.sysMenuBox,
                     (RECT{c.caption.left, c.caption.top, static_cast<INT>(c.caption.left + 18), c.caption.bottom}));
        EXPECT_PRED2(Same, layout.maximizeBox,
                     (RECT{static_cast<INT>(c.caption.right - 18), c.caption.top, c.caption.right, c.caption.bottom}));
    }
}

}  // namespace
}  // namespace win16::testing
