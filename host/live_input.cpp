/*
 * Forwards a person's mouse and key events to the desktop first and then, if there is a recorder,
 * notes them with the desktop's clock. A null recorder turns recording off and leaves the
 * desktop's input unchanged. Move alone filters its events and keeps state between calls, the
 * window last recorded under the pointer.
 */
#include "live_input.h"

#include <algorithm>

namespace korvane::host {

namespace {

using win16::host::KeyAction;
using win16::host::MouseButton;

// Scripts know two buttons; the middle one reaches the desktop but not the recording.
std::optional<Button> ScriptButton(MouseButton button) {
    if (button == MouseButton::Left) return Button::Left;
    if (button == MouseButton::Right) return Button::Right;
    return std::nullopt;
}

}  // namespace

void LiveInput::Move(int x, int y) {
    // Clamping comes before the comparison below, so a pointer sliding about beyond a corner makes
    // no repeated moves. On a screen 640 wide, x = 700 becomes 639.
    x = std::clamp(x, 0, desktop_.ScreenWidth() - 1);
    y = std::clamp(y, 0, desktop_.ScreenHeight() - 1);
    if (desktop_.MousePosition() == std::pair{x, y}) return;
    desktop_.MoveMouse(x, y);
    if (!recorder_) return;
    // A move into another window is kept in the recording: that window saw the pointer come.
    const std::uint16_t window = desktop_.WindowAt(x, y);
    // The window is looked up after the desktop has handled the move, and the flag is true when it
    // differs from the one at the last recorded move.
    recorder_->Move(desktop_.Now(), x, y, window != lastWindow_);
    lastWindow_ = window;
}

void LiveInput::Press(MouseButton button) {
    desktop_.PressMouse(button);
    if (auto scripted = ScriptButton(button); scripted && recorder_) recorder_->Press(desktop_.Now(), *scripted);
}

void LiveInput::Release(MouseButton button) {
    desktop_.ReleaseMouse(button);
    if (auto scripted = ScriptButton(button); scripted && recorder_) recorder_->Release(desktop_.Now(), *scripted);
}

void LiveInput::Key(std::uint16_t virtualKey, KeyAction action) {
    desktop_.Key(virtualKey, action);
    if (!recorder_) return;
    if (action == KeyAction::Down) recorder_->KeyDown(desktop_.Now(), virtualKey);
    else recorder_->KeyUp(desktop_.Now(), virtualKey);
}

void LiveInput::Character(char character) {
    desktop_.Character(character);
    if (recorder_) recorder_->Character(desktop_.Now(), character);
}

void LiveInput::EndSession() {
    if (recorder_) recorder_->EndSession(desktop_.Now());
}

}  // namespace korvane::host
