#include "kernel/scheduler.h"

#include <algorithm>
#include <cassert>
#include <exception>

namespace win16 {

namespace {

// Thrown out of the wait of a task that is stopped, and caught where its body
// began: the unwinding frees what the task's frames own.
struct TaskStopped {};

}  // namespace

Scheduler::Scheduler(WorkProbe& probe) : probe_(probe) {}

Scheduler::~Scheduler() {
    // Tasks that never finished simply stop, as when the power goes off. A
    // fiber's stack is released without unwinding it.
    inTurn_.clear();
    tasks_.clear();
}

Task* Scheduler::CreateTask(Module* module, HINSTANCE instance, std::function<void()> body) {
    if (running_ >= kMostRunningTasks) return nullptr;
    std::unique_ptr<Fiber> fiber = Fiber::Create([body = std::move(body)] {
        try {
            body();
        } catch (const TaskStopped&) {
        }
    });
    if (fiber == nullptr) return nullptr;
    auto handle = handles_.Allocate();
    if (!handle) return nullptr;
    auto task = std::make_unique<Task>(*handle, module, instance, std::move(fiber));
    Task* created = task.get();
    // A handle comes back only after its task has finished, whose record goes now.
    const auto place = std::lower_bound(inTurn_.begin(), inTurn_.end(), *handle,
                                        [](const Task* task, HTASK handle) { return task->Handle() < handle; });
    if (place != inTurn_.end() && (*place)->Handle() == *handle) *place = created;
    else inTurn_.insert(place, created);
    tasks_[*handle] = std::move(task);
    ++running_;
    NoteActivity();
    return created;
}

void Scheduler::MarkFinished(Task& task) {
    task.SetState(TaskState::Finished);
    task.ReleaseFiber();
    handles_.Free(task.Handle());
    --running_;
}

Task* Scheduler::Find(HTASK handle) const {
    auto it = tasks_.find(handle);
    return it == tasks_.end() ? nullptr : it->second.get();
}

bool Scheduler::IsRunnable(Task& task) {
    switch (task.State()) {
    case TaskState::NotStarted:
    case TaskState::Ready:
        return true;
    case TaskState::Polling:
        return task.pollGeneration != generation_ || task.Queue().HasPosted() || probe_.HasWork(task);
    case TaskState::WaitingForWork:
        return task.Queue().HasPosted() || task.Queue().QuitPosted() || probe_.HasWork(task);
    case TaskState::Running:
    case TaskState::Finished:
        return false;
    }
    return false;
}

Task* Scheduler::NextRunnable() {
    // The look is numbered while it lasts and is over once a task is picked
    // or none is.
    struct Look {
        std::uint64_t& current;
        Look(std::uint64_t& current, std::uint64_t number) : current(current) { current = number; }
        ~Look() { current = 0; }
    } look(look_, ++looks_);
    if (exclusive_ != nullptr) return IsRunnable(*exclusive_) ? exclusive_ : nullptr;
    const auto start = std::upper_bound(inTurn_.begin(), inTurn_.end(), lastRun_,
                                        [](HTASK handle, const Task* task) { return handle < task->Handle(); });
    for (auto it = start; it != inTurn_.end(); ++it) {
        if (IsRunnable(**it)) return *it;
    }
    for (auto it = inTurn_.begin(); it != start; ++it) {
        if (IsRunnable(**it)) return *it;
    }
    return nullptr;
}

void Scheduler::RunUntilIdle() {
    assert(current_ == nullptr && "RunUntilIdle is for the host, not for tasks");
    while (Task* task = NextRunnable()) {
        current_ = task;
        pickedIn_ = looks_;
        lastRun_ = task->Handle();
        task->SetState(TaskState::Running);
        task->OwnFiber().Resume();
        current_ = nullptr;
        pickedIn_ = 0;
        if (task->OwnFiber().IsFinished()) {
            MarkFinished(*task);
            NoteActivity();
        }
    }
}

void Scheduler::Suspend(TaskState state) {
    Task* task = current_;
    assert(task != nullptr && "only a task can wait");
    task->SetState(state);
    task->OwnFiber().Suspend();
    // Resumed by RunUntilIdle or Unwind, which set current_ and the Running state.
    assert(current_ == task);
    // A task stopped while it waits leaves by unwinding. Should a frame's
    // clean-up wait again, it switches away above and is never resumed.
    if (task->stopping && std::uncaught_exceptions() == 0) throw TaskStopped{};
}

void Scheduler::Stop(Task& task) {
    assert(&task != current_);
    if (task.State() == TaskState::Finished) return;
    // A task that never started has no frames to unwind.
    if (task.State() != TaskState::NotStarted) Unwind(task);
    if (task.State() != TaskState::Finished) MarkFinished(task);
}

void Scheduler::Unwind(Task& task) {
    task.stopping = true;
    Task* resumer = current_;
    const std::uint64_t resumerPickedIn = pickedIn_;
    current_ = &task;
    pickedIn_ = 0;
    task.SetState(TaskState::Running);
    task.OwnFiber().Resume();
    current_ = resumer;
    pickedIn_ = resumerPickedIn;
}

void Scheduler::WaitForWork() { Suspend(TaskState::WaitingForWork); }

void Scheduler::YieldTurn() { Suspend(TaskState::Ready); }

void Scheduler::Poll() {
    current_->pollGeneration = generation_;
    Suspend(TaskState::Polling);
}

}  // namespace win16
