/*
 * Turns raw mouse and keyboard events into window messages, working only on the event at the head
 * of the queue. TakeFor finds the head's target window, has it cooked, and keeps the result in
 * cookedHead_ until the owning task removes it. The raw event stays at the front meanwhile, so the
 * two are dropped together. Cooking a mouse event sends messages whose handlers may destroy
 * windows, which is why windows are found again by handle afterwards. The key and button tables
 * change when an event is cooked or dropped, not when it is queued, so GetKeyState agrees with the
 * input handled so far.
 */
#include "user/input.h"

#include <cstdlib>

#include "kernel/low_memory.h"
#include "kernel/scheduler.h"
#include "user/hooks.h"
#include "user/metrics.h"
#include "user/user_internal.h"

namespace win16 {

// An event pushed onto an empty queue becomes the head, so an answer kept for this look, such as
// "no owner", would be stale; both kept looks are cleared.
void InputQueue::Queue(const RawEvent& event) {
    events_.push_back(event);
    headTargetLook_ = 0;
    headOwnerLook_ = 0;
    System::Current().scheduler().NoteActivity();
}

// The queue must not be empty. cookedHead_ is not touched here: a caller that holds a cooked form
// of this event resets it itself.
void InputQueue::PopHead() {
    events_.pop_front();
    headTargetLook_ = 0;
    headOwnerLook_ = 0;
}

std::optional<InputQueue::Target> InputQueue::TargetOfHead(std::uint64_t look) {
    // Look 0 means nothing is kept. A second call in look 7 returns the answer of the first, while
    // a call with 0 works it out anew and stores 0, so later calls do too.
    if (look != 0 && look == headTargetLook_) return headTarget_;
    headTarget_ = WorkOutTargetOfHead();
    headTargetLook_ = look;
    return headTarget_;
}

// No value means that the queue is empty; a value with a null window means that there is an event
// but nobody to receive it, which DeliverableHead takes as leave to drop it.
std::optional<InputQueue::Target> InputQueue::WorkOutTargetOfHead() {
    if (events_.empty()) return std::nullopt;
    const RawEvent& head = events_.front();
    WindowManager& windows = Windows();
    if (head.kind == RawKind::MouseMove || head.kind == RawKind::ButtonDown || head.kind == RawKind::ButtonUp) {
        if (Window* captured = windows.Find(Activation().capture)) return Target{captured, true};
        return Target{&windows.WindowAtPoint(head.point), true};
    }
    // Ctrl+Esc is a system command of the active window, or of the desktop
    // when no window is active.
    if (IsTaskListKey(head)) {
        // The focus is often a child window, but a system command belongs to the top-level window,
        // hence the climb from whichever window has the keyboard.
        Window* keys = windows.Find(Activation().focus);
        if (keys == nullptr) keys = windows.Find(Activation().active);
        Window* top = keys != nullptr ? windows.TopLevelOf(*keys) : nullptr;
        return Target{top != nullptr ? top : &windows.Desktop(), false};
    }
    if (Window* focused = windows.Find(Activation().focus)) return Target{focused, false};
    // Without a focus window, key presses and releases still reach the active window, as system
    // keys. A character has no such form in CookKey, so it is left without a target.
    if (head.kind != RawKind::Character) {
        if (Window* active = windows.Find(Activation().active)) return Target{active, false};
    }
    return Target{nullptr, false};
}

std::optional<InputQueue::Target> InputQueue::DeliverableHead(std::uint64_t look) {
    while (!events_.empty()) {
        auto target = TargetOfHead(look);
        if (target && target->window != nullptr) return target;
        // A dropped event still counts for the key and button state; otherwise a release that no
        // window receives would leave its key down for good.
        UpdateState(events_.front());
        PopHead();
    }
    return std::nullopt;
}

void InputQueue::WorkOutOwnerOfHead(std::uint64_t look) {
    HTASK owner = 0;
    if (cookedHead_) {
        // A cooked event stays with the window it was cooked for, even if the focus or capture has
        // moved since, so its target is not worked out again.
        const Window* window = LookupWindow(cookedHead_->message.hwnd);
        if (window != nullptr) owner = window->task;
    } else if (const auto target = DeliverableHead(look)) {
        owner = target->window->task;
    }
    // Dropping events above cleared what was kept; it is kept anew for the
    // head that is left.
    headOwner_ = owner;
    headOwnerLook_ = look;
}

void InputQueue::UpdateState(const RawEvent& event) {
    switch (event.kind) {
    case RawKind::MouseMove:
        cursor_ = event.point;
        break;
    case RawKind::ButtonDown:
    case RawKind::ButtonUp:
        cursor_ = event.point;
        buttons_[static_cast<int>(event.button)] = event.kind == RawKind::ButtonDown;
        break;
    case RawKind::KeyDown:
    case RawKind::KeyUp:
        // The mask keeps the index inside the 256 entries, whatever key code the event carries.
        keys_[event.key & 0xFF] = event.kind == RawKind::KeyDown;
        break;
    case RawKind::Character:
        break;
    }
}

// CookMouse records the event before asking for these flags, so a left press carries MK_LBUTTON
// and its release does not.
WPARAM InputQueue::MouseKeyFlags() const {
    WPARAM flags = 0;
    if (buttons_[0]) flags |= MK_LBUTTON;
    if (buttons_[1]) flags |= MK_RBUTTON;
    if (buttons_[2]) flags |= MK_MBUTTON;
    if (keys_[VK_SHIFT]) flags |= MK_SHIFT;
    if (keys_[VK_CONTROL]) flags |= MK_CONTROL;
    return flags;
}

// Button messages come in threes: down, up, double click. From WM_LBUTTONDOWN, 0x0201, a right
// release is 0x0201 + 3 + 1 = 0x0205, WM_RBUTTONUP.
static UINT ButtonOffset(Button button) {
    switch (button) {
    case Button::Left: return 0;
    case Button::Right: return 3;
    case Button::Middle: return 6;
    }
    return 0;
}

// Not a pure lookup: a press also updates lastClick_, so this may be called only once for each
// press, and only when the press counts.
UINT InputQueue::MouseMessageFor(const RawEvent& event, Window& target, UINT hitTest, POINT point) {
    const bool client = hitTest == HTCLIENT;
    if (event.kind == RawKind::MouseMove) return client ? WM_MOUSEMOVE : WM_NCMOUSEMOVE;
    const UINT down = static_cast<UINT>((client ? WM_LBUTTONDOWN : WM_NCLBUTTONDOWN) + ButtonOffset(event.button));
    if (event.kind == RawKind::ButtonUp) return static_cast<UINT>(down + 1);

    // A second press of the same button on the same window, soon enough and
    // close enough, is a double click: in the client area only for classes
    // that ask for them, in the non-client area always.
    const bool repeat = lastClick_.valid && lastClick_.window == target.handle && lastClick_.message == down &&
                        event.time - lastClick_.time <= kDoubleClickTime &&
                        std::abs(point.x - lastClick_.point.x) <= kDoubleClickWidth / 2 &&
                        std::abs(point.y - lastClick_.point.y) <= kDoubleClickHeight / 2;
    const bool wantsDoubleClicks = !client || (target.windowClass->style & CS_DBLCLKS) != 0;
    if (repeat && wantsDoubleClicks) {
        // Forgetting the click makes a third quick press a plain press that starts a new pair, not
        // another double click.
        lastClick_.valid = false;
        return static_cast<UINT>(down + 2);
    }
    lastClick_ = LastClick{event.time, point, target.handle, down, true};
    return down;
}

// A press in an inactive top-level window, or in one of its children, asks
// the window whether to activate and whether the press still counts; false
// when it is eaten.
bool InputQueue::MouseActivate(Window& target, UINT hitTest, UINT message) {
    WindowManager& windows = Windows();
    Window* top = windows.TopLevelOf(target);
    if (top == nullptr || top->handle == windows.DesktopHandle() || top->handle == Activation().active) return true;
    const HWND topHandle = top->handle;
    // The window that was hit is asked, not its top-level window, whose handle goes along in
    // wParam. Activating and eating are separate answers: MA_ACTIVATEANDEAT activates but loses
    // the press, MA_NOACTIVATE does the reverse.
    const LRESULT answer = SendToWindow(target, WM_MOUSEACTIVATE, topHandle, MAKELPARAM(hitTest, message));
    if (answer != MA_NOACTIVATE && answer != MA_NOACTIVATEANDEAT) {
        if (Window* stillThere = windows.Find(topHandle)) ActivateWindow(*stillThere, true);
    }
    return answer != MA_ACTIVATEANDEAT && answer != MA_NOACTIVATEANDEAT;
}

// No value means that the event is used up without a message, and TakeFor then drops it. The state
// is updated first so that the window procedures called from here already see the new button and
// cursor position.
std::optional<InputQueue::Cooked> InputQueue::CookMouse(const RawEvent& event, Window& initialTarget) {
    WindowManager& windows = Windows();
    UpdateState(event);
    const HWND targetHandle = initialTarget.handle;
    // With the capture, the hit test, activation and WM_SETCURSOR are all skipped, and hitTest
    // stays HTCLIENT, so the window gets client messages even while the mouse is outside it.
    const bool captured = Activation().capture == targetHandle;
    const LPARAM screenPoint = MAKELPARAM(event.point.x, event.point.y);
    UINT hitTest = HTCLIENT;
    if (!captured) {
        hitTest = static_cast<UINT>(static_cast<INT>(SendToWindow(initialTarget, WM_NCHITTEST, 0, screenPoint)));
        // HTTRANSPARENT and HTERROR are negative, so the unsigned hit test is cast back to INT
        // before it is compared with them.
        if (static_cast<INT>(hitTest) == HTTRANSPARENT) hitTest = HTCLIENT;
    }
    Window* target = windows.Find(targetHandle);
    if (target == nullptr) return std::nullopt;

    // The client-area name of the event, for messages sent before the final one is known.
    // MouseMessageFor cannot be asked yet: it would remember a press that may still be refused.
    const UINT probe = event.kind == RawKind::MouseMove ? WM_MOUSEMOVE
                                                        : static_cast<UINT>(WM_LBUTTONDOWN + ButtonOffset(event.button) +
                                                                            (event.kind == RawKind::ButtonUp ? 1 : 0));
    // A disabled window gets only WM_SETCURSOR, with HTERROR, and the mouse event itself goes no
    // further.
    if (!windows.IsReallyEnabled(*target) || static_cast<INT>(hitTest) == HTERROR) {
        SendToWindow(*target, WM_SETCURSOR, targetHandle, MAKELPARAM(static_cast<WORD>(HTERROR), probe));
        return std::nullopt;
    }
    if (event.kind == RawKind::ButtonDown && !captured && !MouseActivate(*target, hitTest, probe)) return std::nullopt;
    target = windows.Find(targetHandle);
    if (target == nullptr) return std::nullopt;
    const UINT message = MouseMessageFor(event, *target, hitTest, event.point);
    if (!captured) SendToWindow(*target, WM_SETCURSOR, targetHandle, MAKELPARAM(static_cast<WORD>(hitTest), message));
    target = windows.Find(targetHandle);
    if (target == nullptr) return std::nullopt;

    Cooked cooked{};
    cooked.isMouse = true;
    cooked.hitTest = hitTest;
    cooked.message.hwnd = targetHandle;
    cooked.message.message = message;
    cooked.message.time = event.time;
    cooked.message.pt = event.point;
    const bool client = message >= WM_MOUSEFIRST && message <= WM_MOUSELAST;
    if (client) {
        const POINT origin = windows.ClientOrigin(*target);
        cooked.message.wParam = MouseKeyFlags();
        // Coordinates can be negative under capture: with the client origin at (100, 80), the
        // screen point (90, 95) becomes (-10, 15).
        cooked.message.lParam = MAKELPARAM(event.point.x - origin.x, event.point.y - origin.y);
    } else {
        cooked.message.wParam = hitTest;
        cooked.message.lParam = screenPoint;
    }
    return cooked;
}

bool InputQueue::IsTaskListKey(const RawEvent& event) const {
    return event.kind == RawKind::KeyDown && event.key == VK_ESCAPE && keys_[VK_CONTROL] && !keys_[VK_MENU];
}

InputQueue::Cooked InputQueue::CookKey(const RawEvent& event, Window& target) {
    const bool taskList = IsTaskListKey(event);
    // Read before UpdateState overwrites it: this tells a repeat of a held key from its first
    // press.
    const bool wasDown = keys_[event.key & 0xFF];
    UpdateState(event);
    Cooked cooked{};
    cooked.isMouse = false;
    cooked.message.hwnd = target.handle;
    cooked.message.time = event.time;
    cooked.message.pt = cursor_;
    if (taskList) {
        cooked.message.message = WM_SYSCOMMAND;
        cooked.message.wParam = SC_TASKLIST;
        cooked.message.lParam = 0;
        return cooked;
    }
    if (event.kind == RawKind::Character) {
        cooked.message.message = WM_CHAR;
        cooked.message.wParam = event.key;
        cooked.message.lParam = 1;
        return cooked;
    }
    const bool up = event.kind == RawKind::KeyUp;
    // When Alt itself is released, UpdateState has already cleared it, so that release is counted
    // as an Alt key here to become WM_SYSKEYUP. Ctrl held with Alt makes an ordinary key.
    const bool alt = keys_[VK_MENU] || (up && event.key == VK_MENU);
    // Keys with Alt, F10, and every key while no window has the focus, are
    // system keys for the active window.
    const bool system = (alt && !keys_[VK_CONTROL]) || event.key == VK_F10 || Activation().focus == 0;
    cooked.message.message = static_cast<UINT>(system ? (up ? WM_SYSKEYUP : WM_SYSKEYDOWN) : (up ? WM_KEYUP : WM_KEYDOWN));
    cooked.message.wParam = event.key;
    // The low word is the repeat count, 1. A first press gives 0x00000001, a repeat 0x40000001, a
    // release 0xC0000001; Alt adds 0x20000000.
    DWORD flags = 1;
    if (alt) flags |= 1u << 29;
    if (wasDown || up) flags |= 1u << 30;
    if (up) flags |= 1u << 31;
    cooked.message.lParam = static_cast<LPARAM>(flags);
    return cooked;
}

std::optional<InputQueue::Cooked> InputQueue::Cook(const RawEvent& event, Window& target) {
    if (event.kind == RawKind::MouseMove || event.kind == RawKind::ButtonDown || event.kind == RawKind::ButtonUp)
        return CookMouse(event, target);
    return CookKey(event, target);
}

bool InputQueue::PassesMouseHook(Task& task, const Cooked& cooked) {
    HookRegistry& hooks = System::Current().hooks();
    if (!hooks.Any(WH_MOUSE)) return true;
    LowRecord<MOUSEHOOKSTRUCT> record;
    record->pt = cooked.message.pt;
    record->hwnd = cooked.message.hwnd;
    record->wHitTestCode = cooked.hitTest;
    record->dwExtraInfo = 0;
    // A nonzero answer from the hook eats the message.
    return hooks.CallFirst(WH_MOUSE, task.Handle(), HC_ACTION, cooked.message.message, LPARAM_FROM_PTR(record.get())) == 0;
}

// The range includes both ends, and 0 to 0 lets every message through.
static bool Passes(const MSG& message, HWND window, UINT first, UINT last) {
    if (window != 0 && message.hwnd != window) return false;
    if (first == 0 && last == 0) return true;
    return message.message >= first && message.message <= last;
}

// Loops until a message is found or the head is not for this caller; events that come to nothing
// are dropped on the way.
std::optional<MSG> InputQueue::TakeFor(Task& task, HWND window, UINT first, UINT last, bool remove, std::uint64_t look) {
    for (;;) {
        if (!cookedHead_) {
            const auto target = DeliverableHead(look);
            // Cooking sends messages: after it, nothing of the look holds.
            look = 0;
            if (!target || target->window->task != task.Handle()) return std::nullopt;
            // A copy, because handlers run during cooking may change the queue under a reference.
            const RawEvent event = events_.front();
            cookedHead_ = Cook(event, *target->window);
            if (!cookedHead_) {
                PopHead();
                continue;
            }
        }
        Window* owner = LookupWindow(cookedHead_->message.hwnd);
        if (owner == nullptr) {
            cookedHead_.reset();
            PopHead();
            continue;
        }
        // The cooked head stays when the filter refuses it, so a later call returns it without
        // repeating the hit test, activation or WM_SETCURSOR. Input behind it waits.
        if (owner->task != task.Handle() || !Passes(cookedHead_->message, window, first, last)) return std::nullopt;
        const Cooked cooked = *cookedHead_;
        if (!remove) return cooked.message;
        // Taken off before the hook runs, so that input asked for from inside the hook starts at
        // the next event.
        cookedHead_.reset();
        PopHead();
        if (cooked.isMouse && !PassesMouseHook(task, cooked)) continue;
        return cooked.message;
    }
}

}  // namespace win16

