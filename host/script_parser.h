// Turns the lines of a desktop script into commands. Each line holds at most
// one command; a line that cannot be read gives an error naming its column
// and what was expected there. A script with such a line runs nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace korvane::host {

enum class Button { Left, Right };
enum class Press { Down, Up };
enum class WindowState { Normal, Minimized, Maximized, Hidden };

// Each command compares equal to another with the same arguments.
#define KORVANE_COMMAND_EQUALITY(Name) bool operator==(const Name&) const = default

struct ScreenCommand {
    int width = 0, height = 0;
    KORVANE_COMMAND_EQUALITY(ScreenCommand);
};
struct WindirCommand {
    std::string path;
    KORVANE_COMMAND_EQUALITY(WindirCommand);
};
struct AppCommand {
    std::string title;
    int x = 0, y = 0, width = 0, height = 0;
    WindowState state = WindowState::Normal;
    KORVANE_COMMAND_EQUALITY(AppCommand);
};
struct StartCommand {
    std::string module;
    KORVANE_COMMAND_EQUALITY(StartCommand);
};
struct MouseMoveCommand {
    int x = 0, y = 0;
    KORVANE_COMMAND_EQUALITY(MouseMoveCommand);
};
struct MouseButtonCommand {
    Button button = Button::Left;
    Press press = Press::Down;
    KORVANE_COMMAND_EQUALITY(MouseButtonCommand);
};
struct ClickCommand {
    Button button = Button::Left;
    int x = 0, y = 0;
    KORVANE_COMMAND_EQUALITY(ClickCommand);
};
struct ClickTextCommand {
    std::string text;
    KORVANE_COMMAND_EQUALITY(ClickTextCommand);
};
struct DoubleClickCommand {
    int x = 0, y = 0;
    KORVANE_COMMAND_EQUALITY(DoubleClickCommand);
};
struct DragCommand {
    Button button = Button::Left;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0, steps = 4;
    KORVANE_COMMAND_EQUALITY(DragCommand);
};
struct MenuCommand {
    std::string title;
    std::vector<std::string> path;
    KORVANE_COMMAND_EQUALITY(MenuCommand);
};
// A key pressed and released when `pressOnly` and `releaseOnly` are both false.
// `modifiers` are held down, in order, around the key (`key ALT+F4`).
struct KeyCommand {
    std::uint16_t virtualKey = 0;
    bool pressOnly = false, releaseOnly = false;
    std::vector<std::uint16_t> modifiers;
    KORVANE_COMMAND_EQUALITY(KeyCommand);
};
struct TypeCommand {
    std::string text;
    KORVANE_COMMAND_EQUALITY(TypeCommand);
};
struct WaitCommand {
    std::uint32_t milliseconds = 0;
    KORVANE_COMMAND_EQUALITY(WaitCommand);
};
// `action` is one of the DEMOAPP_ACTION_ codes; `first` and `second` are the
// numbers of `move` and `size`, `text` the new title of `title`.
struct DoCommand {
    std::string title;
    int action = 0;
    int first = 0, second = 0;
    std::string text;
    KORVANE_COMMAND_EQUALITY(DoCommand);
};
struct SetResourcesCommand {
    int percent = 0;
    KORVANE_COMMAND_EQUALITY(SetResourcesCommand);
};
struct SetFreeSpaceCommand {
    std::uint32_t bytes = 0;
    KORVANE_COMMAND_EQUALITY(SetFreeSpaceCommand);
};
// An empty file name means standard output.
struct DumpCommand {
    std::string file;
    KORVANE_COMMAND_EQUALITY(DumpCommand);
};
struct ScreenshotCommand {
    std::string file;
    KORVANE_COMMAND_EQUALITY(ScreenshotCommand);
};
struct EndSessionCommand {
    KORVANE_COMMAND_EQUALITY(EndSessionCommand);
};
// Switches the desktop off and boots a fresh one, as a new session.
struct BootCommand {
    KORVANE_COMMAND_EQUALITY(BootCommand);
};

#undef KORVANE_COMMAND_EQUALITY

using Command = std::variant<ScreenCommand, WindirCommand, AppCommand, StartCommand, MouseMoveCommand,
                             MouseButtonCommand, ClickCommand, ClickTextCommand, DoubleClickCommand,
                             DragCommand, MenuCommand, KeyCommand, TypeCommand, WaitCommand, DoCommand,
                             SetResourcesCommand, SetFreeSpaceCommand, DumpCommand, ScreenshotCommand,
                             EndSessionCommand, BootCommand>;

struct ParseError {
    std::string message;
    // One-based column of what is wrong; the message says what was expected.
    int column = 1;
};

// One line of a script: nothing (blank or comment), a command, or an error.
struct ScriptLine {
    int number = 0;
    std::variant<std::monostate, Command, ParseError> content;
};

// Reads one line. Blank and comment-only lines give std::monostate.
std::variant<std::monostate, Command, ParseError> ParseLine(std::string_view line);

// Reads a whole script, line by line, numbering lines from 1. A UTF-8
// byte-order mark at the start is skipped.
std::vector<ScriptLine> ParseScript(std::string_view text);

// The first line that cannot be read, with its number, or nullptr.
const ParseError* FirstParseError(const std::vector<ScriptLine>& lines, int& lineNumber);

// The screen sizes the platform offers.
bool IsSupportedScreen(int width, int height);

}  // namespace korvane::host
