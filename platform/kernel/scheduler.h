// The deterministic scheduler. Exactly one task runs at a time and control
// changes hands only where a task yields (GetMessage, PeekMessage,
// WaitMessage, Yield and the platform's modal loops). Tasks take turns in
// the order of their handles, starting after the one that ran last.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "kernel/handle_allocator.h"
#include "kernel/task.h"

namespace win16 {

class Scheduler {
public:
    // Tells whether a waiting task has something to do (input for one of its
    // windows, a window to paint ...); posted messages and quit are seen here.
    // Asked for every waiting task in every look, so it is a plain virtual
    // call rather than a std::function.
    class WorkProbe {
    public:
        virtual bool HasWork(Task& task) = 0;

    protected:
        ~WorkProbe() = default;
    };
    // The probe outlives the scheduler.
    explicit Scheduler(WorkProbe& probe);
    ~Scheduler();

    // At most this many tasks run at once. Their stacks take half the memory
    // below 4 GB at most, so that the records and blocks the platform keeps
    // there never run out because of them.
    static constexpr std::size_t kMostRunningTasks = 1024;

    // A new task, or null when kMostRunningTasks run already, every task
    // handle is taken or there is no memory left for its stack. The handle of a finished task is given out
    // again once the rest of the handle space has been used; its record
    // (the exit code) is kept until then.
    Task* CreateTask(Module* module, HINSTANCE instance, std::function<void()> body);
    Task* Find(HTASK handle) const;
    Task* Current() const { return current_; }
    const std::map<HTASK, std::unique_ptr<Task>>& Tasks() const { return tasks_; }

    // Runs tasks until each of them waits for work or has finished.
    void RunUntilIdle();

    // Called on a task's fiber: suspend until the task has work.
    void WaitForWork();
    // Called on a task's fiber: let the others run, then go on.
    void YieldTurn();
    // Called on a task's fiber when it found nothing in PeekMessage.
    void Poll();

    // While a task holds the scheduler to itself (the move and size loops),
    // no other task runs.
    void HoldExclusive(Task* task) { exclusive_ = task; }
    Task* ExclusiveHolder() const { return exclusive_; }

    // Ends a task that is not running: its wait ends by unwinding its stack,
    // so that what its frames own is freed, and it never runs again.
    void Stop(Task& task);

    // Something happened that a waiting task may care about.
    void NoteActivity() { ++generation_; }

    // The number of the look for a task to run that goes on, or 0 between
    // looks. No task runs while one lasts, so the window tree and the input
    // stay as they are: what the probe works out for one task holds for the
    // next in the same look.
    std::uint64_t CurrentLook() const { return look_; }
    // The number of the look that picked the running task, 0 when it was
    // resumed otherwise. What the probe worked out in that look still holds
    // for a task that comes straight from its wait, before it does anything.
    std::uint64_t PickingLook() const { return pickedIn_; }

private:
    bool IsRunnable(Task& task);
    Task* NextRunnable();
    void Suspend(TaskState state);
    void MarkFinished(Task& task);
    void Unwind(Task& task);

    WorkProbe& probe_;
    std::map<HTASK, std::unique_ptr<Task>> tasks_;
    // The same tasks in the order of their handles, for the looks for a
    // task to run, which go through all of them many times a second.
    std::vector<Task*> inTurn_;
    HandleAllocator handles_{0x0010, 0x0FFF};
    Task* current_ = nullptr;
    Task* exclusive_ = nullptr;
    HTASK lastRun_ = 0;
    std::size_t running_ = 0;  // tasks created and not finished
    std::uint64_t generation_ = 1;
    std::uint64_t look_ = 0;
    std::uint64_t looks_ = 0;
    std::uint64_t pickedIn_ = 0;
};

}  // namespace win16
