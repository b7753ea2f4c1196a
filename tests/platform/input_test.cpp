// Which window mouse input goes to: the deepest visible, enabled window
// under the pointer; the window with the capture while one has it, even for
// events queued before it took the capture; and for a disabled window
// nothing but a refusing WM_SETCURSOR. The windows belong to two programs,
// so that the events cross between tasks on their way.
#include <string>
#include <vector>

#include "kernel/clock.h"
#include "support/platform_test.h"
#include "user/input.h"

namespace win16::testing {
namespace {

// Gives the midpoint in screen coordinates, the form WindowFromPoint takes. A 60 by 30 window
// yields the point 30 right and 15 down from its top left corner. The casts are needed because the
// braces refuse a sum of a wider type than INT.
POINT CentreOf(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return POINT{static_cast<INT>((r.left + r.right) / 2), static_cast<INT>((r.top + r.bottom) / 2)};
}

// Maps a point from the window's client area to the screen. Values outside the client area work
// too: a y of -5 lands just above it, where the menu bar is.
POINT ClientPoint(HWND hwnd, INT x, INT y) {
    POINT point{x, y};
    ClientToScreen(hwnd, &point);
    return point;
}

// Records like RecordingProcedure, and holds the mouse from a left press
// until its release.
LRESULT CapturingProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The capture is taken while the press is being handled, so it can only affect events that are
    // routed after this call.
    if (message == WM_LBUTTONDOWN) SetCapture(hwnd);
    if (message == WM_LBUTTONUP) ReleaseCapture();
    return RecordingProcedure(hwnd, message, wParam, lParam);
}

class InputTest : public PlatformTest {
protected:
    void SetUp() override {
        // The base fixture has to be set up before workers can be made. Two of them give each test
        // windows in two separate tasks.
        PlatformTest::SetUp();
        first = &NewWorker();
        second = &NewWorker();
    }

    // Only queues the event; no window hears of it until Run(). Advancing the clock first gives
    // every event a later time than the one before.
    void Raw(RawKind kind, POINT at) {
        system().clock().Advance(10);
        RawEvent event{kind, Button::Left, at};
        event.time = system().clock().Now();
        system().input().Queue(event);
    }
    // The mouse messages received since the last call, as "window message x,y".
    std::string MouseMessages() {
        std::string text;
        for (const Received& r : ReceivedMessages()) {
            // Leaves out hit tests, cursor messages and everything else outside the mouse range,
            // so the text holds only real mouse input.
            if (r.message < WM_MOUSEFIRST || r.message > WM_MOUSELAST) continue;
            if (!text.empty()) text += "; ";
            char title[32];
            // The title is read now, not when the message came, so the window must still exist
            // when this is called.
            GetWindowText(r.hwnd, title, sizeof title);
            text += std::string(title) + " " + std::to_string(r.message) + " " +
                    std::to_string(static_cast<INT>(LOWORD(r.lParam))) + "," +
                    std::to_string(static_cast<INT>(HIWORD(r.lParam)));
        }
        // Emptying the shared log is what makes the next call start from here.
        ReceivedMessages().clear();
        return text;
    }

