// Installed hooks, by kind, most recently installed first: the order in
// which CallNextHookEx passes an event along. Handles grow with every
// installation, so along the list they fall: a hook stands after every hook
// with a greater handle. CallNextHookEx goes on from the hook that is
// running, whatever handle it is given, so that a procedure installed twice,
// or one that passes another hook's handle, never calls itself again.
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
    // Calls the hook after the one that is running, as the chain stands now;
    // outside any hook, the hook after `current`. 0 when there is none.
    LRESULT CallNext(HHOOK current, INT code, WPARAM wParam, LPARAM lParam);

    int CountOf(INT kind) const;
    bool Any(INT kind) const { return CountOf(kind) > 0; }

private:
    // A hook procedure being called: which hook, and for whose event.
    struct RunningHook {
        HHOOK handle;
        INT kind;
        HTASK task;
    };

    // Calls the first hook of `kind` for `task` whose handle is below `below`.
    LRESULT CallBelow(HHOOK below, INT kind, HTASK task, INT code, WPARAM wParam, LPARAM lParam);

    std::vector<HookEntry> hooks_;
    HHOOK nextHandle_ = 0x00010001;
    // Innermost last: a hook may cause events that run other hooks.
    std::vector<RunningHook> running_;
};

}  // namespace win16
