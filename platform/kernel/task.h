// A task: one running instance of a program, with its own stack (a fiber)
// and its own queue of posted messages.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kernel/fiber.h"
#include "win16/user.h"

namespace win16 {

class Module;

enum class TaskState {
    NotStarted,
    Running,
    Ready,         // yielded; runs again at its turn
    Polling,       // found nothing to do in PeekMessage; runs again when something happens
    WaitingForWork,
    Finished,
};

class MessageQueue {
public:
    void Post(const MSG& message) { posted_.push_back(message); }
    // Removes and returns the first posted message that passes the filter.
    std::optional<MSG> Take(HWND window, UINT first, UINT last, bool remove);
    bool HasPosted() const { return !posted_.empty(); }
    // Drops every posted message for a window that is being destroyed.
    void DropMessagesFor(HWND window);

    void PostQuit(INT exitCode) {
        quitPosted_ = true;
        quitCode_ = exitCode;
    }
    bool QuitPosted() const { return quitPosted_; }
    INT QuitCode() const { return quitCode_; }
    void ClearQuit() { quitPosted_ = false; }

private:
    std::deque<MSG> posted_;
    bool quitPosted_ = false;
    INT quitCode_ = 0;
};

class Task {
public:
    Task(HTASK handle, Module* module, HINSTANCE instance, std::unique_ptr<Fiber> fiber);

    HTASK Handle() const { return handle_; }
    // The program's module while the task runs; null once it has ended and
    // the module may be gone.
    Module* OwnerModule() const { return module_; }
    const std::string& ModuleName() const { return moduleName_; }
    void SetModuleName(std::string name) { moduleName_ = std::move(name); }
    void DetachModule() { module_ = nullptr; }
    HINSTANCE Instance() const { return instance_; }
    // The desktop's own task, which no program owns.
    bool IsSystemTask() const { return isSystem_; }
    void MarkAsSystemTask() { isSystem_ = true; }

    TaskState State() const { return state_; }
    void SetState(TaskState state) { state_ = state; }
    Fiber& OwnFiber() { return *fiber_; }
    // A finished task keeps its record (its exit code) but not its stack.
    void ReleaseFiber() { fiber_.reset(); }
    MessageQueue& Queue() { return queue_; }

    std::optional<int> ExitCode() const { return exitCode_; }
    void SetExitCode(int code) { exitCode_ = code; }

    // The clock generation at which the task last found nothing to do.
    std::uint64_t pollGeneration = 0;
    // The last message retrieved, for GetMessageTime and GetMessagePos.
    DWORD lastMessageTime = 0;
    POINT lastMessagePoint{};
    // Depth of SendMessage calls being served on this task's stack.
    int sendDepth = 0;
    // Set when the task is stopped while it waits: its wait ends by unwinding.
    bool stopping = false;

private:
    HTASK handle_;
    Module* module_;
    HINSTANCE instance_;
    TaskState state_ = TaskState::NotStarted;
    std::unique_ptr<Fiber> fiber_;
    MessageQueue queue_;
    std::optional<int> exitCode_;
    bool isSystem_ = false;
    std::string moduleName_;
};

}  // namespace win16
