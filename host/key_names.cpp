#include "key_names.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

#include <win16/user.h>

namespace korvane::host {

namespace {

struct NamedKey {
    std::string_view name;
    std::uint16_t virtualKey;
};

constexpr std::array kNamedKeys = {
    NamedKey{"LEFT", VK_LEFT},     NamedKey{"UP", VK_UP},         NamedKey{"RIGHT", VK_RIGHT},
    NamedKey{"DOWN", VK_DOWN},     NamedKey{"RETURN", VK_RETURN}, NamedKey{"ESCAPE", VK_ESCAPE},
    NamedKey{"SPACE", VK_SPACE},   NamedKey{"TAB", VK_TAB},       NamedKey{"BACK", VK_BACK},
    NamedKey{"DELETE", VK_DELETE}, NamedKey{"HOME", VK_HOME},     NamedKey{"END", VK_END},
    NamedKey{"PRIOR", VK_PRIOR},   NamedKey{"NEXT", VK_NEXT},     NamedKey{"INSERT", VK_INSERT},
    NamedKey{"MENU", VK_MENU},     NamedKey{"SHIFT", VK_SHIFT},   NamedKey{"CONTROL", VK_CONTROL},
};

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& character : upper) character = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
    return upper;
}

// F1 to F12.
std::optional<std::uint16_t> FunctionKey(std::string_view name) {
    if (name.size() < 2 || name.size() > 3 || name[0] != 'F') return std::nullopt;
    int number = 0;
    for (char digit : name.substr(1)) {
        if (!std::isdigit(static_cast<unsigned char>(digit))) return std::nullopt;
        number = number * 10 + (digit - '0');
    }
    if (number < 1 || number > 12 || name[1] == '0') return std::nullopt;
    return static_cast<std::uint16_t>(VK_F1 + number - 1);
}

}  // namespace

std::optional<std::uint16_t> VirtualKeyFromName(std::string_view name) {
    std::string upper = Upper(name);
    for (const NamedKey& key : kNamedKeys)
        if (key.name == upper) return key.virtualKey;
    // Letters and digits are their own virtual-key codes.
    if (upper.size() == 1 && std::isalnum(static_cast<unsigned char>(upper[0])))
        return static_cast<std::uint16_t>(upper[0]);
    return FunctionKey(upper);
}

std::optional<KeyStroke> KeyStrokeForCharacter(char character) {
    unsigned char code = static_cast<unsigned char>(character);
    if (code >= 'a' && code <= 'z') return KeyStroke{static_cast<std::uint16_t>(std::toupper(code)), false};
    if (code >= 'A' && code <= 'Z') return KeyStroke{code, true};
    if (code >= '0' && code <= '9') return KeyStroke{code, false};
    if (character == ' ') return KeyStroke{VK_SPACE, false};
    if (character == '\t') return KeyStroke{VK_TAB, false};
    if (character == '\n') return KeyStroke{VK_RETURN, false};
    return std::nullopt;
}

}  // namespace korvane::host
