// TranslateMessage: characters from key presses, for a US keyboard.
#include "kernel/scheduler.h"
#include "kernel/task.h"
#include "user/input.h"
#include "user/user_internal.h"

namespace win16 {

// Turns a key press into a character message. CharacterFor maps a virtual key and the Shift state
// to a character, or to -1 for a key that gives none, and TranslateMessage then applies Control
// and posts a changed copy to the queue of the task that owns the window. The key message itself
// stays as it was, so the caller still dispatches it. Shifted digits index a ten-character table:
// Shift+2 takes entry 2, '@'.
static int CharacterFor(WORD key, bool shift) {
    if (key >= 'A' && key <= 'Z') return shift ? key : key - 'A' + 'a';
    if (key >= '0' && key <= '9') {
        static const char shifted[] = ")!@#$%^&*(";
        return shift ? shifted[key - '0'] : key;
    }
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD0 + 9) return '0' + (key - VK_NUMPAD0);
    switch (key) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_ESCAPE: return 0x1B;
    case VK_TAB: return '\t';
    case VK_BACK: return '\b';
    default: return -1;
    }
}

}  // namespace win16

using namespace win16;

WIN16API BOOL TranslateMessage(const MSG* lpmsg) {
    if (lpmsg == nullptr) return FALSE;
    if (lpmsg->message != WM_KEYDOWN && lpmsg->message != WM_SYSKEYDOWN) return FALSE;
    InputQueue& input = System::Current().input();
    const bool control = input.IsKeyDown(VK_CONTROL);
    int character = CharacterFor(lpmsg->wParam, input.IsKeyDown(VK_SHIFT));
    if (character < 0) return FALSE;
    // Control with a letter gives the control character.
    if (control && character >= 'a' && character <= 'z') character = character - 'a' + 1;
    else if (control && character >= 'A' && character <= 'Z') character = character - 'A' + 1;
    // A handle that finds no window falls back to the current task, so such a key press still
    // yields its character.
    Window* window = LookupWindow(lpmsg->hwnd);
    Task* task = window != nullptr ? System::Current().scheduler().Find(window->task) : CurrentTask();
    if (task == nullptr) return FALSE;
    MSG translated = *lpmsg;
    translated.message = lpmsg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    translated.wParam = static_cast<WPARAM>(character);
    task->Queue().Post(translated);
    System::Current().scheduler().NoteActivity();
    return TRUE;
}
