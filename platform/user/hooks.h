// Installed hooks, by kind, most recently installed first: the order in
// which CallNextHookEx passes an event along.
#pragma once

#include <vector>

#include "win16/user.h"

namespace win16 {

struct HookEntry {
    HHOOK handle;
    INT kind;
    HOOKPROC procedure;
    HINSTANCE instance;
    HTASK task;           // 0 for a system-wide hook
    HTASK installedBy;
};

class HookRegistry {
public:
    HHOOK Install(INT kind, HOOKPROC procedure, HINSTANCE instance, HTASK task, HTASK installedBy);
    bool Remove(HHOOK handle);
    // Removes every hook a finished task installed.
    void RemoveInstalledBy(HTASK task);

    // Calls the first hook of `kind` that applies to `task`; 0 when none.
    LRESULT CallFirst(INT kind, HTASK task, INT code, WPARAM wParam, LPARAM lParam);
    // Calls the hook after `current` in its chain; 0 when none.
    LRESULT CallNext(HHOOK current, INT code, WPARAM wParam, LPARAM lParam);

    int CountOf(INT kind) const;
    bool Any(INT kind) const { return CountOf(kind) > 0; }

private:
    LRESULT CallFrom(std::size_t index, INT kind, HTASK task, INT code, WPARAM wParam, LPARAM lParam);

    std::vector<HookEntry> hooks_;
    HHOOK nextHandle_ = 0x00010001;
    // The task whose event is travelling along each chain, for CallNext.
    std::vector<HTASK> eventTasks_;
};

}  // namespace win16
