#include "kernel/fiber.h"

#include <cassert>
#include <cstdint>

#include "kernel/low_memory.h"

namespace win16 {

std::unique_ptr<Fiber> Fiber::Create(std::function<void()> body, std::size_t stackSize) {
    // Stacks lie below 4 GB: programs pass addresses of their locals in LPARAMs.
    void* stack = TryAllocateLowMemory(stackSize);
    if (stack == nullptr) return nullptr;
    return std::unique_ptr<Fiber>(new Fiber(std::move(body), stack, stackSize));
}

Fiber::Fiber(std::function<void()> body, void* stack, std::size_t stackSize)
    : body_(std::move(body)), stack_(stack), stackSize_(stackSize) {
    getcontext(&context_);
    context_.uc_stack.ss_sp = stack_;
    context_.uc_stack.ss_size = stackSize_;
    context_.uc_link = &caller_;
    auto self = reinterpret_cast<std::uintptr_t>(this);
    makecontext(&context_, reinterpret_cast<void (*)()>(&Fiber::Trampoline), 2,
                static_cast<unsigned int>(self >> 32), static_cast<unsigned int>(self & 0xFFFFFFFFu));
}

Fiber::~Fiber() {
    assert(!running_ && "a fiber cannot be destroyed while it runs");
    FreeLowMemory(stack_, stackSize_);
}

void Fiber::Trampoline(unsigned int high, unsigned int low) {
    auto* fiber = reinterpret_cast<Fiber*>((static_cast<std::uintptr_t>(high) << 32) | low);
    fiber->body_();
    fiber->finished_ = true;
    fiber->running_ = false;
    // Returning follows uc_link back to the last caller of Resume.
}

void Fiber::Resume() {
    assert(!finished_ && !running_);
    running_ = true;
    swapcontext(&caller_, &context_);
}

void Fiber::Suspend() {
    assert(running_);
    running_ = false;
    swapcontext(&context_, &caller_);
}

}  // namespace win16
