// Posting, sending and retrieving messages.
#include <cassert>

#include "kernel/clock.h"
#include "kernel/scheduler.h"
#include "user/input.h"
#include "user/painting.h"
#include "user/user_internal.h"

namespace win16 {

// Carries messages between tasks, their queues and window procedures. Posting stamps a message and
// leaves it in a task's queue; GetMessage and PeekMessage take it out through NextMessage, and
// DispatchMessage hands it to the window. Sending skips the queue and calls the procedure at once
// through SendToWindow. The current task holds the shared state: its queue, its send depth, and
// the time and point of the message last retrieved, which GetMessageTime and GetMessagePos report.
LRESULT SendToWindow(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Handle and procedure are copied out first, and the window is not touched after the call,
    // since the procedure may destroy it.
    const HWND handle = window.handle;
    WINDOWPROC procedure = window.procedure;
    if (procedure == nullptr) return 0;
    Task* task = CurrentTask();
    // Sends nest: a procedure that sends to another window raises the depth from 1 to 2, and each
    // return takes one off. InSendMessage tests for a depth above 0.
    if (task != nullptr) ++task->sendDepth;
    const LRESULT result = procedure(handle, message, wParam, lParam);
    if (task != nullptr) --task->sendDepth;
    return result;
}

LRESULT SendToWindow(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = LookupWindow(handle);
    // A handle with no window gives 0, which the caller cannot tell from a procedure's own answer
    // of 0.
    return window == nullptr ? 0 : SendToWindow(*window, message, wParam, lParam);
}

static bool PostToTask(Task& task, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    System& system = System::Current();
    MSG posted{};
    posted.hwnd = window;
    posted.message = message;
    posted.wParam = wParam;
    posted.lParam = lParam;
    // Time and cursor position are those of the posting, not of the later retrieval.
    posted.time = system.clock().Now();
    posted.pt = system.input().CursorPosition();
    task.Queue().Post(posted);
    // Comes after the message is queued, so that whoever looks because of it finds the message.
    system.scheduler().NoteActivity();
    return true;
}

// The next message for the current task, in the order Windows takes them:
// posted messages, the quit message, input, then painting.
// `look` as for InputQueue::TakeFor.
static std::optional<MSG> NextMessage(Task& task, HWND window, UINT first, UINT last, bool remove,
                                      std::uint64_t look = 0) {
    System& system = System::Current();
    if (auto posted = task.Queue().Take(window, first, last, remove)) return posted;
    // The quit is a state of the queue, not a queued message, and it ignores the window and
    // message filter. After a posted WM_USER and PostQuitMessage(3), an unfiltered loop gets
    // WM_USER first, then WM_QUIT with wParam 3.
    if (task.Queue().QuitPosted()) {
        MSG quit{};
        quit.message = WM_QUIT;
        quit.wParam = static_cast<WPARAM>(task.Queue().QuitCode());
        quit.time = system.clock().Now();
        // A look that does not remove leaves the quit in place for the next call.
        if (remove) task.Queue().ClearQuit();
        return quit;
    }
    if (auto input = system.input().TakeFor(task, window, first, last, remove, look)) return input;
    // Takes no remove flag: a paint message is offered again until the window validates itself.
    if (auto paint = NextPaintMessage(task, window, first, last)) return paint;
    return std::nullopt;
}

static void NoteRetrieved(Task& task, const MSG& message) {
    task.lastMessageTime = message.time;
    task.lastMessagePoint = message.pt;
}

}  // namespace win16

using namespace win16;

WIN16API BOOL GetMessage(LPMSG lpmsg, HWND hwnd, UINT uMsgFilterMin, UINT uMsgFilterMax) {
    Task* task = CurrentTask();
    if (task == nullptr || lpmsg == nullptr) return FALSE;
    Scheduler& scheduler = System::Current().scheduler();
    std::uint64_t look = 0;
    for (;;) {
        if (auto message = NextMessage(*task, hwnd, uMsgFilterMin, uMsgFilterMax, true, look)) {
            *lpmsg = *message;
            NoteRetrieved(*task, *message);
            // WM_QUIT has already been copied to the caller, who can read the exit code from
            // wParam although the answer is FALSE.
            return message->message == WM_QUIT ? FALSE : TRUE;
        }
        // Waking does not promise a message that passes the filter, so the loop looks again and
        // may wait again.
        scheduler.WaitForWork();
        // Straight from the look that woke the task: nothing has changed
        // since it found the input at the head for one of its windows.
        look = scheduler.PickingLook();
    }
}

