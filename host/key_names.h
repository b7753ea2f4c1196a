// Virtual-key names as scripts write them (the VK_ names without "VK_"), and
// the keys that type each character.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::host {

// The virtual-key code of `name` (LEFT, RETURN, F4, MENU, A, 7, ...) or of
// a common alias (ENTER, ESC, ALT, CTRL, DEL, INS, PGUP, PGDN, ...),
// compared without regard to case.
std::optional<std::uint16_t> VirtualKeyFromName(std::string_view name);

// The script name of a virtual key (its name without VK_), or nothing for a
// key scripts cannot name.
std::optional<std::string> NameOfKey(std::uint16_t virtualKey);

// Every key name and alias that has more than one character, for suggestions.
std::vector<std::string> KeyNames();

// The key that types a character, and whether SHIFT is held for it.
struct KeyStroke {
    std::uint16_t virtualKey = 0;
    bool shift = false;
    bool operator==(const KeyStroke&) const = default;
};

// The character the platform's TranslateMessage makes from a key pressed
// with or without SHIFT, on its US keyboard: letters, digits and the
// punctuation above them, space, tab, return, backspace and escape.
std::optional<char> CharacterFromKey(std::uint16_t virtualKey, bool shift);

// The key (and SHIFT) that makes `character`, the inverse of
// CharacterFromKey; a newline is typed with RETURN. Any other character has
// no key here: front ends send it as a character.
std::optional<KeyStroke> KeyStrokeForCharacter(char character);

}  // namespace korvane::host
