// Switching between programs from the keyboard and the Task List: Alt+Tab
// with the switch box, Alt+Esc, Ctrl+Esc and the Task List dialog, and the
// arrangements the Task List offers (cascade, tile, arrange icons).
//
// Every switch activates its window through ActivateWindow, so the CBT hook
// sees it as it sees a click.
#pragma once

#include <vector>

#include "win16/user.h"

namespace win16 {

struct Window;

// The windows a person can switch to, front to back: the visible top-level
// windows that no other window owns, without the desktop and the switching
// windows themselves.
std::vector<HWND> SwitchableWindows();

// The unowned window at the root of `window`'s chain of owners.
HWND RootOwnerOf(HWND window);

// Activates `window` as a switch does. A disabled window (a program with a
// modal dialog up) hands the activation to its front-most enabled owned
// window. With RestoreIcon::Yes an icon is opened first, asked with
// SC_RESTORE as the system menu would.
enum class RestoreIcon { No, Yes };
void SwitchToWindow(HWND window, RestoreIcon restore);

// Alt+Esc: the active window goes to the bottom and the window now in front
// is activated; with `previous` (Shift+Alt+Esc) the window at the bottom is
// activated instead. Icons stay icons.
void SwitchToNextWindow(bool previous);

// Alt+Tab, called with the key that started it: while Alt is held the
// switch box shows the title of the window that would be activated, each
// Tab moves on (Shift+Tab back), Escape gives up, and releasing Alt
// switches to it, opening an icon.
void RunSwitchLoop(Window& window, bool backwards);
void RegisterSwitchBoxClass();
constexpr char kSwitchBoxClassName[] = "#32771";

// Ctrl+Esc, the desktop's double click and "Switch To...": opens the Task
// List on the system task, or brings the open one to the front.
void OpenTaskList();
// Whether `message` was for the Task List and has been handled; the system
// task's loop asks before it dispatches.
bool TaskListTakesMessage(MSG& message);
bool IsTaskList(const Window& window);

// What the Task List's Cascade and Tile do with the windows it lists that
// are not icons: cascaded from the top-left corner, or tiled in columns,
// over the screen above the row of icons when there are icons.
void CascadeTopLevelWindows();
void TileTopLevelWindows();

}  // namespace win16
