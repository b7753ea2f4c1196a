// A fiber: a stack of its own and a saved context, switched to explicitly.
// Tasks run on fibers so that exactly one of them runs at a time and a switch
// happens only where the running task yields.
#pragma once

#include <ucontext.h>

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
    static void Trampoline(unsigned int high, unsigned int low);

    std::function<void()> body_;
    void* stack_ = nullptr;
    std::size_t stackSize_;
    ucontext_t context_{};
    ucontext_t caller_{};
    bool finished_ = false;
    bool running_ = false;
};

}  // namespace win16
