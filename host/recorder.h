// Turns what a person does in the window into a script that does it again:
// clicks, double clicks, drags, keys with their combinations and typed text,
// with waits only where the person paused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "input_plan.h"

namespace korvane::host {

class Recorder {
public:
    // Lines that set the session up (the script that ran first), written
    // before what the person does.
    void SetPrologue(std::string text) { prologue_ = std::move(text); }

    // Raw input as the desktop received it, at the desktop's clock time.
    // `entered` marks a move into another window than the one before.
    void Move(std::uint32_t time, int x, int y, bool entered = false);
    void Press(std::uint32_t time, Button button);
    void Release(std::uint32_t time, Button button);
    void KeyDown(std::uint32_t time, std::uint16_t virtualKey);
    void KeyUp(std::uint32_t time, std::uint16_t virtualKey);
    // A character that no key press made (cp1252).
    void Character(std::uint32_t time, char character);
    // The person ended the session by closing the window.
    void EndSession(std::uint32_t time);

    // The whole recording as a script.
    std::string Script() const;
    // How many raw events were recorded: it grows with every one.
    std::size_t EventCount() const { return events_.size(); }

    struct Event {
        InputEvent::Kind kind;
        std::uint32_t time = 0;
        int x = 0, y = 0;
        Button button = Button::Left;
        std::uint16_t virtualKey = 0;
        char character = 0;
        bool endSession = false;
        bool entered = false;
    };

private:
    void Add(Event event) { events_.push_back(event); }

    std::string prologue_;
    std::vector<Event> events_;
    int x_ = 0, y_ = 0;
};

}  // namespace korvane::host
