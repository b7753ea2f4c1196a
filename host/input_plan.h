// When things happen on the desktop clock during a script: the start of each
// command, and the raw input events a command is made of.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "script_parser.h"

namespace korvane::host {

// Commands start 1000 ms apart, so that separate clicks never make a double
// click; `wait MS` adds MS to that gap. A command whose own events run past
// the next start pushes it back to where they ended.
class CommandClock {
public:
    static constexpr std::uint32_t kCommandSpacing = 1000;

    // How far to advance the clock, standing at `now`, before the next
    // command starts; the first command starts where the clock stands.
    std::uint32_t AdvanceBeforeCommand(std::uint32_t now);
    // Moves the start of the following command back by `milliseconds`.
    void AddWait(std::uint32_t milliseconds);
    // Where the current command started.
    std::uint32_t CommandStart() const { return start_.value_or(0); }

private:
    std::optional<std::uint32_t> start_;
    std::uint32_t extra_ = 0;
};

struct InputEvent {
    enum class Kind { Move, Press, Release, KeyDown, KeyUp, Character };
    Kind kind = Kind::Move;
    // Milliseconds after the start of the command.
    std::uint32_t offset = 0;
    int x = 0, y = 0;
    Button button = Button::Left;
    std::uint16_t virtualKey = 0;
    char character = 0;
    bool operator==(const InputEvent&) const = default;
};

// Builds the raw events of one command, 10 ms apart unless told otherwise.
class InputPlan {
public:
    static constexpr std::uint32_t kEventSpacing = 10;
    static constexpr std::uint32_t kDoubleClickSpacing = 100;

    void Move(int x, int y);
    void PressButton(Button button);
    void ReleaseButton(Button button);
    void KeyDown(std::uint16_t virtualKey);
    void KeyUp(std::uint16_t virtualKey);
    void Character(char character);
    // The next event comes `milliseconds` after the previous one's.
    void Gap(std::uint32_t milliseconds) { nextGap_ = milliseconds; }

    // A move to the point, then a press and a release there.
    void Click(Button button, int x, int y);
    void DoubleClick(int x, int y);
    // Press at the first point, `steps` evenly spaced moves of which the last
    // lands on the second point, and release there.
    void Drag(Button button, int x1, int y1, int x2, int y2, int steps);
    // Key down and up, with SHIFT around it where the character needs it;
    // characters without a key travel as characters.
    void Type(const std::string& text);

    const std::vector<InputEvent>& Events() const { return events_; }

private:
    void Add(InputEvent event);

    std::vector<InputEvent> events_;
    std::optional<std::uint32_t> nextGap_;
};

}  // namespace korvane::host