using namespace win16;

WIN16API INT GetKeyState(INT vkey) {
    InputQueue& input = System::Current().input();
    // Mouse buttons are kept apart from the keys, so their virtual keys are answered from the
    // button table.
    if (vkey == VK_LBUTTON) return input.IsButtonDown(Button::Left) ? static_cast<INT>(0x8000) : 0;
    if (vkey == VK_RBUTTON) return input.IsButtonDown(Button::Right) ? static_cast<INT>(0x8000) : 0;
    if (vkey == VK_MBUTTON) return input.IsButtonDown(Button::Middle) ? static_cast<INT>(0x8000) : 0;
    return input.IsKeyDown(static_cast<WORD>(vkey)) ? static_cast<INT>(0x8000) : 0;
}

WIN16API INT GetAsyncKeyState(INT vkey) { return GetKeyState(vkey); }

WIN16API void GetCursorPos(LPPOINT lppt) {
    if (lppt != nullptr) *lppt = System::Current().input().CursorPosition();
}

// Only the stored position changes; no mouse move is queued, and the next mouse event handled
// replaces it.
WIN16API void SetCursorPos(INT x, INT y) { System::Current().input().SetCursorPosition(POINT{x, y}); }

WIN16API UINT GetDoubleClickTime(void) { return kDoubleClickTime; }
