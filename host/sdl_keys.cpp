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

}  // namespace

std::optional<std::uint16_t> VirtualKeyFromSdl(SDL_Keycode key) {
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
    translatedPress_ = false;
    if (translated || text == nullptr) return {};
    return text;
}

}  // namespace korvane::host
