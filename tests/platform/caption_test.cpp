// The title in the caption bar: a title too long for its window is cut at
// its right end and never drawn over the caption boxes, down to windows
// narrower than the boxes themselves.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "gdi/graphics.h"
#include "support/platform_test.h"
#include "user/frame_geometry.h"

namespace win16::testing {
namespace {

class CaptionTest : public PlatformTest {
protected:
    std::uint32_t At(const std::vector<std::uint32_t>& screen, int x, int y) {
        return screen[static_cast<std::size_t>(y) * system().graphics().Width() + x];
    }
    FrameLayout LayoutOf(HWND window) {
        RECT outer;
        GetWindowRect(window, &outer);
        FrameStyle style;
        style.style = static_cast<DWORD>(GetWindowLong(window, GWL_STYLE));
        return ComputeFrameLayout(outer, style);
    }
    // The room for the title: from the system box to the minimise box, or
    // to whichever box comes first.
    static RECT TitleRoom(const FrameLayout& layout) {
        RECT room = layout.caption;
        if (!RectIsEmpty(layout.sysMenuBox)) room.left = layout.sysMenuBox.right;
        if (!RectIsEmpty(layout.minimizeBox)) room.right = layout.minimizeBox.left;
        else if (!RectIsEmpty(layout.maximizeBox)) room.right = layout.maximizeBox.left;
        return room;
    }
    INT TitleWidth(HWND window, const char* title) {
        const HDC dc = GetWindowDC(window);
        const HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
        const INT width = static_cast<INT>(LOWORD(GetTextExtent(dc, title, static_cast<INT>(std::strlen(title)))));
        SelectObject(dc, old);
        ReleaseDC(window, dc);
        return width;
    }
};

constexpr const char* kLongTitle = "A title far longer than the caption of this window";

TEST_F(CaptionTest, ATitleTooLongIsCutAtItsRightEndAndLeavesTheBoxesAlone) {
    struct Case {
        INT width;
        DWORD style;
    };
    const Case cases[] = {
        {100, WS_OVERLAPPEDWINDOW},  // the smallest a person can size it to
        {160, WS_OVERLAPPEDWINDOW},
        {300, WS_OVERLAPPEDWINDOW},
        {120, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME},  // no minimise or maximise box
        {60, WS_OVERLAPPEDWINDOW},   // narrower than its boxes: no room for any text
        {40, WS_OVERLAPPEDWINDOW},   // the boxes overlap
    };
    Worker& worker = NewWorker();
    // The whole title, centred in a window wide enough for it.
    HWND wide = 0;
    Do(worker, [&] {
        wide = CreateTestWindow(kLongTitle, 0, 0, 620, 120);
        ShowWindow(wide, SW_SHOWNORMAL);
    });
    const std::vector<std::uint32_t> whole = Screen();
    const RECT wideRoom = TitleRoom(LayoutOf(wide));
    const INT titleWidth = TitleWidth(wide, kLongTitle);
    ASSERT_LT(titleWidth, wideRoom.right - wideRoom.left);
    const INT wideStart = static_cast<INT>(wideRoom.left + (wideRoom.right - wideRoom.left - titleWidth) / 2);
    Do(worker, [&] { DestroyWindow(wide); });

    const int screenWidth = system().graphics().Width(), screenHeight = system().graphics().Height();
    for (const Case& c : cases) {
        HWND window = 0;
        Do(worker, [&] {
            window = CreateTestWindow("", 20, 20, c.width, 120, c.style);
            ShowWindow(window, SW_SHOWNORMAL);
        });
        const std::vector<std::uint32_t> untitled = Screen();
        Do(worker, [&] { SetWindowText(window, kLongTitle); });
        const std::vector<std::uint32_t> titled = Screen();
        const FrameLayout layout = LayoutOf(window);
        const RECT room = TitleRoom(layout);
        // Every pixel the title changed lies between the boxes.
        bool changed = false;
        for (int y = 0; y < screenHeight; ++y)
            for (int x = 0; x < screenWidth; ++x) {
                if (At(untitled, x, y) == At(titled, x, y)) continue;
                changed = true;
                ASSERT_TRUE(x >= room.left && x < room.right && y >= room.top && y < room.bottom)
                    << c.width << " wide: the title changed " << x << "," << y;
            }
        if (room.right <= room.left) {
            EXPECT_FALSE(changed) << c.width << " wide: no room, yet the title was drawn";
        } else {
            // The room holds the title's beginning, as far as it goes.
            EXPECT_TRUE(changed) << c.width << " wide";
            for (int y = room.top; y < room.bottom; ++y)
                for (int i = 0; i < room.right - room.left; ++i)
                    ASSERT_EQ(At(titled, room.left + i, y), At(whole, wideStart + i, y - room.top + wideRoom.top))
                        << c.width << " wide, " << i << " pixels into the title";
        }
        Do(worker, [&] { DestroyWindow(window); });
    }
}

}  // namespace
}  // namespace win16::testing
