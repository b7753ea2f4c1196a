/*
 * Takes the capture and the scheduler on construction, filters GetMessage in Next, and gives both
 * back on destruction. Once interrupted_ is set it stays set, so later calls to Next return false
 * without waiting. Loops can nest, since each remembers the exclusive holder it replaced.
 */
#include "user/modal_loop.h"

#include "kernel/scheduler.h"
#include "user/user_internal.h"

namespace win16 {

ModalLoop::ModalLoop(HWND window, LoopCapture capture, LoopScheduling scheduling)
    : window_(window), holdsCapture_(capture == LoopCapture::Take), exclusive_(scheduling == LoopScheduling::Exclusive) {
    if (holdsCapture_) SetCapture(window_);
    if (exclusive_) {
        Scheduler& scheduler = System::Current().scheduler();
        previousHolder_ = scheduler.ExclusiveHolder();
        scheduler.HoldExclusive(CurrentTask());
    }
}

ModalLoop::~ModalLoop() {
    if (exclusive_) System::Current().scheduler().HoldExclusive(previousHolder_);
    // Released only if still ours: another window may have taken it since.
    if (holdsCapture_ && GetCapture() == window_) ReleaseCapture();
    // GetMessage has used up the quit request, so it is posted again with its code.
    if (quitCode_) PostQuitMessage(*quitCode_);
}

bool ModalLoop::StillWanted() {
    if (LookupWindow(window_) == nullptr) return false;
    return !holdsCapture_ || GetCapture() == window_;
}

bool ModalLoop::Next(MSG& message) {
    if (interrupted_) return false;
    // Tested before GetMessage, which could otherwise wait for a window already gone.
    if (!StillWanted()) {
        interrupted_ = true;
        return false;
    }
    if (!GetMessage(&message, 0, 0, 0)) {
        quitCode_ = static_cast<INT>(message.wParam);
        interrupted_ = true;
        return false;
    }
    // A message that came as the window went is still handed out; the next
    // call ends the loop.
    if (holdsCapture_ && message.message == WM_CANCELMODE && message.hwnd == window_) {
        interrupted_ = true;
        return false;
    }
    return true;
}

void CancelCaptureLoop() {
    const HWND capture = GetCapture();
    if (capture != 0) PostMessage(capture, WM_CANCELMODE, 0, 0);
}

}  // namespace win16
