// SDL keys as the platform's virtual keys, and which typed characters the
// platform would not make from keys by itself.
#pragma once

#include <cstdint>
#include <optional>

#include <SDL.h>

namespace korvane::host {

// The virtual-key code for an SDL key, or nothing for keys the platform lacks.
std::optional<std::uint16_t> VirtualKeyFromSdl(SDL_Keycode key);

// Whether a character of SDL text input must be sent as a character: those
// the platform's TranslateMessage already makes from the key are not, so that
// nothing arrives twice.
bool NeedsCharacterInput(char character);

}  // namespace korvane::host
