// Raw input and look-ups shared by the dialog tests.
#pragma once

#include "support/platform_test.h"
#include "user/input.h"

namespace win16::testing {

// Turns keys and mouse gestures into raw input events, queues them and runs the system until they
// have been handled, so a test can check the outcome right after each call. Press and Release are
// the halves of Click, and may be given different points to make a drag. Mouse events share one
// clock that only moves forward.
class DialogTest : public PlatformTest {
protected:
    void Key(WORD vk) {
        system().input().Queue(RawEvent{RawKind::KeyDown, Button::Left, {}, vk, 0});
        system().input().Queue(RawEvent{RawKind::KeyUp, Button::Left, {}, vk, 0});
        Run();
    }
    void ShiftTab() {
        system().input().Queue(RawEvent{RawKind::KeyDown, Button::Left, {}, VK_SHIFT, 0});
        // Key runs the system itself, so Tab is handled while Shift is still down.
        Key(VK_TAB);
        system().input().Queue(RawEvent{RawKind::KeyUp, Button::Left, {}, VK_SHIFT, 0});
        Run();
    }
    void Press(POINT at) {
        // The full second before each press keeps separate clicks from pairing up as a double
        // click.
        system().input().Queue(RawEvent{RawKind::MouseMove, Button::Left, at, 0, time_ += 1000});
        system().input().Queue(RawEvent{RawKind::ButtonDown, Button::Left, at, 0, time_ += 10});
        Run();
    }
    void Release(POINT at) {
        system().input().Queue(RawEvent{RawKind::MouseMove, Button::Left, at, 0, time_ += 10});
        system().input().Queue(RawEvent{RawKind::ButtonUp, Button::Left, at, 0, time_ += 10});
        Run();
    }
    void Click(POINT at) {
        Press(at);
        Release(at);
    }
    // Two clicks 100 ms apart, which make a double click.
    void DoubleClick(POINT at) {
        Click(at);
        // If the first press was at T, its release came at T + 20, so this second press falls at T
        // + 100.
        system().input().Queue(RawEvent{RawKind::ButtonDown, Button::Left, at, 0, time_ += 80});
        system().input().Queue(RawEvent{RawKind::ButtonUp, Button::Left, at, 0, time_ += 10});
        Run();
    }
    // The centre of a window on the screen.
    static POINT Centre(HWND hwnd) {
        RECT r;
        GetWindowRect(hwnd, &r);
        return POINT{static_cast<INT>((r.left + r.right) / 2), static_cast<INT>((r.top + r.bottom) / 2)};
    }
    static HWND FindDialog(const char* title) { return FindWindow(nullptr, title); }

private:
    DWORD time_ = 1000;
};

}  // namespace win16::testing
