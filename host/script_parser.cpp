/*
 * Turns script text into typed commands, or into messages with a column. ParseScript cuts the text
 * into lines, and ParseLine has SplitWords split each one, checks that its words fit cp1252, looks
 * the command up in a table and passes the remaining words to that command's parser as an
 * Arguments object. The parsers read their words through Arguments, whose accessors check the form
 * and range and throw a Failure when something does not fit. ParseLine catches it and returns a
 * ParseError, so one bad line does not stop the lines after it from being parsed.
 */
#include "script_parser.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <limits>
#include <map>
#include <optional>

#include "demoapp_protocol.h"
#include "close_names.h"
#include "host/cp1252.h"
#include "key_names.h"
#include "script_lexer.h"

namespace korvane::host {

namespace {

// Thrown inside the parser only; ParseLine turns it into a ParseError.
struct Failure {
    std::string message;
    // 0 means no place of its own; ParseLine then reports the command's column.
    int column = 0;
};

// Long words are cut in messages, so that a line of digits is not echoed back whole.
std::string Shortened(const std::string& text) {
    // Counted in bytes: 24 stay as they are, 25 become the first 24 and `...`.
    constexpr std::size_t kLongest = 24;
    if (text.size() <= kLongest) return text;
    return text.substr(0, kLongest) + "...";
}

// The lambda takes an unsigned char because std::tolower is undefined for negative values other
// than EOF, and bytes above 127 can be negative as plain char.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char character) { return static_cast<char>(std::tolower(character)); });
    return text;
}

std::string Quote(const std::string& text) { return "\"" + Shortened(text) + "\""; }

// The words after the command name, with checked access for each kind of argument.
class Arguments {
public:
    Arguments(std::string command, int column, std::vector<Word> words)
        : command_(std::move(command)), column_(column), words_(std::move(words)) {}

    std::size_t Count() const { return words_.size(); }

    // Too many words point at the first extra one, too few at the command, as there is no word to
    // point at. Call this or test Count before reading by index: `words_.at` throws
    // std::out_of_range, which ParseLine does not catch. `screen 640` gives "screen takes 2
    // arguments, got 1" and the usage.
    void ExpectCount(std::size_t low, std::size_t high, const char* usage) const {
        if (words_.size() < low || words_.size() > high)
            throw Failure{command_ + " takes " + CountText(low, high) + ", got " + std::to_string(words_.size()) +
                              " (usage: " + usage + ")",
                          words_.size() > high ? words_[high].column : column_};
    }

    const std::string& Text(std::size_t index) const { return words_.at(index).text; }
    bool Quoted(std::size_t index) const { return words_.at(index).quoted; }

    // A bare word compared without regard to case.
    std::string Keyword(std::size_t index) const {
        if (words_.at(index).quoted)
            throw Failure{"expected a keyword, not quoted text " + Quote(Text(index)), Column(index)};
        return Lower(Text(index));
    }

    long long Number(std::size_t index, const char* what, long long low, long long high) const {
        const Word& word = words_.at(index);
        std::string_view digits = word.text;
        // std::from_chars does not accept a leading plus, so it is taken off first.
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        long long value = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        const bool digitsOnly = !digits.empty() && std::all_of(digits.begin() + (digits.front() == '-' ? 1 : 0),
                                                              digits.end(), [](char c) { return c >= '0' && c <= '9'; });
        // A number too large for long long passes this test, so that 99999999999999999999 is
        // answered with the allowed range and not called a bad number. A lone `-` passes
        // `digitsOnly`, but from_chars refuses it.
        if (word.quoted || !digitsOnly || (error != std::errc() && error != std::errc::result_out_of_range) ||
            end != digits.data() + digits.size())
            throw Failure{"bad number " + Quote(word.text) + " for " + what + ", expected a whole number",
                          word.column};
        // The error is tested as well as the value, because from_chars leaves `value` at 0 on
        // overflow, which may lie inside the range.
        if (error == std::errc::result_out_of_range || value < low || value > high)
            throw Failure{std::string(what) + " must be between " + std::to_string(low) + " and " +
                              std::to_string(high) + ", got " + Shortened(word.text),
                          word.column};
        return value;
    }

