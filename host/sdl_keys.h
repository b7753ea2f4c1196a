// SDL keys as the platform's virtual keys, and which typed characters the
// platform would not make from keys by itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <SDL.h>

namespace korvane::host {

// The virtual-key code for an SDL key, or nothing for keys the platform lacks.
// With Num Lock off the keypad's digit keys are the cursor keys printed on
// them; with it on they give no key here, and SDL's text input types the digit.
std::optional<std::uint16_t> VirtualKeyFromSdl(SDL_Keycode key, std::uint16_t modifiers = KMOD_NONE);

// Decides which SDL text input the desktop still needs. A key press that the
// platform's TranslateMessage turns into a character already gives the
// program its WM_CHAR, so the text SDL reports for that press is dropped;
// text from presses the platform cannot translate (punctuation keys, other
// keyboard layouts, composed characters) is sent as characters.
class TextInputFilter {
public:
    // Each key press, as sent to the desktop (nothing for keys it lacks).
    void KeyPressed(std::optional<std::uint16_t> virtualKey, bool shift);
    // The characters of one SDL text event that the desktop must be sent.
    std::string CharactersToSend(const char* text);

private:
    bool translatedPress_ = false;
};

}  // namespace korvane::host
