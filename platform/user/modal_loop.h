// The one way the platform's modal loops (moving and sizing, the caption
// boxes, menus, dialogs) take their messages. A loop makes a ModalLoop for
// its window and asks it for messages until it says the loop is over; the
// ModalLoop takes the capture and the scheduler as the loop asks, and gives
// them back on every way out.
//
// A loop is over when its window is gone, when the quit message arrives
// (it is put back when the loop ends, for the program's own loop), and, for
// a loop that holds the capture, when the capture moves elsewhere or the
// window is sent WM_CANCELMODE (another window was activated, the session
// is ending).
#pragma once

#include <optional>

#include "win16/user.h"

namespace win16 {

class Task;

enum class LoopCapture { Leave, Take };
// An exclusive loop lets no other task run until it ends (the tracking
// loops, which follow the mouse themselves); a shared loop waits in
// GetMessage as any message loop does.
enum class LoopScheduling { Shared, Exclusive };

class ModalLoop {
public:
    ModalLoop(HWND window, LoopCapture capture, LoopScheduling scheduling);
    ~ModalLoop();
    ModalLoop(const ModalLoop&) = delete;
    ModalLoop& operator=(const ModalLoop&) = delete;

    // The next message for the loop; false once the loop is over.
    bool Next(MSG& message);
    // Whether the loop was ended from outside: its window went, the quit
    // message came, or it lost the capture or was cancelled.
    bool Interrupted() const { return interrupted_; }

private:
    bool StillWanted();

    HWND window_;
    bool holdsCapture_;
    bool exclusive_;
    Task* previousHolder_ = nullptr;
    std::optional<INT> quitCode_;
    bool interrupted_ = false;
};

// Asks the loop that holds the capture, if any, to end: WM_CANCELMODE is
// posted to the capture window, whose loop takes it as the sign to stop
// (without a loop, DefWindowProc releases the capture).
void CancelCaptureLoop();

}  // namespace win16
