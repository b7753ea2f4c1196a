// The host's edges: text converted between the script's UTF-8 and the
// desktop's cp1252, files that are replaced whole or not at all, the
// pointer kept on the screen, and the end of a session.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "scenario_harness.h"
#include "screen_picture.h"

namespace korvane::scenario {
namespace {

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// Runs korvane-desktop on script.txt through the shell, so that a test can
// limit the size of files it may write or point its output elsewhere.
int RunThroughShell(Scenario& scenario, const std::string& script, const std::string& shellLine) {
    std::ofstream(scenario.Folder() / "script.txt", std::ios::binary) << script;
    return WaitProcess(StartProcess("sh", {"-c", shellLine, "sh", KORVANE_DESKTOP}, scenario.Folder()));
}

TEST(HostText, TitlesTravelAsCp1252AndComeBackAsUtf8) {
    Scenario scenario;
    RunResult result = scenario.Run(
        "app \"Caf\xC3\xA9\" 10 10 200 100\n"
        "do \"caf\xC3\xA9\" title \"Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC 5\"\n"
        "app \"Na\xC3\xAFve\" 250 10 200 100\n"
        "do \"Na\xC3\xAFve\" activate\n"
        "dump state.json\nscreenshot shot.png\n");
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    nlohmann::json dump = scenario.ReadJson("state.json");
    EXPECT_NE(FindWindow(dump, "Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC 5"), nullptr) << dump["windows"].dump();
    EXPECT_NE(FindWindow(dump, "Na\xC3\xAFve"), nullptr);
    EXPECT_TRUE(scenario.Exists("shot.png"));
}

// The columns of the screen where two screenshots differ, as runs of
// neighbouring columns: {first, last} of each run.
std::vector<std::pair<int, int>> ColumnsThatDiffer(const ScreenPicture& one, const ScreenPicture& other) {
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < one.Width(); ++x) {
        bool differs = false;
        for (int y = 0; y < one.Height() && !differs; ++y) differs = one.At(x, y) != other.At(x, y);
        if (!differs) continue;
        if (!runs.empty() && x - runs.back().second <= 3) runs.back().second = x;
        else runs.emplace_back(x, x);
    }
    return runs;
}

// "e" and "\xC3\xA9" are equally wide, so the title drawn with the cp1252 glyph
// differs from the plain one only where that one letter stands, in the caption
// and in the client area. Drawn as the two letters of its UTF-8 bytes, the
// wider title would stand elsewhere as a whole.
TEST(HostText, TheScreenDrawsTheCp1252GlyphOfEachCharacter) {
    Scenario accented, plain;
    for (auto [scenario, title] : {std::pair{&accented, "Caf\xC3\xA9"}, std::pair{&plain, "Cafe"}}) {
        RunResult result = scenario->Run(std::string("app \"") + title + "\" 100 100 300 200\nscreenshot shot.png\n");
        ASSERT_EQ(result.exitStatus, 0) << result.errors;
    }
    auto runs = ColumnsThatDiffer(ScreenPicture(accented.Folder() / "shot.png"),
                                  ScreenPicture(plain.Folder() / "shot.png"));
    ASSERT_FALSE(runs.empty());
    EXPECT_LE(runs.size(), 2u);
    for (auto [first, last] : runs) EXPECT_LE(last - first, 9) << "columns " << first << " to " << last;
}

TEST(HostText, ACharacterCp1252CannotHoldIsRefusedWithItsLine) {
    Scenario scenario;
    RunResult result = scenario.Run("dump before.json\napp \"Snow \xE2\x98\x83\" 10 10 200 100\n");
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_NE(result.errors.find("script.txt:2: column 11: the character"), std::string::npos) << result.errors;
    EXPECT_FALSE(scenario.Exists("before.json"));
}

TEST(HostText, AByteOrderMarkIsSkipped) {
    Scenario scenario;
    RunResult result = scenario.Run("\xEF\xBB\xBF" "app \"A\" 10 10 100 100\ndump\n");
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    EXPECT_NE(FindWindow(nlohmann::json::parse(result.output), "A"), nullptr);
}

// A program's dialog and the colour dialog with its swatch grids.
TEST(HostDump, IsTheSameByteForByteWithADialogOpen) {
    for (const auto& [item, dialog] : {std::pair{"About...", "About DEMOAPP"}, std::pair{"Colour...", "Color"}}) {
        const std::string script = std::string("app \"Owner\" 20 20 300 200\nmenu \"Owner\" \"App\" \"") + item +
                                   "\"\ndump\n";
        Scenario first, second;
        RunResult one = first.Run(script), two = second.Run(script);
        ASSERT_EQ(one.exitStatus, 0) << one.errors;
        ASSERT_EQ(two.exitStatus, 0) << two.errors;
        EXPECT_NE(FindWindow(nlohmann::json::parse(one.output), dialog), nullptr) << item;
        EXPECT_EQ(one.output, two.output) << item;
    }
}

TEST(HostFiles, AFailedWriteLeavesTheOldFilesAsTheyWere) {
    Scenario scenario;
    std::ofstream(scenario.Folder() / "state.json") << "old dump";
    std::ofstream(scenario.Folder() / "shot.png") << "old picture";
    // Files may grow to 1 KB only: far less than a dump or a screenshot.
    const std::string limited = "ulimit -f 2; exec \"$1\" --script script.txt";
    ASSERT_EQ(RunThroughShell(scenario, "app \"A\" 10 10 200 100\ndump state.json\n", limited), 2);
    EXPECT_EQ(ReadText(scenario.Folder() / "state.json"), "old dump");
    std::string errors = ReadText(scenario.Folder() / "stderr.txt");
    EXPECT_NE(errors.find("cannot write state.json: File too large"), std::string::npos) << errors;
    ASSERT_EQ(RunThroughShell(scenario, "app \"A\" 10 10 200 100\nscreenshot shot.png\n", limited), 2);
    EXPECT_EQ(ReadText(scenario.Folder() / "shot.png"), "old picture");
    for (const auto& entry : std::filesystem::directory_iterator(scenario.Folder()))
        EXPECT_EQ(entry.path().filename().string().find(".json."), std::string::npos) << entry.path();
}

// A device is written into, never replaced by a plain file; a link keeps
// leading to the file it names, which gets the new contents.
TEST(HostFiles, DevicesAreWrittenIntoAndLinksStayLinks) {
    Scenario scenario;
    RunResult full = scenario.Run("dump /dev/full\n");
    EXPECT_EQ(full.exitStatus, 2);
    EXPECT_NE(full.errors.find("cannot write /dev/full: No space left on device"), std::string::npos) << full.errors;
    RunResult null = scenario.Run("dump /dev/null\nscreenshot /dev/null\n");
    EXPECT_EQ(null.exitStatus, 0) << null.errors;
    for (const char* device : {"/dev/full", "/dev/null"})
        EXPECT_TRUE(std::filesystem::is_character_file(device)) << device;

    std::filesystem::create_directory(scenario.Folder() / "real");
    std::ofstream(scenario.Folder() / "real" / "state.json") << "old dump";
    std::filesystem::create_symlink("real/state.json", scenario.Folder() / "link.json");
    std::filesystem::create_symlink("nowhere/state.json", scenario.Folder() / "dangling.json");
    RunResult linked = scenario.Run("app \"A\" 10 10 200 100\ndump link.json\n");
    ASSERT_EQ(linked.exitStatus, 0) << linked.errors;
    EXPECT_TRUE(std::filesystem::is_symlink(scenario.Folder() / "link.json"));
    EXPECT_NE(FindWindow(scenario.ReadJson("real/state.json"), "A"), nullptr);
    RunResult dangling = scenario.Run("dump dangling.json\n");
    EXPECT_EQ(dangling.exitStatus, 2);
    EXPECT_NE(dangling.errors.find("cannot write dangling.json: it is a link that leads nowhere"), std::string::npos)
        << dangling.errors;
    EXPECT_TRUE(std::filesystem::is_symlink(scenario.Folder() / "dangling.json"));
}

TEST(HostFiles, ADumpThatStandardOutputCannotTakeIsAnError) {
    Scenario scenario;
    EXPECT_EQ(RunThroughShell(scenario, "dump\n", "exec \"$1\" --script script.txt > /dev/full"), 2);
    std::string errors = ReadText(scenario.Folder() / "stderr.txt");
    EXPECT_NE(errors.find("standard output"), std::string::npos) << errors;
}

TEST(HostFiles, AWindirThatIsAFileIsRefused) {
    Scenario scenario;
    std::ofstream(scenario.Folder() / "plain") << "not a folder";
    RunResult result = scenario.Run("dump\n", {"--windir", "plain"});
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_NE(result.errors.find("cannot use plain as the Windows directory: not a folder"), std::string::npos)
        << result.errors;
    EXPECT_TRUE(result.output.empty());
    // A folder that cannot be made is refused before anything runs, as the windir command refuses it.
    RunResult unmade = scenario.Run("dump\n", {"--windir", "plain/windows"});
    EXPECT_EQ(unmade.exitStatus, 2);
    EXPECT_NE(unmade.errors.find("cannot use plain/windows as the Windows directory: Not a directory"),
              std::string::npos)
        << unmade.errors;
    EXPECT_TRUE(unmade.output.empty());
}

TEST(HostPointer, StaysOnTheScreenAndIsInTheDump) {
    Scenario scenario;
    RunResult result = scenario.Run("mouse move 5000 -20\ndump a.json\nclick -7 900\ndump b.json\n");
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    nlohmann::json a = scenario.ReadJson("a.json").at("pointer"), b = scenario.ReadJson("b.json").at("pointer");
    EXPECT_EQ(std::vector<int>({a.at("x"), a.at("y")}), std::vector<int>({639, 0}));
    EXPECT_EQ(std::vector<int>({b.at("x"), b.at("y")}), std::vector<int>({0, 479}));
}

// The pointer takes the shape the window under it chooses with WM_SETCURSOR.
TEST(HostPointer, TakesTheShapeOfWhatItIsOver) {
    const std::vector<std::tuple<int, int, const char*>> table = {
        {101, 200, "size_we"},   {398, 200, "size_we"},   {250, 101, "size_ns"},   {250, 298, "size_ns"},
        {101, 101, "size_nwse"}, {398, 298, "size_nwse"}, {398, 101, "size_nesw"}, {101, 298, "size_nesw"},
        {250, 200, "arrow"},     {250, 112, "arrow"},     {20, 400, "arrow"},
    };
    std::string script = "app \"Frame\" 100 100 300 200\n";
    for (std::size_t index = 0; index < table.size(); ++index)
        script += "mouse move " + std::to_string(std::get<0>(table[index])) + " " +
                  std::to_string(std::get<1>(table[index])) + "\ndump " + std::to_string(index) + ".json\n";
    Scenario scenario;
    RunResult result = scenario.Run(script);
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    for (std::size_t index = 0; index < table.size(); ++index) {
        const auto& [x, y, shape] = table[index];
        EXPECT_EQ(scenario.ReadJson(std::to_string(index) + ".json").at("pointer").at("shape"), shape) << x << ", " << y;
    }
}

TEST(HostHelp, NamesEveryOptionAndTheDocuments) {
    Scenario scenario;
    RunResult help = scenario.RunArguments({"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    for (const char* word : {"--script", "--interactive", "--screen", "--windir", "--scale", "--record", "--help",
                             "--version", "KORVANE_WINDIR", "KORVANE_MODULE_PATH", "docs/scripting.md",
                             "docs/state-dump.md", "docs/user-guide.md"})
        EXPECT_NE(help.output.find(word), std::string::npos) << word << " in\n" << help.output;
}

TEST(HostSession, CommandsAfterTheEndNeedANewSession) {
    Scenario scenario;
    RunResult ended = scenario.Run("app \"A\" 10 10 100 100\nendsession\ndump end.json\nclick 20 20\n");
    EXPECT_EQ(ended.exitStatus, 2);
    EXPECT_NE(ended.errors.find("script.txt:4: the session ended on line 2; say boot"), std::string::npos)
        << ended.errors;
    EXPECT_TRUE(scenario.Exists("end.json"));

    RunResult again = scenario.Run("app \"A\" 10 10 100 100\nendsession\nboot\nscreen 800 600\n"
                                   "app \"B\" 10 10 100 100\ndump\n");
    ASSERT_EQ(again.exitStatus, 0) << again.errors;
    nlohmann::json dump = nlohmann::json::parse(again.output);
    EXPECT_EQ(dump.at("screen").at("width"), 800);
    EXPECT_EQ(FindWindow(dump, "A"), nullptr);
    EXPECT_NE(FindWindow(dump, "B"), nullptr);
}

}  // namespace
}  // namespace korvane::scenario
