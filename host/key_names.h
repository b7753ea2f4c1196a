// Virtual-key names as scripts write them (the VK_ names without "VK_"), and
// the keys that type each character.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace korvane::host {

// The virtual-key code of `name` (LEFT, RETURN, F4, MENU, A, 7, ...),
// compared without regard to case.
std::optional<std::uint16_t> VirtualKeyFromName(std::string_view name);

// The key that types a character, and whether SHIFT is held for it.
struct KeyStroke {
    std::uint16_t virtualKey = 0;
    bool shift = false;
    bool operator==(const KeyStroke&) const = default;
};

// Letters (upper case with SHIFT), digits, space, tab and newline are typed
// with keys, from which the platform's TranslateMessage makes the characters.
// Any other character has no key here: front ends send it as a character.
std::optional<KeyStroke> KeyStrokeForCharacter(char character);

}  // namespace korvane::host
