/*
 * Translates between key names, virtual-key codes and characters. Names are looked up in two
 * tables, then as single letters or digits, then as function keys; the way back from code to name
 * uses the first table only. CharacterFromKey holds the typing rules, and KeyStrokeForCharacter
 * searches it instead of keeping a table of its own, so the two directions cannot drift apart.
 */
#include "key_names.h"

#include <array>
#include <span>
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

// Names here and in the aliases must be upper case, because they are compared with upper-cased
// input. An entry in this table is also the name NameOfKey gives back.
constexpr std::array kNamedKeys = {
    NamedKey{"LEFT", VK_LEFT},     NamedKey{"UP", VK_UP},         NamedKey{"RIGHT", VK_RIGHT},
    NamedKey{"DOWN", VK_DOWN},     NamedKey{"RETURN", VK_RETURN}, NamedKey{"ESCAPE", VK_ESCAPE},
    NamedKey{"SPACE", VK_SPACE},   NamedKey{"TAB", VK_TAB},       NamedKey{"BACK", VK_BACK},
    NamedKey{"DELETE", VK_DELETE}, NamedKey{"HOME", VK_HOME},     NamedKey{"END", VK_END},
    NamedKey{"PRIOR", VK_PRIOR},   NamedKey{"NEXT", VK_NEXT},     NamedKey{"INSERT", VK_INSERT},
    NamedKey{"MENU", VK_MENU},     NamedKey{"SHIFT", VK_SHIFT},   NamedKey{"CONTROL", VK_CONTROL},
    NamedKey{"PAUSE", VK_PAUSE},   NamedKey{"CAPITAL", VK_CAPITAL}, NamedKey{"NUMLOCK", VK_NUMLOCK},
};

// The names people write for keys whose virtual-key name is another.
constexpr std::array kAliases = {
    NamedKey{"ENTER", VK_RETURN},  NamedKey{"ESC", VK_ESCAPE},      NamedKey{"ALT", VK_MENU},
    NamedKey{"CTRL", VK_CONTROL},  NamedKey{"DEL", VK_DELETE},      NamedKey{"INS", VK_INSERT},
    NamedKey{"PGUP", VK_PRIOR},    NamedKey{"PGDN", VK_NEXT},       NamedKey{"PAGEUP", VK_PRIOR},
    NamedKey{"PAGEDOWN", VK_NEXT}, NamedKey{"BACKSPACE", VK_BACK},  NamedKey{"CAPSLOCK", VK_CAPITAL},
};

std::string Upper(std::string_view text) {
    std::string upper(text);
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which a plain char can hold.
    for (char& character : upper) character = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
    return upper;
}

// F1 to F12.
std::optional<std::uint16_t> FunctionKey(std::string_view name) {
    // At most two digits can follow the F, so the number below cannot overflow.
    if (name.size() < 2 || name.size() > 3 || name[0] != 'F') return std::nullopt;
    int number = 0;
    for (char digit : name.substr(1)) {
        if (!std::isdigit(static_cast<unsigned char>(digit))) return std::nullopt;
        number = number * 10 + (digit - '0');
    }
    // A leading zero is refused, so F01 is no key. F12 reads as 1, then 1 * 10 + 2 = 12, and gives
    // VK_F1 + 11.
    if (number < 1 || number > 12 || name[1] == '0') return std::nullopt;
    return static_cast<std::uint16_t>(VK_F1 + number - 1);
}

}  // namespace

// A lone F is found as a letter before FunctionKey is asked, and that function refuses a single
// character anyway. An empty or unknown name gives nothing.
std::optional<std::uint16_t> VirtualKeyFromName(std::string_view name) {
    std::string upper = Upper(name);
    for (const auto& table : {std::span<const NamedKey>(kNamedKeys), std::span<const NamedKey>(kAliases)})
        for (const NamedKey& key : table)
            if (key.name == upper) return key.virtualKey;
    // Letters and digits are their own virtual-key codes.
    if (upper.size() == 1 && std::isalnum(static_cast<unsigned char>(upper[0])))
        return static_cast<std::uint16_t>(upper[0]);
    return FunctionKey(upper);
}

// Aliases are not consulted, so VK_RETURN comes back as RETURN and not ENTER. Each name returned
// is one that VirtualKeyFromName reads back to the same code.
std::optional<std::string> NameOfKey(std::uint16_t virtualKey) {
    for (const NamedKey& key : kNamedKeys)
        if (key.virtualKey == virtualKey) return std::string(key.name);
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))
        return std::string(1, static_cast<char>(virtualKey));
    if (virtualKey >= VK_F1 && virtualKey < VK_F1 + 12) return "F" + std::to_string(virtualKey - VK_F1 + 1);
    return std::nullopt;
}

std::vector<std::string> KeyNames() {
    std::vector<std::string> names;
    for (const auto& table : {std::span<const NamedKey>(kNamedKeys), std::span<const NamedKey>(kAliases)})
        for (const NamedKey& key : table) names.emplace_back(key.name);
    for (int number = 1; number <= 12; ++number) names.push_back("F" + std::to_string(number));
    return names;
}

std::optional<char> CharacterFromKey(std::uint16_t virtualKey, bool shift) {
    // Indexed by the digit, so the order matters: SHIFT with 2 takes index 2, the @ sign.
    static constexpr char kAboveDigits[] = ")!@#$%^&*(";
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return static_cast<char>(shift ? virtualKey : virtualKey - 'A' + 'a');
    if (virtualKey >= '0' && virtualKey <= '9')
        return shift ? kAboveDigits[virtualKey - '0'] : static_cast<char>(virtualKey);
    // These keys make the same character with or without SHIFT.
    switch (virtualKey) {
        case VK_SPACE: return ' ';
        case VK_TAB: return '\t';
        case VK_RETURN: return '\r';
        case VK_BACK: return '\b';
        case VK_ESCAPE: return '\x1b';
        default: return std::nullopt;
    }
}

std::optional<KeyStroke> KeyStrokeForCharacter(char character) {
    // RETURN makes a carriage return, so the search below would find no key for a newline.
    if (character == '\n') return KeyStroke{VK_RETURN, false};
    // The size is 26 letters, 10 digits and 5 other keys. Adding a key means raising it, since a
    // write past the end stops the compile-time evaluation.
    static constexpr std::array<std::uint16_t, 41> kTypingKeys = [] {
        std::array<std::uint16_t, 41> keys{};
        std::size_t index = 0;
        for (std::uint16_t key = 'A'; key <= 'Z'; ++key) keys[index++] = key;
        for (std::uint16_t key = '0'; key <= '9'; ++key) keys[index++] = key;
        for (std::uint16_t key : {VK_SPACE, VK_TAB, VK_RETURN, VK_BACK, VK_ESCAPE}) keys[index++] = key;
        return keys;
    }();
    // Without SHIFT first, so that a space is typed without it.
    for (bool shift : {false, true})
        for (std::uint16_t key : kTypingKeys)
            if (CharacterFromKey(key, shift) == character) return KeyStroke{key, shift};
    return std::nullopt;
}

}  // namespace korvane::host
