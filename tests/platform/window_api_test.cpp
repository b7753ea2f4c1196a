// Creating windows where their 16-bit edges meet the ends of the range: the
// rectangle GetWindowRect gives and the origin WM_MOVE reports are the 16-bit
// sums of the place and size asked for.
#include <vector>

#include "support/platform_test.h"

namespace win16::testing {
namespace {

// The WM_MOVE the window received while it was created.
LPARAM FirstMoveOf(HWND hwnd) {
    for (const Received& received : ReceivedMessages())
        if (received.hwnd == hwnd && received.message == WM_MOVE) return received.lParam;
    ADD_FAILURE() << "no WM_MOVE";
    return 0;
}

class WindowApiTest : public PlatformTest {};

TEST_F(WindowApiTest, AWindowCreatedAtTheRangesEndsHoldsTheSixteenBitSumsOfItsPlace) {
    struct Case {
        const char* what;
        INT x, y, cx, cy;
        std::vector<INT> rect;
        INT moveX, moveY;  // the client area's origin, in WM_MOVE's words
    };
    // An overlapped window's client area is 4 pixels in from the left and
    // 23 pixels down from the top of its rectangle.
    const Case cases[] = {
        {"ordinary", 10, 20, 200, 150, {10, 20, 210, 170}, 14, 43},
        {"far edges past the right and bottom ends", 32700, 32720, 100, 100, {32700, 32720, -32736, -32716}, 32704,
         32743},
        {"next to the low end, which stands for the default place", -32767, -32000, 50, 60,
         {-32767, -32000, -32717, -31940}, -32763, -31977},
        {"the client area's origin past the right end", 32765, 0, 100, 100, {32765, 0, -32671, 100}, -32767, 23},
    };
    Worker& worker = NewWorker();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Do(worker, [&] {
            const HWND hwnd = CreateTestWindow(c.what, c.x, c.y, c.cx, c.cy);
            EXPECT_EQ(WindowRectOf(hwnd), c.rect);
            const LPARAM moved = FirstMoveOf(hwnd);
            EXPECT_EQ(static_cast<INT>(LOWORD(moved)), c.moveX);
            EXPECT_EQ(static_cast<INT>(HIWORD(moved)), c.moveY);
            DestroyWindow(hwnd);
        });
    }
}

// A child's WM_MOVE reports its origin in its parent's client area, as a
// 16-bit word even where its place on the screen has wrapped round.
TEST_F(WindowApiTest, AChildPlacedPastTheRangesEndReportsItsOwnPlace) {
    struct Case {
        const char* what;
        INT x, y;
        std::vector<INT> rect;
    };
    // The parent's client area starts at (14, 43) on the screen.
    const Case cases[] = {
        {"inside its parent", 5, 6, {19, 49, 39, 59}},
        {"past the right end", 32760, 5, {-32762, 48, -32742, 58}},
        {"past the low end", -32768, -32768, {-32754, -32725, -32734, -32715}},
    };
    Worker& worker = NewWorker();
    Do(worker, [&] {
        const HWND parent = CreateTestWindow("parent", 10, 20, 200, 150);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const HWND child = CreateTestWindow(c.what, c.x, c.y, 20, 10, WS_CHILD, parent);
            EXPECT_EQ(WindowRectOf(child), c.rect);
            const LPARAM moved = FirstMoveOf(child);
            EXPECT_EQ(static_cast<INT>(LOWORD(moved)), c.x);
            EXPECT_EQ(static_cast<INT>(HIWORD(moved)), c.y);
        }
    });
}

}  // namespace
}  // namespace win16::testing
