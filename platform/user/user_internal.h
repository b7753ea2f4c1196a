// What the files of USER share among themselves.
#pragma once

#include "kernel/scheduler.h"
#include "system/system.h"
#include "user/activation.h"
#include "user/placement.h"
#include "user/window.h"
#include "user/window_manager.h"

namespace win16 {

class Task;

// Inline, as USER asks for these in nearly every function.
inline WindowManager& Windows() { return System::Current().windows(); }
inline ActivationState& Activation() { return System::Current().activation(); }
inline Window* LookupWindow(HWND handle) { return Windows().Find(handle); }
inline Task* CurrentTask() { return System::Current().scheduler().Current(); }
inline HTASK CurrentTaskHandle() {
    const Task* task = CurrentTask();
    return task != nullptr ? task->Handle() : 0;
}

// Calls the window's procedure at once, whatever task owns it.
LRESULT SendToWindow(Window& window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendToWindow(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);

// Calls the CBT hooks for the current task; a non-zero result forbids.
LRESULT CallCbtHook(INT code, WPARAM wParam, LPARAM lParam);


bool ActivateWindow(Window& window, bool byMouse);
// Activates the owner of `except` when it can be active, else the first
// suitable top-level window other than `except`.
void ActivateNextWindow(const Window* except);
void SetFocusTo(Window* window);

}  // namespace win16
