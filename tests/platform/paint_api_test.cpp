// What BeginPaint and GetUpdateRect say is to be painted, for windows whose
// edges lie off the screen and out towards the ends of the 16-bit range.
#include <vector>

#include "support/platform_test.h"

namespace win16::testing {
namespace {

std::vector<INT> Edges(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

class PaintApiTest : public PlatformTest {};

// The whole screen is invalidated, and each window is left with what of it
// shows, in its own client coordinates; the window made smaller afterwards
// keeps that, and BeginPaint holds each edge to the new client area.
TEST_F(PaintApiTest, TheRectanglesToPaintAreWhatShowsOfTheInvalidatedScreen) {
    struct Case {
        const char* what;
        INT x, y, cx, cy;
        INT laterCx, laterCy;  // the size it is given afterwards; 0 keeps it
        bool any;
        std::vector<INT> update, paint;
    };
    const Case cases[] = {
        {"on the screen", 10, 10, 300, 200, 0, 0, true, {0, 0, 300, 200}, {0, 0, 300, 200}},
        {"partly off the left", -250, 10, 300, 200, 0, 0, true, {250, 0, 300, 200}, {250, 0, 300, 200}},
        {"partly off the left, then made smaller", -250, 10, 300, 200, 100, 50, true, {250, 0, 300, 200},
         {250, 0, 100, 50}},
        {"reaching the screen from near the low end", -32000, -32000, 32767, 32767, 0, 0, true,
         {32000, 32000, 32640, 32480}, {32000, 32000, 32640, 32480}},
        {"far edge past the right end", 32700, 10, 200, 100, 0, 0, false, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    Worker& worker = NewWorker();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Do(worker, [&] {
            const HWND hwnd = CreateTestWindow(c.what, 10, 10, 100, 100, WS_POPUP);
            SetWindowPos(hwnd, 0, c.x, c.y, c.cx, c.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            ValidateRect(hwnd, nullptr);
            InvalidateRect(0, nullptr, TRUE);
            if (c.laterCx != 0)
                SetWindowPos(hwnd, 0, 0, 0, c.laterCx, c.laterCy,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
            RECT update{-1, -1, -1, -1};
            EXPECT_EQ(GetUpdateRect(hwnd, &update, FALSE) != FALSE, c.any);
            EXPECT_EQ(Edges(update), c.update);
            PAINTSTRUCT paint{};
            BeginPaint(hwnd, &paint);
            EndPaint(hwnd, &paint);
            EXPECT_EQ(Edges(paint.rcPaint), c.paint);
            DestroyWindow(hwnd);
        });
    }
}

}  // namespace
}  // namespace win16::testing
