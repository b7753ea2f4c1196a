// The Task List: a dialog of the system task that lists the windows a
// person can switch to and offers Switch To, End Task, Cancel, Cascade,
// Tile and Arrange Icons. It lives while it is active: activating any other
// window closes it.
//
// It belongs to the system task rather than to the program that asked for
// it, so that it outlives that program (End Task may end it) and its keys
// pass through the dialog manager in the system task's own loop.
#include "kernel/task.h"
#include "win16.h"
#include "user/dialog.h"
#include "user/task_switching.h"
#include "user/user_internal.h"

namespace win16 {

namespace {

constexpr WORD kListId = 100;
constexpr WORD kSwitchToId = IDOK;  // the default button: Enter and a double click
constexpr WORD kCancelId = IDCANCEL;
constexpr WORD kEndTaskId = 101;
constexpr WORD kCascadeId = 102;
constexpr WORD kTileId = 103;
constexpr WORD kArrangeIconsId = 104;
// Posted to itself when the Task List loses the activation.
constexpr UINT kLostActivation = WM_USER + 0x100;

// The window that was active before the Task List, which gets the
// activation back when the Task List is put away without a switch.
struct TaskListState {
    HWND previous = 0;
};

DialogTemplate TaskListTemplate() {
    constexpr INT kButtonWidth = 52, kButtonHeight = 14;
    constexpr INT kColumns[] = {6, 62, 118};
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_ABSALIGN;
    t.cx = 176;
    t.cy = 104;
    t.caption = "Task List";
    const auto button = [&](const char* text, WORD id, DWORD kind, int column, INT y) {
        return VisibleChildControl("button", text, id, WS_TABSTOP | kind, kColumns[column], y, kButtonWidth,
                                   kButtonHeight);
    };
    t.controls = {
        VisibleChildControl("ListBox", "", kListId, WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 6, 6, 164, 54),
        button("&Switch To", kSwitchToId, BS_DEFPUSHBUTTON, 0, 66),
        button("&End Task", kEndTaskId, BS_PUSHBUTTON, 1, 66),
        button("Cancel", kCancelId, BS_PUSHBUTTON, 2, 66),
        button("&Cascade", kCascadeId, BS_PUSHBUTTON, 0, 84),
        button("&Tile", kTileId, BS_PUSHBUTTON, 1, 84),
        button("&Arrange Icons", kArrangeIconsId, BS_PUSHBUTTON, 2, 84),
    };
    return t;
}

TaskListState* StateOf(HWND dialog) {
    Window* window = LookupWindow(dialog);
    return window != nullptr ? std::any_cast<TaskListState>(&window->builtinState) : nullptr;
}

HWND FindTaskList() {
    WindowManager& windows = Windows();
    for (HWND handle : windows.WindowsOf(System::Current().SystemTask().Handle())) {
        const Window* window = windows.Find(handle);
        if (window != nullptr && !window->destroying && IsTaskList(*window)) return handle;
    }
    return 0;
}

// The windows with a title, front to back, each entry holding its handle.
void FillList(HWND dialog) {
    const HWND list = GetDlgItem(dialog, kListId);
    for (HWND handle : SwitchableWindows()) {
        char title[256] = "";
        if (GetWindowText(handle, title, sizeof title) == 0) continue;
        const LRESULT index = SendMessage(list, LB_ADDSTRING, 0, LPARAM_FROM_PTR(title));
        if (index >= 0) SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(handle));
    }
    SendMessage(list, LB_SETCURSEL, 0, 0);
}

HWND SelectedWindow(HWND dialog) {
    const HWND list = GetDlgItem(dialog, kListId);
    const LRESULT index = SendMessage(list, LB_GETCURSEL, 0, 0);
    if (index < 0) return 0;
    const HWND window = static_cast<HWND>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
    // The list is taken as the Task List opens; its window may be gone.
    return IsWindow(window) ? window : 0;
}

// Puts the Task List away and gives the activation back to the window that
// had it, so that no other window is activated on the way.
void Dismiss(HWND dialog) {
    const TaskListState* state = StateOf(dialog);
    const HWND previous = state != nullptr ? state->previous : 0;
    if (GetActiveWindow() == dialog && IsWindow(previous) && IsWindowVisible(previous))
        SwitchToWindow(previous, RestoreIcon::No);
    DestroyWindow(dialog);
}

// A switch activates the chosen window before the Task List goes, for the
// same reason.
void SwitchAndClose(HWND dialog, RestoreIcon restore) {
    const HWND chosen = SelectedWindow(dialog);
    if (chosen == 0) {
        Dismiss(dialog);
        return;
    }
    SwitchToWindow(chosen, restore);
    DestroyWindow(dialog);
}

void EndTask(HWND dialog) {
    const HWND chosen = SelectedWindow(dialog);
    SwitchAndClose(dialog, RestoreIcon::No);
    if (chosen != 0) PostMessage(chosen, WM_CLOSE, 0, 0);
}

void OnCommand(HWND dialog, WORD id, WORD notification) {
    switch (id) {
    case kListId:
        if (notification == LBN_DBLCLK) SwitchAndClose(dialog, RestoreIcon::Yes);
        break;
    case kSwitchToId: SwitchAndClose(dialog, RestoreIcon::Yes); break;
    case kEndTaskId: EndTask(dialog); break;
    case kCancelId: Dismiss(dialog); break;
    case kCascadeId:
        Dismiss(dialog);
        CascadeTopLevelWindows();
        break;
    case kTileId:
        Dismiss(dialog);
        TileTopLevelWindows();
        break;
    case kArrangeIconsId:
        Dismiss(dialog);
        ArrangeIconicWindows(GetDesktopWindow());
        break;
    default: break;
    }
}

BOOL TaskListProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        if (Window* window = LookupWindow(dialog)) window->builtinState = TaskListState{};
        FillList(dialog);
        CentreDialogOnScreen(dialog);
        return TRUE;
    case WM_ACTIVATE:
        if (wParam == WA_INACTIVE) {
            PostMessage(dialog, kLostActivation, 0, 0);
        } else if (TaskListState* state = StateOf(dialog); state != nullptr && LOWORD(lParam) != 0) {
            state->previous = static_cast<HWND>(LOWORD(lParam));
        }
        return FALSE;
    case kLostActivation:
        if (GetActiveWindow() != dialog) DestroyWindow(dialog);
        return TRUE;
    case WM_COMMAND:
        OnCommand(dialog, static_cast<WORD>(wParam), HIWORD(lParam));
        return TRUE;
    default:
        return FALSE;
    }
}

void ShowTaskList() {
    if (const HWND open = FindTaskList()) {
        SetActiveWindow(open);
        return;
    }
    const HWND dialog = CreateDialogFromTemplate(TaskListTemplate(), 0, 0, TaskListProcedure, 0, DialogShow::Hidden);
    if (dialog != 0) ShowWindow(dialog, SW_SHOWNORMAL);
}

}  // namespace

bool IsTaskList(const Window& window) { return std::any_cast<TaskListState>(&window.builtinState) != nullptr; }

void OpenTaskList() { System::Current().RunOnSystemTask(ShowTaskList); }

bool TaskListTakesMessage(MSG& message) {
    const HWND dialog = FindTaskList();
    return dialog != 0 && IsDialogMessage(dialog, &message);
}

}  // namespace win16
