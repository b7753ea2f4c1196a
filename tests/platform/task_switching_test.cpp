// Task switching seen from the programs: each switch is the ordinary
// activation, with its CBT hook call and messages, and a mouse hook that
// takes the desktop's double click keeps the Task List closed.
#include <string>
#include <vector>

#include "kernel/clock.h"
#include "support/message_sequence.h"
#include "support/platform_test.h"
#include "user/input.h"

namespace win16::testing {
namespace {

class TaskSwitchingTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        SequenceLog::Get().Reset();
        // Keys, the box's painting and the moves of a restore would only pad
        // the tables: what counts is the order of switch, restore and activation.
        for (UINT message : {WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR, WM_KEYDOWN, WM_KEYUP, WM_WINDOWPOSCHANGING,
                             WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE, WM_SHOWWINDOW, WM_CANCELMODE})
            SequenceLog::Get().Ignore(message);
        program = &NewWorker();
        Do(*program, [this] {
            RegisterLoggedClass();
            InstallLoggingHooks();
            icon = CreateWindow("Logged", "Icon", WS_OVERLAPPEDWINDOW, 300, 200, 200, 150, 0, 0, 0, nullptr);
            ShowWindow(icon, SW_SHOWMINNOACTIVE);
            back = CreateWindow("Logged", "Back", WS_OVERLAPPEDWINDOW, 10, 10, 200, 150, 0, 0, 0, nullptr);
            ShowWindow(back, SW_SHOWNORMAL);
            front = CreateWindow("Logged", "Front", WS_OVERLAPPEDWINDOW, 60, 60, 200, 150, 0, 0, 0, nullptr);
            ShowWindow(front, SW_SHOWNORMAL);
        });
        SequenceLog& log = SequenceLog::Get();
        log.Name(front, "front");
        log.Name(back, "back");
        log.Name(icon, "icon");
        log.Clear();
    }
    void TearDown() override {
        Do(*program, [] { RemoveLoggingHooks(); });
        PlatformTest::TearDown();
    }
    void Raw(RawKind kind, WORD key = 0, POINT point = {}) {
        system().clock().Advance(10);
        RawEvent event{kind, Button::Left, point, key};
        event.time = system().clock().Now();
        system().input().Queue(event);
    }
    void Press(WORD key) {
        Raw(RawKind::KeyDown, key);
        Raw(RawKind::KeyUp, key);
    }
    void Hold(WORD modifier, const std::vector<WORD>& keys) {
        Raw(RawKind::KeyDown, modifier);
        for (WORD key : keys) Press(key);
        Raw(RawKind::KeyUp, modifier);
        Run();
    }

    Worker* program = nullptr;
    HWND front = 0, back = 0, icon = 0;
};

// Front, Back, then the icon: two Tabs reach the icon, which is opened
// (asked first) before it is activated where it then stands.
TEST_F(TaskSwitchingTest, AltTabToAnIconOpensItThenActivatesIt) {
    Hold(VK_MENU, {VK_TAB, VK_TAB});
    EXPECT_TRUE(SequenceIs(
        {
            Msg(WM_SYSCOMMAND, "icon", SC_RESTORE),
            Msg(WM_QUERYOPEN, "icon"),
            Cbt(HCBT_MINMAX, "icon", SW_RESTORE),
            Cbt(HCBT_ACTIVATE, "icon"),
            Msg(WM_NCACTIVATE, "front", FALSE),
            Msg(WM_ACTIVATE, "front", WA_INACTIVE),
            Msg(WM_NCACTIVATE, "icon", TRUE),
            Msg(WM_ACTIVATE, "icon", WA_ACTIVE),
            Msg(WM_KILLFOCUS, "front"),
            Msg(WM_SETFOCUS, "icon"),
        },
        "Alt+Tab, Tab"));
    EXPECT_FALSE(IsIconic(icon));
    EXPECT_EQ(GetActiveWindow(), icon);
}

// The active window goes to the bottom first, then the window now in front
// is activated; no icon is opened.
TEST_F(TaskSwitchingTest, AltEscActivatesTheNextWindowAndLeavesIconsShut) {
    Hold(VK_MENU, {VK_ESCAPE});
    Hold(VK_MENU, {VK_ESCAPE});
    EXPECT_TRUE(SequenceIs(
        {
            Msg(WM_SYSCOMMAND, "front", SC_NEXTWINDOW),
            Cbt(HCBT_ACTIVATE, "back"),
            Msg(WM_NCACTIVATE, "front", FALSE),
            Msg(WM_ACTIVATE, "front", WA_INACTIVE),
            Msg(WM_NCACTIVATE, "back", TRUE),
            Msg(WM_ACTIVATE, "back", WA_ACTIVE),
            Msg(WM_KILLFOCUS, "front"),
            Msg(WM_SETFOCUS, "back"),
            Msg(WM_SYSCOMMAND, "back", SC_NEXTWINDOW),
            Cbt(HCBT_ACTIVATE, "icon"),
            Msg(WM_NCACTIVATE, "back", FALSE),
            Msg(WM_ACTIVATE, "back", WA_INACTIVE),
            Msg(WM_NCACTIVATE, "icon", TRUE),
            Msg(WM_ACTIVATE, "icon", WA_ACTIVE),
            Msg(WM_KILLFOCUS, "back"),
        },
        "Alt+Esc twice"));
    EXPECT_TRUE(IsIconic(icon));
}

HWND TaskListWindow() { return FindWindow("#32770", "Task List"); }

LRESULT TakeDoubleClicks(INT code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && wParam == WM_LBUTTONDBLCLK) return 1;
    return CallNextHookEx(0, code, wParam, lParam);
}

TEST_F(TaskSwitchingTest, ADoubleClickOnTheDesktopOpensTheTaskListUnlessAMouseHookTakesIt) {
    const POINT background{600, 440};
    auto doubleClick = [&] {
        system().clock().Advance(1000);
        for (int click = 0; click < 2; ++click) {
            Raw(RawKind::ButtonDown, 0, background);
            Raw(RawKind::ButtonUp, 0, background);
        }
        Run();
    };
    HHOOK taker = 0;
    Do(*program, [&] { taker = SetWindowsHookEx(WH_MOUSE, TakeDoubleClicks, 0, 0); });
    doubleClick();
    EXPECT_EQ(TaskListWindow(), 0);
    EXPECT_EQ(GetActiveWindow(), front);
    Do(*program, [&] { UnhookWindowsHookEx(taker); });
    doubleClick();
    ASSERT_NE(TaskListWindow(), 0);
    EXPECT_EQ(GetActiveWindow(), TaskListWindow());
    // It opens in the middle of the screen.
    ExpectCentredOnScreen(TaskListWindow());
}

}  // namespace
}  // namespace win16::testing
