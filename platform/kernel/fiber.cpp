#include "kernel/fiber.h"

#include <boost/context/detail/fcontext.hpp>

#include <cassert>

#include "kernel/low_memory.h"

// Under AddressSanitizer every stack switch is announced, so that the checker
// knows which stack is live and reports nothing false about the others.
#if defined(__SANITIZE_ADDRESS__)
#define WIN16_ANNOUNCE_SWITCHES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WIN16_ANNOUNCE_SWITCHES 1
#endif
#endif

#ifdef WIN16_ANNOUNCE_SWITCHES
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace win16 {

namespace context = boost::context::detail;

namespace {

void StartSwitch(void** fakeStackSave, const void* bottom, std::size_t size) {
#ifdef WIN16_ANNOUNCE_SWITCHES
    __sanitizer_start_switch_fiber(fakeStackSave, bottom, size);
#endif
}

void FinishSwitch(void* fakeStack, const void** bottomOld, std::size_t* sizeOld) {
#ifdef WIN16_ANNOUNCE_SWITCHES
    __sanitizer_finish_switch_fiber(fakeStack, bottomOld, sizeOld);
#endif
}

// The leak checker looks for pointers on thread stacks only; what a waiting
// task's stack points to is in use all the same.
void WatchStack(void* stack, std::size_t size) {
#ifdef WIN16_ANNOUNCE_SWITCHES
    __lsan_register_root_region(stack, size);
#endif
}

// A stack given back still bears the red zones of the frames that were on
// it when its task stopped; the memory goes back to the low-memory pool,
// and a record made there later must not be taken for a stack overrun.
void ForgetStack(void* stack, std::size_t size) {
#ifdef WIN16_ANNOUNCE_SWITCHES
    __lsan_unregister_root_region(stack, size);
    __asan_unpoison_memory_region(stack, size);
#endif
}

#ifdef WIN16_ANNOUNCE_SWITCHES
// The switch every instrumented function reads on entry to choose between a
// frame on the real stack and one on the checker's fake stack.
extern "C" int __asan_option_detect_stack_use_after_return;
#endif

// While a task runs, its frames stay on its own stack. The leak checker
// scans a waiting task's stack (WatchStack) but not the fake frames the
// task would otherwise leave behind while it waits: the runtime scans the
// fake stack of the running stack only, and gives no way to name the extent
// of another. What those frames point to (a dialog's template, say) would be
// reported as leaked when the host checks for leaks with tasks still waiting.
// The price is that a use after return goes unseen in code a task runs, as
// in the programs' modules, which are built without that check because
// their locals travel in LPARAMs; code on the host's own stack keeps it.
class RealFramesWhileRunning {
public:
    RealFramesWhileRunning() {
#ifdef WIN16_ANNOUNCE_SWITCHES
        saved_ = __asan_option_detect_stack_use_after_return;
        __asan_option_detect_stack_use_after_return = 0;
#endif
    }
    ~RealFramesWhileRunning() {
#ifdef WIN16_ANNOUNCE_SWITCHES
        __asan_option_detect_stack_use_after_return = saved_;
#endif
    }
    RealFramesWhileRunning(const RealFramesWhileRunning&) = delete;
    RealFramesWhileRunning& operator=(const RealFramesWhileRunning&) = delete;

private:
    [[maybe_unused]] int saved_ = 0;
};

}  // namespace

std::unique_ptr<Fiber> Fiber::Create(std::function<void()> body, std::size_t stackSize) {
    // Stacks lie below 4 GB: programs pass addresses of their locals in LPARAMs.
    void* stack = TryAllocateLowMemory(stackSize);
    if (stack == nullptr) return nullptr;
    return std::unique_ptr<Fiber>(new Fiber(std::move(body), stack, stackSize));
}

Fiber::Fiber(std::function<void()> body, void* stack, std::size_t stackSize)
    : body_(std::move(body)), stack_(stack), stackSize_(stackSize) {
    // The stack grows down from its top end.
    WatchStack(stack_, stackSize_);
    void* top = static_cast<char*>(stack_) + stackSize_;
    context_ = context::make_fcontext(top, stackSize_, [](context::transfer_t from) {
        Entry(from.fctx, from.data);
    });
}

Fiber::~Fiber() {
    assert(!running_ && "a fiber cannot be destroyed while it runs");
    ForgetStack(stack_, stackSize_);
    FreeLowMemory(stack_, stackSize_);
}

void Fiber::Entry(void* from, void* self) {
    auto* fiber = static_cast<Fiber*>(self);
    fiber->caller_ = from;
    FinishSwitch(nullptr, &fiber->callerStackBottom_, &fiber->callerStackSize_);
    fiber->body_();
    fiber->finished_ = true;
    fiber->running_ = false;
    fiber->SwitchToCaller(true);
    assert(false && "a finished fiber was resumed");
}

void Fiber::SwitchToCaller(bool finishing) {
    // A finishing fiber's stack is never entered again, so the checker drops
    // what it kept for it.
    StartSwitch(finishing ? nullptr : &fiberFakeStack_, callerStackBottom_, callerStackSize_);
    context::transfer_t back = context::jump_fcontext(caller_, nullptr);
    caller_ = back.fctx;
    FinishSwitch(fiberFakeStack_, &callerStackBottom_, &callerStackSize_);
}

void Fiber::Resume() {
    assert(!finished_ && !running_);
    running_ = true;
    RealFramesWhileRunning realFrames;
    StartSwitch(&callerFakeStack_, stack_, stackSize_);
    context::transfer_t back = context::jump_fcontext(context_, this);
    context_ = back.fctx;
    FinishSwitch(callerFakeStack_, nullptr, nullptr);
}

void Fiber::Suspend() {
    assert(running_);
    running_ = false;
    SwitchToCaller(false);
}

}  // namespace win16
