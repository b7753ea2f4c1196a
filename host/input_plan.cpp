/*
 * Turns script commands into input on a timeline. CommandClock says how long to wait before a
 * command, and InputPlan lists that command's events with offsets from its start. The compound
 * gestures are built from the single-event methods, which all go through Add, so the order of
 * calls is the order in time.
 */
#include "input_plan.h"

#include <algorithm>
#include <cmath>

#include <win16/user.h>

#include "key_names.h"

namespace korvane::host {

// With a start at 5000, a wait of 500 and the clock now at 5020, the next start is 6500 and the
// result 1480. At 7000 the result is 0: std::max keeps the unsigned subtraction from wrapping.
std::uint32_t CommandClock::AdvanceBeforeCommand(std::uint32_t now) {
    std::uint32_t start = now;
    if (start_) start = std::max(now, *start_ + kCommandSpacing + extra_);
    start_ = start;
    // A wait counts for one gap only.
    extra_ = 0;
    return start - now;
}

void CommandClock::AddWait(std::uint32_t milliseconds) { extra_ += milliseconds; }

// Stamps the event from the one before it. A gap set beforehand is used once and then cleared;
// before the first event it delays that event from the command's start.
void InputPlan::Add(InputEvent event) {
    if (events_.empty()) {
        event.offset = nextGap_.value_or(0);
    } else {
        event.offset = events_.back().offset + nextGap_.value_or(kEventSpacing);
    }
    nextGap_.reset();
    events_.push_back(event);
}

void InputPlan::Move(int x, int y) {
    InputEvent event;
    event.kind = InputEvent::Kind::Move;
    event.x = x;
    event.y = y;
    Add(event);
}

void InputPlan::PressButton(Button button) {
    InputEvent event;
    event.kind = InputEvent::Kind::Press;
    event.button = button;
    Add(event);
}

void InputPlan::ReleaseButton(Button button) {
    InputEvent event;
    event.kind = InputEvent::Kind::Release;
    event.button = button;
    Add(event);
}

void InputPlan::KeyDown(std::uint16_t virtualKey) {
    InputEvent event;
    event.kind = InputEvent::Kind::KeyDown;
    event.virtualKey = virtualKey;
    Add(event);
}

void InputPlan::KeyUp(std::uint16_t virtualKey) {
    InputEvent event;
    event.kind = InputEvent::Kind::KeyUp;
    event.virtualKey = virtualKey;
    Add(event);
}

void InputPlan::Character(char character) {
    InputEvent event;
    event.kind = InputEvent::Kind::Character;
    event.character = character;
    Add(event);
}

void InputPlan::Click(Button button, int x, int y) {
    Move(x, y);
    PressButton(button);
    ReleaseButton(button);
}

// The offsets are 0 for the move, 10 and 20 for the first click, 110 and 120 for the second when
// the plan starts empty.
void InputPlan::DoubleClick(int x, int y) {
    Move(x, y);
    PressButton(Button::Left);
    ReleaseButton(Button::Left);
    // The second press comes a double-click spacing after the first press.
    Gap(kDoubleClickSpacing - kEventSpacing);
    PressButton(Button::Left);
    ReleaseButton(Button::Left);
}

void InputPlan::Drag(Button button, int x1, int y1, int x2, int y2, int steps) {
    Move(x1, y1);
    PressButton(button);
    for (int step = 1; step <= steps; ++step) {
        // Each point is worked out from the start, so rounding errors do not add up: 0 to 10 in 3
        // steps gives 3, 7 and 10.
        double fraction = static_cast<double>(step) / steps;
        Move(static_cast<int>(std::lround(x1 + (x2 - x1) * fraction)),
             static_cast<int>(std::lround(y1 + (y2 - y1) * fraction)));
    }
    ReleaseButton(button);
}

void InputPlan::Type(const std::string& text) {
    for (char character : text) {
        auto stroke = KeyStrokeForCharacter(character);
        if (!stroke) {
            Character(character);
            continue;
        }
        // SHIFT goes down and up again for each character that needs it, so it never leaks into
        // the next one.
        if (stroke->shift) KeyDown(VK_SHIFT);
        KeyDown(stroke->virtualKey);
        KeyUp(stroke->virtualKey);
        if (stroke->shift) KeyUp(VK_SHIFT);
    }
}

}  // namespace korvane::host