WIN16API BOOL PeekMessage(LPMSG lpmsg, HWND hwnd, UINT uFilterFirst, UINT uFilterLast, UINT fuRemove) {
    Task* task = CurrentTask();
    if (task == nullptr || lpmsg == nullptr) return FALSE;
    auto message = NextMessage(*task, hwnd, uFilterFirst, uFilterLast, (fuRemove & PM_REMOVE) != 0);
    if (!message && !(fuRemove & PM_NOYIELD)) {
        // Nothing here: the others get their turn before the answer.
        System::Current().scheduler().Poll();
        // A second look, because the tasks that just ran may have posted something here. If it
        // also finds nothing, the answer is FALSE without waiting.
        message = NextMessage(*task, hwnd, uFilterFirst, uFilterLast, (fuRemove & PM_REMOVE) != 0);
    }
    if (!message) return FALSE;
    *lpmsg = *message;
    NoteRetrieved(*task, *message);
    return TRUE;
}

WIN16API void WaitMessage(void) {
    Task* task = CurrentTask();
    if (task == nullptr) return;
    MSG ignored;
    // Looks without removing, so a message already there ends the wait at once and is still there
    // for the next GetMessage.
    if (NextMessage(*task, 0, 0, 0, false)) return;
    (void)ignored;
    System::Current().scheduler().WaitForWork();
}

WIN16API BOOL Yield(void) {
    if (CurrentTask() == nullptr) return FALSE;
    System::Current().scheduler().YieldTurn();
    return TRUE;
}

WIN16API BOOL PostMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // With no window the message goes to the caller's own queue. DispatchMessage drops messages
    // with a zero hwnd, so the program's loop must handle it itself.
    if (hwnd == 0) {
        Task* task = CurrentTask();
        return task != nullptr && PostToTask(*task, 0, uMsg, wParam, lParam) ? TRUE : FALSE;
    }
    if (hwnd == 0xFFFF) {
        for (HWND handle : Windows().TopLevelWindows()) {
            Window* window = LookupWindow(handle);
            if (Task* task = System::Current().scheduler().Find(window->task)) PostToTask(*task, handle, uMsg, wParam, lParam);
        }
        // TRUE for a broadcast says nothing about how many windows were reached.
        return TRUE;
    }
    Window* window = LookupWindow(hwnd);
    if (window == nullptr) return FALSE;
    Task* task = System::Current().scheduler().Find(window->task);
    // A finished task will not read its queue again, so the caller is told of the failure.
    if (task == nullptr || task->State() == TaskState::Finished) return FALSE;
    return PostToTask(*task, hwnd, uMsg, wParam, lParam) ? TRUE : FALSE;
}

WIN16API BOOL PostAppMessage(HTASK htask, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    Task* task = System::Current().scheduler().Find(htask);
    if (task == nullptr || task->State() == TaskState::Finished) return FALSE;
    return PostToTask(*task, 0, uMsg, wParam, lParam) ? TRUE : FALSE;
}

WIN16API LRESULT SendMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (hwnd == 0xFFFF) {
        // Walks a copy of the list, since the procedures called may create or destroy windows.
        // Each handle is looked up again when its turn comes, and one that is gone is passed over.
        for (HWND handle : std::vector<HWND>(Windows().TopLevelWindows())) SendToWindow(handle, uMsg, wParam, lParam);
        return 0;
    }
    return SendToWindow(hwnd, uMsg, wParam, lParam);
}

WIN16API void PostQuitMessage(INT nExitCode) {
    if (Task* task = CurrentTask()) {
        // Only marks the queue and returns; the caller goes on running, and its loop sees WM_QUIT
        // once no posted message matches.
        task->Queue().PostQuit(nExitCode);
        System::Current().scheduler().NoteActivity();
    }
}

WIN16API BOOL InSendMessage(void) {
    Task* task = CurrentTask();
    return task != nullptr && task->sendDepth > 0 ? TRUE : FALSE;
}

WIN16API LONG DispatchMessage(const MSG* lpmsg) {
    if (lpmsg == nullptr || lpmsg->hwnd == 0) return 0;
    Window* window = LookupWindow(lpmsg->hwnd);
    if (window == nullptr) return 0;
    return SendToWindow(*window, lpmsg->message, lpmsg->wParam, lpmsg->lParam);
}

WIN16API LRESULT CallWindowProc(WINDOWPROC wndprcPrev, HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (wndprcPrev == nullptr) return 0;
    // Calls the given procedure directly, not the window's current one, so a subclass can pass
    // messages on without coming back to itself. The send depth is unchanged.
    return wndprcPrev(hwnd, uMsg, wParam, lParam);
}

WIN16API DWORD GetMessageTime(void) {
    Task* task = CurrentTask();
    return task != nullptr ? task->lastMessageTime : System::Current().clock().Now();
}

WIN16API DWORD GetMessagePos(void) {
    Task* task = CurrentTask();
    POINT point = task != nullptr ? task->lastMessagePoint : System::Current().input().CursorPosition();
    // x goes in the low word and y in the high word: the point (100, 50) gives 0x00320064.
    return static_cast<DWORD>(MAKELONG(point.x, point.y));
}

WIN16API DWORD GetTickCount(void) { return System::Current().clock().Now(); }
WIN16API DWORD GetCurrentTime(void) { return System::Current().clock().Now(); }
WIN16API HTASK GetCurrentTask(void) { return CurrentTaskHandle(); }
