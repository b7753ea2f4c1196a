// The dialog manager: dialogs built from templates, their default
// processing, the modal loop, and the keyboard interface among controls.
//
// A dialog window's extra bytes are laid out as on Windows 3.1 for the
// first twelve: the message result at 0, a reserved long at 4, and the user
// long at 8 (GetWindowLong works on them). The manager's own state (the
// dialog procedure, the font, the focus to restore) is kept with the window
// record, not in the extra bytes, so that no host address shows in them. A
// class of the program's own that reserves kDialogExtraBytes makes a dialog
// window as well as the platform's "#32770" class does.
#pragma once

#include <optional>

#include "kernel/resources.h"
#include "user/dialog_state.h"
#include "win16/user.h"

namespace win16 {

constexpr INT kDialogMessageResult = 0;
constexpr INT kDialogUserData = 8;

constexpr INT kDialogExtraBytes = 40;
constexpr char kDialogClassName[] = "#32770";

// The state of a dialog window, or nothing when `dialog` is none.
std::optional<DialogState> ReadDialogState(HWND dialog);
void WriteDialogState(HWND dialog, const DialogState& state);

// Creates the dialog of a template, hidden, with its controls, and sends
// WM_INITDIALOG; it is shown afterwards when the template asks for
// WS_VISIBLE and `show` allows it. Returns 0 when a part cannot be made.
enum class DialogShow { AsTemplateSays, Hidden };
HWND CreateDialogFromTemplate(const DialogTemplate& dialogTemplate, HINSTANCE instance, HWND owner,
                              DLGPROC procedure, LPARAM initParam, DialogShow show);

// Runs the modal loop of a dialog made hidden by CreateDialogFromTemplate:
// the owner is disabled, the dialog shown, and messages handled until
// EndDialog; then the owner is enabled again and the dialog destroyed.
// Returns EndDialog's result.
INT RunModalDialog(HWND dialog, HWND owner);

// Creates and runs a modal dialog from a template; -1 when it cannot be made.
INT DialogBoxFromTemplate(const DialogTemplate& dialogTemplate, HINSTANCE instance, HWND owner,
                          DLGPROC procedure, LPARAM initParam);

// The dialog font's base units for a template (character width and height).
POINT DialogBaseUnits(const DialogTemplate& dialogTemplate);

// Moves a dialog, its size kept, to the middle of the screen; the message
// box, the Task List and the colour dialog open there.
void CentreDialogOnScreen(HWND dialog);

// The window procedure of the "#32770" class.
LRESULT DialogWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Registers "#32770", "button", "static", "ListBox" and the switch box as global classes; the desktop's
// boot calls it once.
void RegisterControlClasses();

}  // namespace win16
