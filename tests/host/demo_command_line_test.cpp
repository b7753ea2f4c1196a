/*
 * Checks the command line that carries a demo window's position, size and title from the host to
 * the application. The host writes four numbers and a quoted title, and the application's parser
 * must read back the same values or fall back to its defaults as a whole.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "demo_launch.h"
#include "demoapp_command_line.h"

namespace korvane::host {
namespace {

TEST(DemoCommandLine, QuotesTheTitleAfterTheNumbers) {
    EXPECT_EQ(DemoCommandLine(AppCommand{"Notes", 10, -20, 300, 200}), "10 -20 300 200 \"Notes\"");
    // A quote inside the title is doubled, so the parser can tell it from the closing one.
    EXPECT_EQ(DemoCommandLine(AppCommand{"say \"hi\"", 0, 0, 1, 2}), "0 0 1 2 \"say \"\"hi\"\"\"");
}

// The rows reach the limits both sides must agree on: the 16-bit extremes, an empty title, a title
// that is a single quote, and one of exactly DEMOAPP_MAX_TITLE characters.
TEST(DemoCommandLine, TheApplicationReadsBackWhatTheHostWrote) {
    const std::vector<AppCommand> table = {
        {"Notes", 10, -20, 300, 200},      {"", 0, 0, 0, 0},
        {"\"", -32768, 32767, 32767, 0},   {"a \"quoted\" word", 1, 2, 3, 4},
        {"  spaced  ", 5, 6, 7, 8},        {std::string(DEMOAPP_MAX_TITLE, 'x'), 1, 1, 1, 1},
    };
    for (const AppCommand& app : table) {
        DEMOAPPARGS args;
        ASSERT_EQ(ParseDemoCommandLine(DemoCommandLine(app).c_str(), &args), 1) << DemoCommandLine(app);
        EXPECT_EQ(args.x, app.x);
        EXPECT_EQ(args.y, app.y);
        EXPECT_EQ(args.cx, app.width);
        EXPECT_EQ(args.cy, app.height);
        EXPECT_STREQ(args.szTitle, app.title.c_str());
    }
}

TEST(ParseDemoCommandLine, KeepsTheDefaultsForAnythingMalformed) {
    // Kept in a named string because the loop below holds only a pointer into it.
    const std::string tooLong = "1 2 3 4 \"" + std::string(DEMOAPP_MAX_TITLE + 1, 'x') + "\"";
    for (const char* line : {"", "1 2 3", "1 2 3 4", "1 2 3 4 Notes", "1 2 3 4 \"open", "a 2 3 4 \"T\"",
                             "1 2 3 4 \"T\" extra", "32768 0 0 0 \"T\"", "1 2 -3 4 \"T\"", "- 2 3 4 \"T\"",
                             tooLong.c_str()}) {
        DEMOAPPARGS args;
        // Filling the structure with junk shows that the parser writes the defaults itself. In "1
        // 2 -3 4" the first numbers are valid, yet x must still end as -32768: no half-read values
        // may remain.
        std::memset(&args, 0x55, sizeof args);
        EXPECT_EQ(ParseDemoCommandLine(line, &args), 0) << line;
        EXPECT_EQ(args.x, -32768) << line;
        EXPECT_EQ(args.cy, -32768) << line;
        EXPECT_STREQ(args.szTitle, "Demo") << line;
    }
    DEMOAPPARGS args;
    EXPECT_EQ(ParseDemoCommandLine(nullptr, &args), 0);
    EXPECT_STREQ(args.szTitle, "Demo");
}

TEST(ShowCommandFor, GivesTheShowCommandOfEachState) {
    EXPECT_EQ(ShowCommandFor(WindowState::Normal), 1);
    EXPECT_EQ(ShowCommandFor(WindowState::Minimized), 2);
    EXPECT_EQ(ShowCommandFor(WindowState::Maximized), 3);
    EXPECT_EQ(ShowCommandFor(WindowState::Hidden), 0);
}

}  // namespace
}  // namespace korvane::host
