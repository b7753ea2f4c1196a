// The system queue of raw input and its conversion into messages.
//
// The host queues raw events. A task that asks for a message looks at the
// event at the head of the queue: when it is for one of the task's windows
// (the window under the mouse or with the capture, the focus window for
// keys), the event is cooked once (hit test, activation by a click,
// WM_SETCURSOR, double clicks) into a message, which the WH_MOUSE hook sees
// when the message is removed. Events for other tasks wait at the head, so
// input stays in order across tasks.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>

#include "kernel/task.h"
#include "win16/user.h"

namespace win16 {

struct Window;

enum class RawKind { MouseMove, ButtonDown, ButtonUp, KeyDown, KeyUp, Character };
enum class Button { Left, Right, Middle };

struct RawEvent {
    RawKind kind;
    Button button = Button::Left;
    POINT point{};
    WORD key = 0;
    DWORD time = 0;
};

class InputQueue {
public:
    void Queue(const RawEvent& event);
    POINT CursorPosition() const { return cursor_; }
    void SetCursorPosition(POINT point) { cursor_ = point; }
    // The pointer's shape as SetCursor last chose it; returns the one before.
    HCURSOR CursorShape() const { return shape_; }
    HCURSOR SetCursorShape(HCURSOR shape) {
        const HCURSOR previous = shape_;
        shape_ = shape;
        return previous;
    }

    // Whether the event at the head is for one of the task's windows, asked
    // in the scheduler's look `look` (0 outside one). Inline: every look
    // asks it for every waiting task, and after the first the answer is kept.
    bool HasInputFor(const Task& task, std::uint64_t look) {
        if (look == 0 || look != headOwnerLook_) WorkOutOwnerOfHead(look);
        return headOwner_ == task.Handle();
    }
    // `look` is the number of the scheduler's look that picked the task
    // when nothing has run since (the task went straight from its wait to
    // here), else 0: what that look worked out about the head still holds.
    std::optional<MSG> TakeFor(Task& task, HWND window, UINT first, UINT last, bool remove, std::uint64_t look = 0);

    bool IsKeyDown(WORD key) const { return keys_[key & 0xFF]; }
    bool IsButtonDown(Button button) const { return buttons_[static_cast<int>(button)]; }
    bool Empty() const { return events_.empty(); }

private:
    struct Cooked {
        MSG message;
        bool isMouse;
        UINT hitTest;
    };
    struct Target {
        Window* window;
        bool mouse;
    };
    struct LastClick {
        DWORD time = 0;
        POINT point{};
        HWND window = 0;
        UINT message = 0;  // the button-down message that started it
        bool valid = false;
    };

    // Keeps the task whose window the head input is for (0 for none) for
    // the look `look`, dropping events no window can receive on the way.
    void WorkOutOwnerOfHead(std::uint64_t look);
    // The target of the head event, kept for the look `look` (0: none).
    std::optional<Target> TargetOfHead(std::uint64_t look);
    std::optional<Target> WorkOutTargetOfHead();
    // Drops the head event, and with it the target kept for it.
    void PopHead();
    // Ctrl+Esc, which opens the Task List wherever the keyboard is.
    bool IsTaskListKey(const RawEvent& event) const;
    // Drops head events that no window can receive; the target of the head
    // event left, if any.
    std::optional<Target> DeliverableHead(std::uint64_t look);
    std::optional<Cooked> Cook(const RawEvent& event, Window& target);
    bool MouseActivate(Window& target, UINT hitTest, UINT message);
    std::optional<Cooked> CookMouse(const RawEvent& event, Window& target);
    Cooked CookKey(const RawEvent& event, Window& target);
    UINT MouseMessageFor(const RawEvent& event, Window& target, UINT hitTest, POINT point);
    WPARAM MouseKeyFlags() const;
    void UpdateState(const RawEvent& event);
    bool PassesMouseHook(Task& task, const Cooked& cooked);

    std::deque<RawEvent> events_;
    // The head event's target, kept through one look of the scheduler for a
    // task to run: every waiting task asks for it, and finding the window
    // under the mouse each time walks the whole tree.
    std::uint64_t headTargetLook_ = 0;
    std::optional<Target> headTarget_;
    // The task the head input is for, kept through one look in the same way:
    // the look asks for it once for every waiting task.
    std::uint64_t headOwnerLook_ = 0;
    HTASK headOwner_ = 0;
    // The head event, cooked for the task it belongs to.
    std::optional<Cooked> cookedHead_;
    POINT cursor_{};
    HCURSOR shape_ = static_cast<HCURSOR>(reinterpret_cast<std::uintptr_t>(IDC_ARROW));
    std::array<bool, 256> keys_{};
    std::array<bool, 3> buttons_{};
    LastClick lastClick_;
};

}  // namespace win16
