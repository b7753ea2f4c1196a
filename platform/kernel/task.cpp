/*
 * Searches and prunes a task's posted messages in arrival order; the quit flag is kept outside the
 * deque, so no filter here sees it.
 */
#include "kernel/task.h"

#include <algorithm>

namespace win16 {

static bool PassesFilter(const MSG& message, HWND window, UINT first, UINT last) {
    if (window != 0 && message.hwnd != window) return false;
    // Two zero bounds lift the range check; otherwise both ends are included, so 5 to 7 passes 7
    // but not 8.
    if (first == 0 && last == 0) return true;
    return message.message >= first && message.message <= last;
}

std::optional<MSG> MessageQueue::Take(HWND window, UINT first, UINT last, bool remove) {
    // Most asks find the queue empty: a search of an empty deque still sets
    // up its iterators.
    if (posted_.empty()) return std::nullopt;
    auto it = std::find_if(posted_.begin(), posted_.end(),
                           [&](const MSG& message) { return PassesFilter(message, window, first, last); });
    if (it == posted_.end()) return std::nullopt;
    // Copied before the erase, which invalidates the iterator.
    MSG message = *it;
    if (remove) posted_.erase(it);
    return message;
}

void MessageQueue::DropMessagesFor(HWND window) {
    std::erase_if(posted_, [window](const MSG& message) { return message.hwnd == window; });
}

// The task owns its fiber until ReleaseFiber but only points at the module.
Task::Task(HTASK handle, Module* module, HINSTANCE instance, std::unique_ptr<Fiber> fiber)
    : handle_(handle), module_(module), instance_(instance), fiber_(std::move(fiber)) {}

}  // namespace win16
