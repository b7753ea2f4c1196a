// Which windows hold the activation, the keyboard focus and the mouse
// capture. ActivateWindow, SetFocusTo and SetCapture change them, each with
// the messages that go with the change.
#pragma once

#include "win16/user.h"

namespace win16 {

struct ActivationState {
    HWND active = 0;
    HWND focus = 0;
    HWND capture = 0;

    // A window that goes holds none of them any more.
    void Forget(HWND window) {
        if (active == window) active = 0;
        if (focus == window) focus = 0;
        if (capture == window) capture = 0;
    }
};

}  // namespace win16
