/*
 * Runs the chain of installed hooks one procedure at a time: CallFirst starts at the newest hook
 * that fits, and a procedure that wants the rest of the chain to run asks for it through CallNext.
 * Both go through CallBelow, which finds its place by handle value instead of by position, so the
 * list may change during a call. The stack running_ ties a nested CallNext to the hook whose
 * procedure is executing.
 */
#include "user/hooks.h"

#include <algorithm>

#include "kernel/scheduler.h"
#include "system/system.h"

namespace win16 {

static bool IsSupportedKind(INT kind) { return kind == WH_MOUSE || kind == WH_CBT || kind == WH_KEYBOARD || kind == WH_GETMESSAGE || kind == WH_CALLWNDPROC || kind == WH_MSGFILTER || kind == WH_SYSMSGFILTER; }

HHOOK HookRegistry::Install(INT kind, HOOKPROC procedure, HINSTANCE instance, HTASK task, HTASK installedBy) {
    if (procedure == nullptr || !IsSupportedKind(kind)) return 0;
    const HHOOK handle = nextHandle_++;
    // Inserting at the front keeps the handles falling along the list, so the first match in
    // CallBelow is the newest one below the limit.
    hooks_.insert(hooks_.begin(), HookEntry{handle, kind, procedure, instance, task, installedBy});
    return handle;
}

bool HookRegistry::Remove(HHOOK handle) {
    return std::erase_if(hooks_, [handle](const HookEntry& entry) { return entry.handle == handle; }) > 0;
}

void HookRegistry::RemoveInstalledBy(HTASK task) {
    std::erase_if(hooks_, [task](const HookEntry& entry) { return entry.installedBy == task; });
}

LRESULT HookRegistry::CallBelow(HHOOK below, INT kind, HTASK task, INT code, WPARAM wParam, LPARAM lParam) {
    for (const HookEntry& entry : hooks_) {
        // With handles 3, 2 and 1 in the list and `below` 3, the search starts at 2. A `task` of 0
        // matches system-wide hooks only.
        if (entry.handle >= below || entry.kind != kind || (entry.task != 0 && entry.task != task)) continue;
        // The procedure may install or remove hooks: nothing of the list is
        // used once it has been called.
        const HOOKPROC procedure = entry.procedure;
        running_.push_back(RunningHook{entry.handle, kind, task});
        const LRESULT result = procedure(code, wParam, lParam);
        running_.pop_back();
        return result;
    }
    return 0;
}

LRESULT HookRegistry::CallFirst(INT kind, HTASK task, INT code, WPARAM wParam, LPARAM lParam) {
    // nextHandle_ is above every handle given out so far, so no hook is left out.
    return CallBelow(nextHandle_, kind, task, code, wParam, lParam);
}

LRESULT HookRegistry::CallNext(HHOOK current, INT code, WPARAM wParam, LPARAM lParam) {
    if (!running_.empty()) {
        // This is a copy because CallBelow pushes onto running_, which may move its elements.
        const RunningHook running = running_.back();
        return CallBelow(running.handle, running.kind, running.task, code, wParam, lParam);
    }
    auto it = std::find_if(hooks_.begin(), hooks_.end(), [current](const HookEntry& e) { return e.handle == current; });
    if (it == hooks_.end()) return 0;
    // Outside a hook there is no event whose task could be matched, so only system-wide hooks are
    // called.
    return CallBelow(it->handle, it->kind, 0, code, wParam, lParam);
}

int HookRegistry::CountOf(INT kind) const {
    return static_cast<int>(std::count_if(hooks_.begin(), hooks_.end(), [kind](const HookEntry& e) { return e.kind == kind; }));
}

}  // namespace win16

using win16::System;

WIN16API HHOOK SetWindowsHookEx(INT idHook, HOOKPROC hkprc, HINSTANCE hinst, HTASK htask) {
    System& system = System::Current();
    win16::Task* current = system.scheduler().Current();
    return system.hooks().Install(idHook, hkprc, hinst, htask, current != nullptr ? current->Handle() : 0);
}

WIN16API BOOL UnhookWindowsHookEx(HHOOK hhook) { return System::Current().hooks().Remove(hhook) ? TRUE : FALSE; }

WIN16API LRESULT CallNextHookEx(HHOOK hhook, INT nCode, WPARAM wParam, LPARAM lParam) {
    return System::Current().hooks().CallNext(hhook, nCode, wParam, lParam);
}
