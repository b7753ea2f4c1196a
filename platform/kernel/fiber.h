// A fiber: a stack of its own and a saved context, switched to explicitly.
// Tasks run on fibers so that exactly one of them runs at a time and a switch
// happens only where the running task yields.
//
// The switch itself is Boost.Context's: it saves and restores only what the
// calling convention asks for and leaves the stack alone. A fiber that never
// finishes is simply dropped: its stack is released without unwinding it.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace win16 {

class Fiber {
public:
    static constexpr std::size_t kStackSize = 512 * 1024;

    // The body runs on the fiber's own stack the first time it is resumed.
    // When the body returns, control goes back to whoever resumed the fiber
    // last, and the fiber counts as finished. Null when there is no low
    // memory left for the stack.
    static std::unique_ptr<Fiber> Create(std::function<void()> body, std::size_t stackSize = kStackSize);
    ~Fiber();
    Fiber(const Fiber&) = delete;
    Fiber& operator=(const Fiber&) = delete;

    // Runs the fiber until it suspends itself or finishes; called from outside it.
    void Resume();
    // Gives control back to the context that resumed this fiber; called on it.
    void Suspend();

    bool IsFinished() const { return finished_; }
    bool IsRunning() const { return running_; }

private:

    Fiber(std::function<void()> body, void* stack, std::size_t stackSize);
    // Where a fiber's first switch arrives; `from` is its resumer's context.
    static void Entry(void* from, void* self);
    // Leaves for `to`, telling the memory checker which stack it goes to.
    void SwitchToCaller(bool finishing);

    std::function<void()> body_;
    void* stack_ = nullptr;
    std::size_t stackSize_;
    void* context_ = nullptr;  // the fiber's saved context while it is not running
    void* caller_ = nullptr;   // the resumer's saved context while the fiber runs
    bool finished_ = false;
    bool running_ = false;
    // What the address checker needs to follow the switches.
    void* callerFakeStack_ = nullptr;
    void* fiberFakeStack_ = nullptr;
    const void* callerStackBottom_ = nullptr;
    std::size_t callerStackSize_ = 0;
};

}  // namespace win16
