/*
 * Translates SDL keycodes by range arithmetic and two lookup tables, and keeps SDL's text from
 * doubling characters that key presses already make. The filter holds a single mark: KeyPressed
 * sets or clears it, and the next CharactersToSend uses it up, so both must be called in the order
 * SDL reports the events.
 */
#include "sdl_keys.h"

#include <array>

#include <win16/user.h>

#include "key_names.h"

namespace korvane::host {

namespace {

struct KeyPair {
    SDL_Keycode sdl;
    std::uint16_t virtualKey;
};

// Left and right modifiers share one virtual key, as do both Enter keys, so the side is lost here.
constexpr std::array kKeyPairs = {
    KeyPair{SDLK_LEFT, VK_LEFT},         KeyPair{SDLK_RIGHT, VK_RIGHT},       KeyPair{SDLK_UP, VK_UP},
    KeyPair{SDLK_DOWN, VK_DOWN},         KeyPair{SDLK_RETURN, VK_RETURN},     KeyPair{SDLK_KP_ENTER, VK_RETURN},
    KeyPair{SDLK_ESCAPE, VK_ESCAPE},     KeyPair{SDLK_SPACE, VK_SPACE},       KeyPair{SDLK_TAB, VK_TAB},
    KeyPair{SDLK_BACKSPACE, VK_BACK},    KeyPair{SDLK_DELETE, VK_DELETE},     KeyPair{SDLK_HOME, VK_HOME},
    KeyPair{SDLK_END, VK_END},           KeyPair{SDLK_PAGEUP, VK_PRIOR},      KeyPair{SDLK_PAGEDOWN, VK_NEXT},
    KeyPair{SDLK_INSERT, VK_INSERT},     KeyPair{SDLK_LSHIFT, VK_SHIFT},      KeyPair{SDLK_RSHIFT, VK_SHIFT},
    KeyPair{SDLK_LCTRL, VK_CONTROL},     KeyPair{SDLK_RCTRL, VK_CONTROL},     KeyPair{SDLK_LALT, VK_MENU},
    KeyPair{SDLK_RALT, VK_MENU},         KeyPair{SDLK_PAUSE, VK_PAUSE},       KeyPair{SDLK_CAPSLOCK, VK_CAPITAL},
    KeyPair{SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
};

constexpr std::array kKeypadCursorKeys = {
    KeyPair{SDLK_KP_4, VK_LEFT},  KeyPair{SDLK_KP_6, VK_RIGHT}, KeyPair{SDLK_KP_8, VK_UP},
    KeyPair{SDLK_KP_2, VK_DOWN},  KeyPair{SDLK_KP_7, VK_HOME},  KeyPair{SDLK_KP_1, VK_END},
    KeyPair{SDLK_KP_9, VK_PRIOR}, KeyPair{SDLK_KP_3, VK_NEXT},  KeyPair{SDLK_KP_0, VK_INSERT},
    KeyPair{SDLK_KP_PERIOD, VK_DELETE}, KeyPair{SDLK_KP_5, VK_CLEAR},
};

}  // namespace

std::optional<std::uint16_t> VirtualKeyFromSdl(SDL_Keycode key, std::uint16_t modifiers) {
    // With Num Lock on, keypad digits match nothing below either, while keypad Enter is found in
    // the general table in both states.
    if ((modifiers & KMOD_NUM) == 0)
        for (const KeyPair& pair : kKeypadCursorKeys)
            if (pair.sdl == key) return pair.virtualKey;
    // SDL's letter keycodes are the lowercase ASCII codes, and virtual keys use the uppercase
    // ones: SDLK_c is 99, two past SDLK_a, and gives 'A' + 2, or 67.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<std::uint16_t>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<std::uint16_t>('0' + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<std::uint16_t>(VK_F1 + (key - SDLK_F1));
    for (const KeyPair& pair : kKeyPairs)
        if (pair.sdl == key) return pair.virtualKey;
    return std::nullopt;
}

void TextInputFilter::KeyPressed(std::optional<std::uint16_t> virtualKey, bool shift) {
    translatedPress_ = virtualKey && CharacterFromKey(*virtualKey, shift).has_value();
}

std::string TextInputFilter::CharactersToSend(const char* text) {
    bool translated = translatedPress_;
    // Cleared at once, so one press holds back at most one text event, and later text without a
    // press of its own goes through.
    translatedPress_ = false;
    if (translated || text == nullptr) return {};
    return text;
}

}  // namespace korvane::host