    // A screen coordinate or size: the platform's 16-bit signed numbers.
    int Coordinate(std::size_t index, const char* what) const {
        return static_cast<int>(Number(index, what, -32768, 32767));
    }

    Button ButtonAt(std::size_t index) const {
        std::string word = Keyword(index);
        if (word == "left") return Button::Left;
        if (word == "right") return Button::Right;
        throw Failure{"expected left or right, got " + Quote(Text(index)), Column(index)};
    }

    // An index past the last word falls back to the command's column.
    int Column(std::size_t index) const { return index < words_.size() ? words_[index].column : column_; }
    int CommandColumn() const { return column_; }

private:
    // 5 and 6 give "5 to 6 arguments", 0 and 1 give "at most 1 argument", 2 and 2 give "2
    // arguments".
    static std::string CountText(std::size_t low, std::size_t high) {
        auto plural = [](std::size_t count) {
            return std::to_string(count) + (count == 1 ? " argument" : " arguments");
        };
        if (low == high) return plural(low);
        if (low == 0) return "at most " + plural(high);
        return std::to_string(low) + " to " + plural(high);
    }

    std::string command_;
    int column_;
    std::vector<Word> words_;
};

// A title as the desktop keeps it: cp1252 bytes, checked when the line is read.
void CheckTitleLength(const std::string& title, int column) {
    // The limit counts cp1252 bytes, not UTF-8 ones, so an accented letter that takes two bytes in
    // the script counts once. Text that cannot be converted counts as 0, because CheckCharacters
    // has refused such a line before a command parser runs.
    auto bytes = win16::host::Cp1252FromUtf8(title);
    std::size_t length = std::holds_alternative<std::string>(bytes) ? std::get<std::string>(bytes).size() : 0;
    if (length > DEMOAPP_MAX_TITLE)
        throw Failure{"the title is longer than " + std::to_string(DEMOAPP_MAX_TITLE) + " characters", column};
}

// A window's right or bottom edge is a 16-bit signed number too.
void CheckEdge(int start, int extent, const char* what, int column) {
    // X 32000 with W 800 ends at 32800 and is refused; X -100 with W 32767 ends at 32667 and
    // passes. Callers pass at most 32767 for each, so the sum cannot overflow an int.
    if (start + extent > 32767)
        throw Failure{std::string(what) + " is " + std::to_string(start + extent) +
                          ", past the desktop's largest coordinate 32767; expected a smaller size",
                      column};
}

// Feeds only the suggestions for an unknown action. Keep it in step with `plainActions` and the
// move, size and title branches of ParseDo, or a valid action is never suggested.
const std::vector<std::string> kDoActions = {"activate", "minimize", "maximize", "restore", "show", "hide",
                                             "move",     "size",     "close",    "destroy",  "title"};

Command ParseScreen(const Arguments& arguments) {
    arguments.ExpectCount(2, 2, "screen W H");
    int width = arguments.Coordinate(0, "the screen width");
    int height = arguments.Coordinate(1, "the screen height");
    // The failure carries no column and so points at the command: it is the pair that does not
    // fit, not one of the numbers.
    if (!IsSupportedScreen(width, height))
        throw Failure{"the screen can be 640 480, 800 600 or 1024 768, not " + std::to_string(width) + " " +
                      std::to_string(height)};
    return ScreenCommand{width, height};
}

Command ParseWindir(const Arguments& arguments) {
    arguments.ExpectCount(1, 1, "windir DIR");
    if (arguments.Text(0).empty()) throw Failure{"windir needs a folder name", arguments.Column(0)};
    return WindirCommand{arguments.Text(0)};
}

Command ParseApp(const Arguments& arguments) {
    arguments.ExpectCount(5, 6, "app \"TITLE\" X Y W H [minimized|maximized|hidden]");
    AppCommand app;
    app.title = arguments.Text(0);
    CheckTitleLength(app.title, arguments.Column(0));
    app.x = arguments.Coordinate(1, "X");
    app.y = arguments.Coordinate(2, "Y");
    app.width = static_cast<int>(arguments.Number(3, "W", 0, 32767));
    app.height = static_cast<int>(arguments.Number(4, "H", 0, 32767));
    CheckEdge(app.x, app.width, "X + W", arguments.Column(3));
    CheckEdge(app.y, app.height, "Y + H", arguments.Column(4));
    // With five words `app.state` keeps the value AppCommand starts with.
    if (arguments.Count() == 6) {
        std::string state = arguments.Keyword(5);
        if (state == "minimized") app.state = WindowState::Minimized;
        else if (state == "maximized") app.state = WindowState::Maximized;
        else if (state == "hidden") app.state = WindowState::Hidden;
        else throw Failure{"expected minimized, maximized or hidden, got " + Quote(arguments.Text(5)), arguments.Column(5)};
    }
    return app;
}

Command ParseStart(const Arguments& arguments) {
    arguments.ExpectCount(1, 1, "start NAME");
    if (arguments.Text(0).empty()) throw Failure{"start needs a module name", arguments.Column(0)};
    return StartCommand{arguments.Text(0)};
}

Command ParseMouse(const Arguments& arguments) {
    // Tested before Keyword(0) reads the word. The exact count is checked only once that word is
    // known, because `move` takes two numbers and `down` or `up` one button.
    if (arguments.Count() == 0) throw Failure{"mouse takes move X Y, down left|right or up left|right"};
    std::string what = arguments.Keyword(0);
    if (what == "move") {
        arguments.ExpectCount(3, 3, "mouse move X Y");
        return MouseMoveCommand{arguments.Coordinate(1, "X"), arguments.Coordinate(2, "Y")};
    }
    if (what == "down" || what == "up") {
        arguments.ExpectCount(2, 2, "mouse down|up left|right");
        return MouseButtonCommand{arguments.ButtonAt(1), what == "down" ? Press::Down : Press::Up};
    }
    throw Failure{"expected mouse move, mouse down or mouse up, got " + Quote(arguments.Text(0)), arguments.Column(0)};
}

Command ParseClick(const Arguments& arguments) {
    arguments.ExpectCount(1, 3, "click [left|right] X Y, or click \"TEXT\"");
    // One word is text even when it is bare: `click 100` becomes a ClickTextCommand with the text
    // 100, not a complaint about a missing Y.
    if (arguments.Count() == 1) return ClickTextCommand{arguments.Text(0)};
    if (arguments.Count() == 2)
        return ClickCommand{Button::Left, arguments.Coordinate(0, "X"), arguments.Coordinate(1, "Y")};
    return ClickCommand{arguments.ButtonAt(0), arguments.Coordinate(1, "X"), arguments.Coordinate(2, "Y")};
}

Command ParseDoubleClick(const Arguments& arguments) {
    arguments.ExpectCount(2, 2, "dblclick X Y");
    return DoubleClickCommand{arguments.Coordinate(0, "X"), arguments.Coordinate(1, "Y")};
}

Command ParseDrag(const Arguments& arguments) {
    arguments.ExpectCount(4, 6, "drag [left|right] X1 Y1 X2 Y2 [STEPS]");
    DragCommand drag;
    // `first` is the index of X1, and the later arguments are counted from it. `drag 10 10 50 50
    // 8` leaves it at 0 and reads 8 as the steps; `drag left 10 10 50 50` sets it to 1 and leaves
    // the steps at DragCommand's own value. With six words the first has to be a button, or
    // ButtonAt throws.
    std::size_t first = 0;
    // With five words the first is either a button or the last is a step count.
    if (arguments.Count() == 6 || (arguments.Count() == 5 && !arguments.Quoted(0) &&
                                   (Lower(arguments.Text(0)) == "left" || Lower(arguments.Text(0)) == "right"))) {
        drag.button = arguments.ButtonAt(0);
        first = 1;
    }
    drag.x1 = arguments.Coordinate(first, "X1");
    drag.y1 = arguments.Coordinate(first + 1, "Y1");
    drag.x2 = arguments.Coordinate(first + 2, "X2");
    drag.y2 = arguments.Coordinate(first + 3, "Y2");
    if (first + 4 < arguments.Count()) drag.steps = static_cast<int>(arguments.Number(first + 4, "STEPS", 1, 1000));
    return drag;
}

Command ParseMenu(const Arguments& arguments) {
    // Checked by hand because the number of submenu items has no upper limit for ExpectCount.
    if (arguments.Count() < 2) throw Failure{"menu takes a window title and at least one item (usage: menu \"TITLE\" \"ITEM\" [\"SUBITEM\"...])"};
    MenuCommand menu;
    menu.title = arguments.Text(0);
    for (std::size_t index = 1; index < arguments.Count(); ++index) menu.path.push_back(arguments.Text(index));
    return menu;
}

// One key name of a combination: its virtual-key code, or an error listing the close names.
std::uint16_t KeyNamed(const std::string& name, int column) {
    if (auto virtualKey = VirtualKeyFromName(name)) return *virtualKey;
    throw Failure{"unknown key name " + Quote(name) + DidYouMean(name, KeyNames()) +
                      "; expected a virtual-key name without VK_ (LEFT, RETURN, F4, A, ...) or ENTER, ESC, ALT, "
                      "CTRL, DEL, INS, PGUP, PGDN",
                  column};
}

Command ParseKey(const Arguments& arguments) {
    arguments.ExpectCount(1, 2, "key NAME [down|up], or key MODIFIER+NAME");
    // A bare word begins exactly at its column, which the column of each single name below counts
    // on.
    if (arguments.Quoted(0)) throw Failure{"expected a key name, not quoted text", arguments.Column(0)};
    // ALT+F4: every name but the last is held while the last is pressed.
    const std::string& text = arguments.Text(0);
    std::vector<std::uint16_t> keys;
    std::size_t start = 0;
    // Takes one name per round, up to the next `+` or the end. For `key ALT+` the second round has
    // `start` 4, the length of the word, where substr still returns an empty text; the message
    // then points at column 5 + 4 = 9.
    while (true) {
        std::size_t plus = text.find('+', start);
        std::string name = text.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        int column = arguments.Column(0) + static_cast<int>(start);
        if (name.empty()) throw Failure{"a key name is missing around \"+\"; expected NAME+NAME", column};
        keys.push_back(KeyNamed(name, column));
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    // The loop has added at least one key or thrown, so `back` and `end() - 1` are valid.
    // `CTRL+SHIFT+A` gives A as the key and CTRL, SHIFT as modifiers, in the order written.
    KeyCommand key{keys.back()};
    key.modifiers.assign(keys.begin(), keys.end() - 1);
    if (arguments.Count() == 2) {
        std::string press = arguments.Keyword(1);
        if (press == "down") key.pressOnly = true;
        else if (press == "up") key.releaseOnly = true;
        else throw Failure{"expected down or up, got " + Quote(arguments.Text(1)), arguments.Column(1)};
    }
    return key;
}

Command ParseType(const Arguments& arguments) {
    arguments.ExpectCount(1, 1, "type \"TEXT\"");
    return TypeCommand{arguments.Text(0)};
}

Command ParseWait(const Arguments& arguments) {
    arguments.ExpectCount(1, 1, "wait MS");
    // The upper limit is 24 hours in milliseconds, which fits std::uint32_t.
    return WaitCommand{static_cast<std::uint32_t>(arguments.Number(0, "MS", 0, 86'400'000))};
}

Command ParseDo(const Arguments& arguments) {
    if (arguments.Count() < 2) throw Failure{"do takes a window title and an action (usage: do \"TITLE\" ACTION [ARGS])"};
    // Actions that need nothing after their name. The keys are lower-case because Keyword lowers
    // the word before the lookup.
    static const std::map<std::string, int> plainActions = {
        {"activate", DEMOAPP_ACTION_ACTIVATE}, {"minimize", DEMOAPP_ACTION_MINIMIZE},
        {"maximize", DEMOAPP_ACTION_MAXIMIZE}, {"restore", DEMOAPP_ACTION_RESTORE},
        {"show", DEMOAPP_ACTION_SHOW},         {"hide", DEMOAPP_ACTION_HIDE},
        {"close", DEMOAPP_ACTION_CLOSE},       {"destroy", DEMOAPP_ACTION_DESTROY},
    };
    DoCommand command;
    command.title = arguments.Text(0);
    std::string action = arguments.Keyword(1);
    if (auto found = plainActions.find(action); found != plainActions.end()) {
        // The temporary string lives until the call is over, and a Failure copies the usage into
        // its message, so the pointer does not outlast its text.
        arguments.ExpectCount(2, 2, ("do \"TITLE\" " + action).c_str());
        command.action = found->second;
    } else if (action == "move") {
        arguments.ExpectCount(4, 4, "do \"TITLE\" move X Y");
        command.action = DEMOAPP_ACTION_MOVE;
        command.first = arguments.Coordinate(2, "X");
        command.second = arguments.Coordinate(3, "Y");
    } else if (action == "size") {
        arguments.ExpectCount(4, 4, "do \"TITLE\" size W H");
        command.action = DEMOAPP_ACTION_SIZE;
        command.first = static_cast<int>(arguments.Number(2, "W", 0, 32767));
        command.second = static_cast<int>(arguments.Number(3, "H", 0, 32767));
    } else if (action == "title") {
        arguments.ExpectCount(3, 3, "do \"TITLE\" title \"NEW\"");
        command.action = DEMOAPP_ACTION_TITLE;
        command.text = arguments.Text(2);
        // A new title has to keep the same length limit as one given to `app`.
        CheckTitleLength(command.text, arguments.Column(2));
    } else {
        throw Failure{"unknown action " + Quote(arguments.Text(1)) + DidYouMean(arguments.Text(1), kDoActions) +
                          "; expected one of activate, minimize, maximize, restore, show, hide, move, size, close, "
                          "destroy, title",
                      arguments.Column(1)};
    }
    return command;
}

Command ParseSet(const Arguments& arguments) {
    arguments.ExpectCount(2, 2, "set resources PERCENT, or set freespace BYTES");
    std::string what = arguments.Keyword(0);
    if (what == "resources") return SetResourcesCommand{static_cast<int>(arguments.Number(1, "PERCENT", 0, 100))};
    // Number works in long long, which holds the whole range up to 4294967295, so the cast after
    // the check loses nothing.
    if (what == "freespace")
        return SetFreeSpaceCommand{static_cast<std::uint32_t>(
            arguments.Number(1, "BYTES", 0, std::numeric_limits<std::uint32_t>::max()))};
    throw Failure{"expected set resources or set freespace, got " + Quote(arguments.Text(0)), arguments.Column(0)};
}

Command ParseDump(const Arguments& arguments) {
    arguments.ExpectCount(0, 1, "dump [FILE]");
    // An empty name in DumpCommand means that none was given, so an empty one written in the
    // script is refused to keep the two apart.
    if (arguments.Count() == 1 && arguments.Text(0).empty())
        throw Failure{"dump needs a file name or none", arguments.Column(0)};
    return DumpCommand{arguments.Count() == 1 ? arguments.Text(0) : std::string()};
}

Command ParseScreenshot(const Arguments& arguments) {
    arguments.ExpectCount(1, 1, "screenshot FILE");
    if (arguments.Text(0).empty()) throw Failure{"screenshot needs a file name", arguments.Column(0)};
    return ScreenshotCommand{arguments.Text(0)};
}

Command ParseEndSession(const Arguments& arguments) {
    arguments.ExpectCount(0, 0, "endsession");
    return EndSessionCommand{};
}

Command ParseBoot(const Arguments& arguments) {
    arguments.ExpectCount(0, 0, "boot");
    return BootCommand{};
}

using CommandParser = std::function<Command(const Arguments&)>;

// Built on the first call and kept. The names must be lower-case, since ParseLine looks up the
// lowered word. CommandNames reads the same map, so a command added here is also offered as a
// suggestion.
const std::map<std::string, CommandParser>& CommandParsers() {
    static const std::map<std::string, CommandParser> parsers = {
        {"screen", ParseScreen},     {"windir", ParseWindir},   {"app", ParseApp},
        {"start", ParseStart},       {"mouse", ParseMouse},     {"click", ParseClick},
        {"dblclick", ParseDoubleClick}, {"drag", ParseDrag},    {"menu", ParseMenu},
        {"key", ParseKey},           {"type", ParseType},       {"wait", ParseWait},
        {"do", ParseDo},             {"set", ParseSet},         {"dump", ParseDump},
        {"screenshot", ParseScreenshot}, {"endsession", ParseEndSession}, {"boot", ParseBoot},
    };
    return parsers;
}

std::vector<std::string> CommandNames() {
    std::vector<std::string> names;
    for (const auto& [name, parser] : CommandParsers()) names.push_back(name);
    return names;
}

// The desktop keeps text in cp1252: a character it cannot hold is refused here.
std::optional<ParseError> CheckCharacters(const std::vector<Word>& words, std::string_view line) {
    for (const Word& word : words) {
        auto converted = win16::host::Cp1252FromUtf8(word.text);
        if (auto* problem = std::get_if<win16::host::Cp1252Problem>(&converted)) {
            // The word's text lies in the line from its column on (past the opening quote).
            int column = word.column + (word.quoted ? 1 : 0);
            // The offset counts in the unquoted text, where a doubled quote is one character, so
            // it cannot simply be added to the column; the byte is searched for in the line
            // instead. In `type "abc` followed by a Cyrillic letter and a quote, the word is in
            // column 6, the search starts in column 7 and finds the letter in column 10.
            std::size_t found = line.find(word.text.substr(problem->offset, 1), static_cast<std::size_t>(column - 1));
            if (found != std::string_view::npos) column = static_cast<int>(found) + 1;
            return ParseError{problem->message, column};
        }
    }
    return std::nullopt;
}

}  // namespace

bool IsSupportedScreen(int width, int height) {
    // ParseScreen's message names the same three sizes; change both together.
    return (width == 640 && height == 480) || (width == 800 && height == 600) || (width == 1024 && height == 768);
}

std::variant<std::monostate, Command, ParseError> ParseLine(std::string_view line) {
    auto split = SplitWords(line);
    if (auto* error = std::get_if<LexError>(&split)) return ParseError{error->message, error->column};
    auto words = std::get<std::vector<Word>>(std::move(split));
    // Blank lines and lines with only a comment have no words; they are neither a command nor an
    // error.
    if (words.empty()) return std::monostate{};
    // Runs before the command is looked up, so the command parsers can count on words that convert
    // to cp1252.
    if (auto problem = CheckCharacters(words, line)) return *problem;
    const int column = words.front().column;
    if (words.front().quoted) return ParseError{"a line must start with a command, not quoted text", column};
    std::string name = Lower(words.front().text);
    auto parser = CommandParsers().find(name);
    if (parser == CommandParsers().end())
        return ParseError{"unknown command " + Quote(words.front().text) + DidYouMean(name, CommandNames()), column};
    // Leaves only the arguments, so that index 0 is the first word after the command. `column` was
    // copied earlier, because front() is another word, or none, from here on.
    words.erase(words.begin());
    try {
        return parser->second(Arguments(name, column, std::move(words)));
    } catch (const Failure& failure) {
        return ParseError{failure.message, failure.column != 0 ? failure.column : column};
    }
}

std::vector<ScriptLine> ParseScript(std::string_view text) {
    // A byte-order mark some editors put first is no part of the first line.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    std::vector<ScriptLine> lines;
    int number = 0;
    // Each line gets an entry, blank and faulty ones included, so the numbers agree with the
    // script's own lines. Two commands with an empty line between them give three entries, while a
    // newline at the very end adds none. A carriage return before the newline is a blank to the
    // lexer.
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        lines.push_back({++number, ParseLine(line)});
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The returned pointer aims into `lines` and holds only while that vector stays alive and
// unchanged. `lineNumber` is written only when an error is found.
const ParseError* FirstParseError(const std::vector<ScriptLine>& lines, int& lineNumber) {
    for (const ScriptLine& line : lines) {
        if (const auto* error = std::get_if<ParseError>(&line.content)) {
            lineNumber = line.number;
            return error;
        }
    }
    return nullptr;
}

}  // namespace korvane::host
