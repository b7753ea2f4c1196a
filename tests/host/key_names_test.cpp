/*
 * Checks the keyboard tables that link script key names, SDL key codes, virtual keys and
 * characters. Names and SDL codes lead to virtual keys; virtual keys with a shift state lead to
 * characters and back. The text filter sits between key presses and typed text, so that a
 * character is not delivered twice. Lookups that find nothing return an empty optional.
 */
#include <gtest/gtest.h>

#include <win16/user.h>

#include "key_names.h"
#include "sdl_keys.h"

namespace korvane::host {
namespace {

// Letters and digits use their upper-case ASCII code as virtual key, so "q" gives 'Q'. Case is
// ignored, and some keys have a second name: ENTER for RETURN, ALT for MENU, PGUP for PRIOR.
TEST(VirtualKeyFromName, KnowsEveryScriptKeyName) {
    const std::vector<std::pair<const char*, std::uint16_t>> table = {
        {"LEFT", VK_LEFT},     {"UP", VK_UP},         {"RIGHT", VK_RIGHT},   {"DOWN", VK_DOWN},
        {"RETURN", VK_RETURN}, {"ESCAPE", VK_ESCAPE}, {"SPACE", VK_SPACE},   {"TAB", VK_TAB},
        {"BACK", VK_BACK},     {"DELETE", VK_DELETE}, {"HOME", VK_HOME},     {"END", VK_END},
        {"PRIOR", VK_PRIOR},   {"NEXT", VK_NEXT},     {"INSERT", VK_INSERT}, {"MENU", VK_MENU},
        {"SHIFT", VK_SHIFT},   {"CONTROL", VK_CONTROL}, {"F1", VK_F1},       {"F4", VK_F4},
        {"F10", VK_F10},       {"F12", VK_F12},       {"A", 'A'},            {"Z", 'Z'},
        {"0", '0'},            {"9", '9'},            {"escape", VK_ESCAPE}, {"f4", VK_F4},
        {"q", 'Q'},            {"ENTER", VK_RETURN},  {"esc", VK_ESCAPE},    {"ALT", VK_MENU},
        {"CTRL", VK_CONTROL},  {"DEL", VK_DELETE},    {"INS", VK_INSERT},    {"PGUP", VK_PRIOR},
        {"PgDn", VK_NEXT},
    };
    for (const auto& [name, key] : table) {
        auto found = VirtualKeyFromName(name);
        ASSERT_TRUE(found.has_value()) << name;
        EXPECT_EQ(*found, key) << name;
    }
}

// The whole name must match: function keys run from F1 to F12 without a leading zero, trailing
// letters are refused, and a combination such as "ALT+F4" is not a single key name.
TEST(VirtualKeyFromName, RejectsOtherNames) {
    for (const char* name : {"", "VK_LEFT", "F0", "F13", "F01", "AB", "ALTT", "RETURNS", "-", "F1X", "ALT+F4"})
        EXPECT_FALSE(VirtualKeyFromName(name).has_value()) << name;
}

TEST(CharacterFromKey, FollowsTheUsKeyboard) {
    const std::vector<std::tuple<std::uint16_t, bool, char>> table = {
        {'A', false, 'a'},      {'A', true, 'A'},       {'Z', false, 'z'},     {'0', false, '0'},
        {'0', true, ')'},       {'1', true, '!'},       {'2', true, '@'},      {'9', true, '('},
        {VK_SPACE, false, ' '}, {VK_SPACE, true, ' '},  {VK_TAB, false, '\t'}, {VK_RETURN, false, '\r'},
        {VK_BACK, false, '\b'}, {VK_ESCAPE, false, 0x1B},
    };
    for (const auto& [key, shift, character] : table) EXPECT_EQ(CharacterFromKey(key, shift), character) << key;
    // Cursor, function and modifier keys make no character, which must stay distinct from making a
    // character of value 0.
    for (std::uint16_t key : {VK_LEFT, VK_F1, VK_SHIFT, VK_MENU, VK_DELETE})
        EXPECT_FALSE(CharacterFromKey(key, false).has_value()) << key;
}

TEST(KeyStrokeForCharacter, IsTheInverseOfCharacterFromKey) {
    const std::vector<std::pair<char, KeyStroke>> table = {
        {'a', {'A', false}},  {'z', {'Z', false}},        {'A', {'A', true}},        {'Q', {'Q', true}},
        {'0', {'0', false}},  {'7', {'7', false}},        {'!', {'1', true}},        {')', {'0', true}},
        {' ', {VK_SPACE, false}}, {'\t', {VK_TAB, false}}, {'\n', {VK_RETURN, false}}, {'\r', {VK_RETURN, false}},
    };
    for (const auto& [character, stroke] : table) {
        auto found = KeyStrokeForCharacter(character);
        ASSERT_TRUE(found.has_value()) << character;
        EXPECT_EQ(*found, stroke) << character;
    }
    // Goes through ASCII so that a new entry in one table without its partner in the other fails
    // here. '\n' is exempt: both it and '\r' map to VK_RETURN, and that key gives back only '\r'.
    for (int code = 1; code < 128; ++code) {
        char character = static_cast<char>(code);
        auto stroke = KeyStrokeForCharacter(character);
        if (stroke && character != '\n') {
            EXPECT_EQ(CharacterFromKey(stroke->virtualKey, stroke->shift), character) << code;
        }
    }
    // Punctuation on keys of its own has no stroke, whereas '!' and ')' have one because they sit
    // on digit keys.
    for (char character : {',', '"', '.', '~', '-', '\''}) EXPECT_FALSE(KeyStrokeForCharacter(character)) << character;
}

// One filter is used throughout, so the order of calls matters: what CharactersToSend drops
// depends on the key reported by KeyPressed before it.
TEST(TextInputFilter, DropsTextThePlatformMakesFromTheKeyItself) {
    TextInputFilter filter;
    // Shift+1 reaches the platform as a key, which makes the '!' itself.
    filter.KeyPressed('1', true);
    EXPECT_EQ(filter.CharactersToSend("!"), "");
    // A comma key has no virtual key here: its text must travel as a character.
    filter.KeyPressed(std::nullopt, false);
    EXPECT_EQ(filter.CharactersToSend(","), ",");
    // Text with no key press before it (composed characters) travels too.
    EXPECT_EQ(filter.CharactersToSend("e"), "e");
    // A key the platform does not translate leaves the next text alone.
    filter.KeyPressed(VK_LEFT, false);
    EXPECT_EQ(filter.CharactersToSend("x"), "x");
}

// SDL's letter codes are lower case and virtual keys upper case, so SDLK_a must become 'A'. Left
// and right Shift, Control and Alt fold into one virtual key each, and the keypad's Enter counts
// as Return.
TEST(VirtualKeyFromSdl, MapsTheKeysOfTheKeyboard) {
    const std::vector<std::pair<SDL_Keycode, std::uint16_t>> table = {
        {SDLK_a, 'A'},          {SDLK_m, 'M'},          {SDLK_z, 'Z'},         {SDLK_0, '0'},
        {SDLK_9, '9'},          {SDLK_F1, VK_F1},       {SDLK_F12, VK_F12},    {SDLK_LEFT, VK_LEFT},
        {SDLK_RIGHT, VK_RIGHT}, {SDLK_UP, VK_UP},       {SDLK_DOWN, VK_DOWN},  {SDLK_RETURN, VK_RETURN},
        {SDLK_KP_ENTER, VK_RETURN}, {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_SPACE, VK_SPACE}, {SDLK_TAB, VK_TAB},
        {SDLK_BACKSPACE, VK_BACK}, {SDLK_DELETE, VK_DELETE}, {SDLK_HOME, VK_HOME}, {SDLK_END, VK_END},
        {SDLK_PAGEUP, VK_PRIOR}, {SDLK_PAGEDOWN, VK_NEXT}, {SDLK_INSERT, VK_INSERT},
        {SDLK_LSHIFT, VK_SHIFT}, {SDLK_RSHIFT, VK_SHIFT}, {SDLK_LCTRL, VK_CONTROL}, {SDLK_RCTRL, VK_CONTROL},
        {SDLK_LALT, VK_MENU},   {SDLK_RALT, VK_MENU},
    };
    for (const auto& [sdl, key] : table) {
        auto found = VirtualKeyFromSdl(sdl);
        ASSERT_TRUE(found.has_value()) << SDL_GetKeyName(sdl);
        EXPECT_EQ(*found, key) << SDL_GetKeyName(sdl);
    }
    // A comma has no virtual key, which is the case where the text filter is told of a press
    // without a key and lets the text through.
    for (SDL_Keycode sdl : {SDLK_COMMA, SDLK_F13, SDLK_LGUI, SDLK_UNKNOWN})
        EXPECT_FALSE(VirtualKeyFromSdl(sdl).has_value()) << sdl;
}

// Num Lock off: the keypad's digits are its cursor keys, as printed on the
// keys. Num Lock on: no key, the digit comes as typed text instead.
TEST(VirtualKeyFromSdl, KeypadDigitsAreCursorKeysWithNumLockOff) {
    const std::vector<std::pair<SDL_Keycode, std::uint16_t>> table = {
        {SDLK_KP_4, VK_LEFT}, {SDLK_KP_6, VK_RIGHT}, {SDLK_KP_8, VK_UP},      {SDLK_KP_2, VK_DOWN},
        {SDLK_KP_7, VK_HOME}, {SDLK_KP_1, VK_END},   {SDLK_KP_9, VK_PRIOR},   {SDLK_KP_3, VK_NEXT},
        {SDLK_KP_0, VK_INSERT}, {SDLK_KP_PERIOD, VK_DELETE}, {SDLK_KP_5, VK_CLEAR},
    };
    for (const auto& [sdl, key] : table) {
        auto off = VirtualKeyFromSdl(sdl, KMOD_NONE);
        ASSERT_TRUE(off.has_value()) << SDL_GetKeyName(sdl);
        EXPECT_EQ(*off, key) << SDL_GetKeyName(sdl);
        // Giving a cursor key here as well would move the caret in addition to typing the digit.
        EXPECT_FALSE(VirtualKeyFromSdl(sdl, KMOD_NUM).has_value()) << SDL_GetKeyName(sdl);
    }
    // Enter makes no digit, so Num Lock must not take its virtual key away.
    auto enter = VirtualKeyFromSdl(SDLK_KP_ENTER, KMOD_NUM);
    ASSERT_TRUE(enter.has_value());
    EXPECT_EQ(*enter, VK_RETURN);
}

}  // namespace
}  // namespace korvane::host