    Worker* first = nullptr;
    Worker* second = nullptr;
};

TEST_F(InputTest, TheWindowUnderThePointerIsTheDeepestVisibleEnabledOne) {
    HWND outer = 0, panel = 0, button = 0, disabled = 0, hidden = 0, locked = 0, inside = 0;
    Do(*first, [&] {
        // A menu bar and a sizing frame put the client area well inside.
        outer = CreateTestWindow("Outer", 40, 30, 300, 240);
        HMENU menu = CreateMenu();
        AppendMenu(menu, MF_STRING, 1, "&File");
        SetMenu(outer, menu);
        panel = CreateTestWindow("Panel", 20, 15, 200, 150, WS_CHILD | WS_VISIBLE | WS_BORDER, outer);
        button = CreateTestWindow("Button", 30, 40, 60, 30, WS_CHILD | WS_VISIBLE, panel);
        // Panel ends at x 220 and this child starts at 230, so a point here that falls through
        // reaches Outer and not a sibling.
        disabled = CreateTestWindow("Disabled", 230, 15, 50, 50, WS_CHILD | WS_VISIBLE | WS_DISABLED, outer);
        hidden = CreateTestWindow("Hidden", 230, 100, 50, 50, WS_CHILD, outer);
        ShowWindow(outer, SW_SHOWNORMAL);
    });
    Do(*second, [&] {
        locked = CreateTestWindow("Locked", 400, 30, 200, 150, WS_OVERLAPPEDWINDOW | WS_DISABLED);
        // Enabled and visible itself, so only the disabled parent can keep it from being found.
        inside = CreateTestWindow("Inside", 10, 10, 100, 80, WS_CHILD | WS_VISIBLE, locked);
        ShowWindow(locked, SW_SHOWNA);
    });
    RECT panelRect, buttonRect, outerRect;
    GetWindowRect(panel, &panelRect);
    GetWindowRect(button, &buttonRect);
    GetWindowRect(outer, &outerRect);
    struct Case {
        const char* what;
        POINT at;
        HWND expected;
    };
    // A rectangle's right edge is exclusive: the pixel at buttonRect.right is the first one
    // outside Button and belongs to Panel. Panel's own top left pixel is its border, while its
    // client point 2,2 lies inside, short of Button at 30,40.
    const std::vector<Case> cases = {
        {"a grandchild", CentreOf(button), button},
        {"a grandchild's top left pixel", POINT{buttonRect.left, buttonRect.top}, button},
        {"just right of a grandchild", POINT{buttonRect.right, buttonRect.top}, panel},
        {"a child around its own child", ClientPoint(panel, 2, 2), panel},
        {"a child's border", POINT{panelRect.left, panelRect.top}, panel},
        {"a disabled child lets its parent have it", CentreOf(disabled), outer},
        {"a hidden child is passed over", CentreOf(hidden), outer},
        {"the menu bar", ClientPoint(outer, 100, -5), outer},
        {"the caption", POINT{static_cast<INT>(outerRect.left + 100), static_cast<INT>(outerRect.top + 10)}, outer},
        {"a disabled top-level window keeps its children's place", CentreOf(inside), locked},
        {"the background", POINT{620, 460}, GetDesktopWindow()},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(WindowFromPoint(test.at), test.expected);
    }
}

TEST_F(InputTest, TheCaptureTakesTheMouseFromTheWindowUnderThePointerUntilReleased) {
    HWND holder = 0;
    Do(*first, [&] {
        WNDCLASS c{};
        c.style = CS_GLOBALCLASS;
        c.lpfnWndProc = CapturingProcedure;
        c.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        c.lpszClassName = "Capturing";
        RegisterClass(&c);
        holder = CreateWindow("Capturing", "Holder", WS_OVERLAPPEDWINDOW, 20, 20, 200, 150, 0, 0, 0, nullptr);
        ShowWindow(holder, SW_SHOWNORMAL);
    });
    ASSERT_NE(holder, 0);
    HWND other = 0;
    Do(*second, [&] {
        other = CreateTestWindow("Other", 300, 20, 200, 150);
        ShowWindow(other, SW_SHOWNORMAL);
    });
    const POINT origin = ClientPoint(holder, 0, 0);
    const POINT overHolder = ClientPoint(holder, 10, 10);
    const POINT overOther = ClientPoint(other, 10, 10);
    // Mouse messages carry client coordinates of the window that receives them, so a point over
    // Other reaches Holder measured from Holder's client origin. With frames of equal thickness
    // that is 300 - 20 + 10 = 290 across and 10 down; computing it avoids relying on that.
    const std::string away =
        std::to_string(overOther.x - origin.x) + "," + std::to_string(overOther.y - origin.y);
    // Drops what creating and showing the windows logged.
    ReceivedMessages().clear();
    // All of it waits in the queue before either program runs: the events
    // behind the press go where the capture sends them once it is taken.
    Raw(RawKind::MouseMove, overHolder);
    Raw(RawKind::ButtonDown, overHolder);
    Raw(RawKind::MouseMove, overOther);
    Raw(RawKind::ButtonUp, overOther);
    Raw(RawKind::MouseMove, overOther);
    Run();
    const std::string move = std::to_string(WM_MOUSEMOVE), down = std::to_string(WM_LBUTTONDOWN),
                      up = std::to_string(WM_LBUTTONUP);
    // The move and release over Other go to Holder with the far coordinates. The last move, at the
    // same spot, goes to Other at 10,10, which shows that the release ended the capture.
    EXPECT_EQ(MouseMessages(), "Holder " + move + " 10,10; Holder " + down + " 10,10; Holder " + move + " " + away +
                                   "; Holder " + up + " " + away + "; Other " + move + " 10,10");
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(InputTest, ADisabledWindowIsRefusedTheMouseWithoutBeingActivated) {
    HWND front = 0, locked = 0;
    Do(*first, [&] {
        locked = CreateTestWindow("Locked", 20, 20, 200, 150);
        ShowWindow(locked, SW_SHOWNORMAL);
        EnableWindow(locked, FALSE);
    });
    // Shown after Locked and by the other program, so Front is the active window when the input
    // arrives. The two do not overlap, so the point below can only hit Locked.
    Do(*second, [&] {
        front = CreateTestWindow("Front", 300, 20, 200, 150);
        ShowWindow(front, SW_SHOWNORMAL);
    });
    const POINT at = ClientPoint(locked, 10, 10);
    ReceivedMessages().clear();
    Raw(RawKind::MouseMove, at);
    Raw(RawKind::ButtonDown, at);
    Raw(RawKind::ButtonUp, at);
    Run();
    std::vector<LPARAM> refusals;
    // The loop covers every message logged, so an activation message to either window fails the
    // test as surely as a delivered button would.
    for (const Received& r : ReceivedMessages()) {
        EXPECT_EQ(r.hwnd, locked);
        EXPECT_TRUE(r.message == WM_NCHITTEST || r.message == WM_SETCURSOR) << "message " << r.message;
        if (r.message == WM_SETCURSOR) refusals.push_back(r.lParam);
    }
    // The low word is the hit code and the high word the mouse message being refused. HTERROR is
    // negative, -2, so it is cut to a WORD first: 0xFFFE with WM_MOUSEMOVE, 0x0200, gives
    // 0x0200FFFE. One refusal is expected per event, in the order queued.
    EXPECT_EQ(refusals, (std::vector<LPARAM>{MAKELPARAM(static_cast<WORD>(HTERROR), WM_MOUSEMOVE),
                                             MAKELPARAM(static_cast<WORD>(HTERROR), WM_LBUTTONDOWN),
                                             MAKELPARAM(static_cast<WORD>(HTERROR), WM_LBUTTONUP)}));
    EXPECT_EQ(GetActiveWindow(), front);
}

}  // namespace
}  // namespace win16::testing
