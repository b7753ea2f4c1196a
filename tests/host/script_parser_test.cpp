/*
 * Checks how script text becomes commands: ParseLine turns one line into a Command, a ParseError
 * or neither, and ParseScript does so for a whole text and numbers the lines. Accepted lines are
 * compared with complete Command values, so defaults such as the four steps of a drag are pinned
 * down too. Rejected lines are matched on a fragment of the message, and a separate table checks
 * the column. A bad line does not stop ParseScript; FirstParseError finds the earliest one
 * afterwards.
 */
#include <gtest/gtest.h>

#include "demoapp_protocol.h"
#include "script_parser.h"

namespace korvane::host {
namespace {

struct CommandCase {
    const char* line;
    // The whole command, including the fields the line leaves to their defaults.
    Command expected;
};

// Lets GoogleTest name a failing case by its script line.
void PrintTo(const CommandCase& example, std::ostream* stream) { *stream << example.line; }

class ParseLineTest : public testing::TestWithParam<CommandCase> {};

TEST_P(ParseLineTest, ReadsTheCommandAndItsArguments) {
    const CommandCase& example = GetParam();
    auto result = ParseLine(example.line);
    // The result can also be neither a command nor an error, as for a blank line, so the message
    // asks before it calls std::get, which would throw on the wrong alternative.
    ASSERT_TRUE(std::holds_alternative<Command>(result))
        << example.line << ": "
        << (std::holds_alternative<ParseError>(result) ? std::get<ParseError>(result).message : "nothing");
    // Comparing the index first tells a wrong kind of command apart from a right kind with wrong
    // arguments, which the plain true or false of the next check cannot do.
    EXPECT_EQ(std::get<Command>(result).index(), example.expected.index()) << example.line;
    EXPECT_TRUE(std::get<Command>(result) == example.expected) << example.line;
}

// The number of arguments decides how some lines are read: click 10 is a click on the text "10",
// click 10 20 is a point, and with three arguments the first is the button. Command, key and state
// names ignore case. In a key combination the last name is the key and the ones before it are
// listed in the order written, so ctrl+shift+esc gives 0x1B with 0x11, 0x10. A key with neither
// down nor up leaves both flags false.
INSTANTIATE_TEST_SUITE_P(
    Commands, ParseLineTest,
    testing::Values(
        CommandCase{"screen 800 600", ScreenCommand{800, 600}},
        CommandCase{"windir /tmp/win", WindirCommand{"/tmp/win"}},
        CommandCase{"app \"Notes\" 10 -20 300 200", AppCommand{"Notes", 10, -20, 300, 200, WindowState::Normal}},
        CommandCase{"app \"A \"\"B\"\"\" 0 0 1 1 minimized", AppCommand{"A \"B\"", 0, 0, 1, 1, WindowState::Minimized}},
        CommandCase{"APP Bare +5 6 7 8 Maximized", AppCommand{"Bare", 5, 6, 7, 8, WindowState::Maximized}},
        CommandCase{"app \"H\" 1 2 3 4 hidden", AppCommand{"H", 1, 2, 3, 4, WindowState::Hidden}},
        CommandCase{"start korvane", StartCommand{"korvane"}},
        CommandCase{"mouse move -5 32767", MouseMoveCommand{-5, 32767}},
        CommandCase{"mouse down right", MouseButtonCommand{Button::Right, Press::Down}},
        CommandCase{"mouse up left", MouseButtonCommand{Button::Left, Press::Up}},
        CommandCase{"click 10 20", ClickCommand{Button::Left, 10, 20}},
        CommandCase{"click right 10 20", ClickCommand{Button::Right, 10, 20}},
        CommandCase{"click \"OK\"", ClickTextCommand{"OK"}},
        CommandCase{"click 10", ClickTextCommand{"10"}},
        CommandCase{"dblclick 3 4", DoubleClickCommand{3, 4}},
        CommandCase{"drag 1 2 3 4", DragCommand{Button::Left, 1, 2, 3, 4, 4}},
        CommandCase{"drag 1 2 3 4 9", DragCommand{Button::Left, 1, 2, 3, 4, 9}},
        CommandCase{"drag right 1 2 3 4", DragCommand{Button::Right, 1, 2, 3, 4, 4}},
        CommandCase{"drag left 1 2 3 4 2", DragCommand{Button::Left, 1, 2, 3, 4, 2}},
        CommandCase{"menu \"KorVane\" \"Options\" \"Colours...\"", MenuCommand{"KorVane", {"Options", "Colours..."}}},
        CommandCase{"key F4", KeyCommand{0x73, false, false}},
        CommandCase{"key menu down", KeyCommand{0x12, true, false}},
        CommandCase{"key A up", KeyCommand{'A', false, true}},
        CommandCase{"key ALT+F4", KeyCommand{0x73, false, false, {0x12}}},
        CommandCase{"key ctrl+shift+esc", KeyCommand{0x1B, false, false, {0x11, 0x10}}},
        CommandCase{"key SHIFT+TAB down", KeyCommand{0x09, true, false, {0x10}}},
        CommandCase{"key ENTER", KeyCommand{0x0D, false, false}},
        CommandCase{"boot", BootCommand{}},
        CommandCase{"app \"Caf\xC3\xA9 \xE2\x82\xAC\" 0 0 32767 32767", AppCommand{"Caf\xC3\xA9 \xE2\x82\xAC", 0, 0, 32767, 32767, WindowState::Normal}},
        CommandCase{"type \"Hello, world\"", TypeCommand{"Hello, world"}},
        CommandCase{"wait 250", WaitCommand{250}},
        CommandCase{"do \"Notes\" activate", DoCommand{"Notes", DEMOAPP_ACTION_ACTIVATE, 0, 0, ""}},
        CommandCase{"do \"Notes\" destroy", DoCommand{"Notes", DEMOAPP_ACTION_DESTROY, 0, 0, ""}},
        CommandCase{"do \"Notes\" move -10 20", DoCommand{"Notes", DEMOAPP_ACTION_MOVE, -10, 20, ""}},
        CommandCase{"do \"Notes\" size 100 50", DoCommand{"Notes", DEMOAPP_ACTION_SIZE, 100, 50, ""}},
        CommandCase{"do \"Notes\" title \"New one\"", DoCommand{"Notes", DEMOAPP_ACTION_TITLE, 0, 0, "New one"}},
        CommandCase{"set resources 45", SetResourcesCommand{45}},
        CommandCase{"set freespace 4294967295", SetFreeSpaceCommand{4294967295u}},
        CommandCase{"dump", DumpCommand{""}},
        CommandCase{"dump \"out dir/state.json\" # keep", DumpCommand{"out dir/state.json"}},
        CommandCase{"screenshot shot.png", ScreenshotCommand{"shot.png"}},
        CommandCase{"endsession", EndSessionCommand{}}));

// Each case pairs a line with a fragment that its message must contain, so the rest of the wording
// may change without breaking the test.
class ParseLineErrorTest : public testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(ParseLineErrorTest, ExplainsWhatIsWrong) {
    auto [line, expected] = GetParam();
    auto result = ParseLine(line);
    ASSERT_TRUE(std::holds_alternative<ParseError>(result)) << line;
    EXPECT_NE(std::get<ParseError>(result).message.find(expected), std::string::npos)
        << line << " gave: " << std::get<ParseError>(result).message;
}

// Several rows sit just past a limit that the accepted lines reach: 4294967295 is a valid free
// space and 4294967296 is not. A window must also fit as a whole, so 306 + 32767 = 33073 fails
// although each number alone is in range. Quoted text is refused where a number, a command or a
// key name belongs. In click ten 20 the two arguments make ten the X, while in click middle 1 2
// the third makes middle a button.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseLineErrorTest,
    testing::Values(std::pair{"jump 1 2", "unknown command \"jump\""},
                    std::pair{"\"click\" 1 2", "must start with a command"},
                    std::pair{"click 1 2 3 4", "click takes 1 to 3 arguments, got 4"},
                    std::pair{"click ten 20", "bad number \"ten\" for X"},
                    std::pair{"click 10 \"20\"", "bad number \"20\" for Y"},
                    std::pair{"click 1.5 2", "bad number \"1.5\""},
                    std::pair{"click 40000 2", "X must be between -32768 and 32767"},
                    std::pair{"click middle 1 2", "expected left or right"},
                    std::pair{"screen 700 500", "640 480, 800 600 or 1024 768"},
                    std::pair{"screen 800", "screen takes 2 arguments, got 1"},
                    std::pair{"app \"A\" 1 2 3", "app takes 5 to 6 arguments"},
                    std::pair{"app \"A\" 1 2 -3 4", "W must be between 0 and 32767"},
                    std::pair{"app \"A\" 1 2 3 4 tiny", "expected minimized, maximized or hidden"},
                    std::pair{"mouse wiggle", "expected mouse move"},
                    std::pair{"mouse down", "mouse down|up left|right"},
                    std::pair{"drag 1 2 3 4 0", "STEPS must be between 1 and 1000"},
                    std::pair{"drag up 1 2 3 4 5", "expected left or right"},
                    std::pair{"menu \"KorVane\"", "at least one item"},
                    std::pair{"key VK_LEFT", "unknown key name \"VK_LEFT\""},
                    std::pair{"key F13", "unknown key name"},
                    std::pair{"key \"A\"", "expected a key name, not quoted text"},
                    std::pair{"key ESCAP", "unknown key name \"ESCAP\" (did you mean ESCAPE or ESC?)"},
                    std::pair{"key ALT+", "a key name is missing"},
                    std::pair{"key ALT+F44", "unknown key name \"F44\""},
                    std::pair{"dumb", "unknown command \"dumb\" (did you mean dump?)"},
                    std::pair{"do \"Notes\" minimise", "(did you mean minimize?)"},
                    std::pair{"app \"W\" 306 49 32767 32767", "X + W is 33073, past the desktop's largest coordinate"},
                    std::pair{"app \"W\" 0 49 100 32767", "Y + H is 32816"},
                    std::pair{"click 1x 2", "bad number \"1x\" for X, expected a whole number"},
                    std::pair{"app \"snow \xE2\x98\x83\" 0 0 10 10", "(U+2603) has no place in the cp1252"},
                    std::pair{"type \"\xC3(\"", "not UTF-8"},
                    std::pair{"key A sideways", "expected down or up"},
                    std::pair{"type", "type takes 1 argument, got 0"},
                    std::pair{"wait -1", "MS must be between"},
                    std::pair{"do \"Notes\"", "title and an action"},
                    std::pair{"do \"Notes\" fly", "unknown action \"fly\""},
                    std::pair{"do \"Notes\" move 1", "do \"TITLE\" move X Y"},
                    std::pair{"do \"Notes\" close now", "usage: do \"TITLE\" close"},
                    std::pair{"set resources 101", "PERCENT must be between 0 and 100"},
                    std::pair{"set memory 5", "expected set resources or set freespace"},
                    std::pair{"set freespace 4294967296", "BYTES must be between"},
                    std::pair{"dump a b", "dump takes at most 1 argument, got 2"},
                    std::pair{"screenshot", "screenshot takes 1 argument"},
                    std::pair{"endsession now", "endsession takes 0 arguments"},
                    std::pair{"type \"open", "not closed"}));

TEST(ParseScript, NumbersLinesAndKeepsBlankOnes) {
    // The text mixes both line endings and has no newline at its end, yet gives five lines. The
    // carriage return must not become part of the 2 before it.
    auto lines = ParseScript("# heading\n\nclick 1 2\r\nbogus\nwait 5");
    ASSERT_EQ(lines.size(), 5u);
    for (int index = 0; index < 5; ++index) EXPECT_EQ(lines[index].number, index + 1);
    // A comment and an empty line hold no command but keep their places, so line numbers match the
    // text as an editor shows it.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(lines[0].content));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(lines[1].content));
    ASSERT_TRUE(std::holds_alternative<Command>(lines[2].content));
    EXPECT_TRUE(std::get<Command>(lines[2].content) == Command(ClickCommand{Button::Left, 1, 2}));
    EXPECT_TRUE(std::holds_alternative<ParseError>(lines[3].content));
    // The line after the bad one is still parsed.
    EXPECT_TRUE(std::get<Command>(lines[4].content) == Command(WaitCommand{5}));
}

TEST(ParseLine, NamesTheColumnOfWhatIsWrong) {
    // Columns count from 1 and point at the offending part, not just at its word: in key ALT+BOGUS
    // the bad name starts at 9, and in the app line the snowman stands at 7, inside the title that
    // opens at 5. A missing argument points at the command, a surplus one at the first word too
    // many. The last line needs its explicit length, because a string built from the bare literal
    // would end at the zero byte and leave click 1, which is a valid command.
    const std::vector<std::pair<std::string, int>> table = {
        {"click 10 twenty", 10}, {"  fly 1 2", 3},         {"key ALT+BOGUS", 9}, {"type \"open", 6},
        {"wait", 1},             {"dump a b", 8},          {"app \"x\xE2\x98\x83\" 0 0 1 1", 7},
        {std::string("click 1\0 2", 11), 8},
    };
    for (const auto& [line, column] : table) {
        auto result = ParseLine(line);
        ASSERT_TRUE(std::holds_alternative<ParseError>(result)) << line;
        EXPECT_EQ(std::get<ParseError>(result).column, column) << line << ": " << std::get<ParseError>(result).message;
    }
}

// A number of 400 digits fits no integer type, yet it must be reported as out of range and not as
// a bad number. The bound of 120 characters fails if the message repeats all the digits.
TEST(ParseLine, DoesNotEchoAVeryLongNumberWhole) {
    const std::string digits(400, '7');
    auto result = ParseLine("wait " + digits);
    ASSERT_TRUE(std::holds_alternative<ParseError>(result));
    const std::string& message = std::get<ParseError>(result).message;
    EXPECT_NE(message.find("MS must be between"), std::string::npos) << message;
    EXPECT_LT(message.size(), 120u) << message;
}

TEST(ParseScript, SkipsAByteOrderMarkAndFindsTheFirstBadLine) {
    // The literal is split after the mark because a hex escape takes every hex digit that follows,
    // and the a of app would be read as part of \xBF.
    auto lines = ParseScript("\xEF\xBB\xBF" "app \"A\" 0 0 10 10\nwait 5\nfly\nbogus\n");
    ASSERT_EQ(lines.size(), 4u);
    // If the mark were kept, it would stick to app and make an unknown command of it.
    EXPECT_TRUE(std::holds_alternative<Command>(lines[0].content));
    int number = 0;
    const ParseError* error = FirstParseError(lines, number);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(number, 3);
    EXPECT_NE(error->message.find("unknown command \"fly\""), std::string::npos);
    auto good = ParseScript("wait 1\n");
    // Null means that every line parsed or was blank.
    EXPECT_EQ(FirstParseError(good, number), nullptr);
}

// A newline ends a line instead of starting another, so dump with its newline is one line and an
// empty text has none.
TEST(ParseScript, ATrailingNewlineAddsNoLine) {
    EXPECT_EQ(ParseScript("dump\n").size(), 1u);
    EXPECT_TRUE(ParseScript("").empty());
}

}  // namespace
}  // namespace korvane::host
