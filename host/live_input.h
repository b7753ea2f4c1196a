// A person's input on its way to the desktop: each event is given to the
// desktop at the desktop's clock time and, when recording, to the recorder.
#pragma once

#include <cstdint>

#include "desktop_session.h"
#include "recorder.h"

namespace korvane::host {

class LiveInput {
public:
    LiveInput(Desktop& desktop, Recorder* recorder) : desktop_(desktop), recorder_(recorder) {}

    // Screen coordinates; a position beyond the screen stops at its edge.
    void Move(int x, int y);
    void Press(win16::host::MouseButton button);
    void Release(win16::host::MouseButton button);
    void Key(std::uint16_t virtualKey, win16::host::KeyAction action);
    void Character(char character);
    void EndSession();

private:
    Desktop& desktop_;
    Recorder* recorder_;
    std::uint16_t lastWindow_ = 0;
};

}  // namespace korvane::host
