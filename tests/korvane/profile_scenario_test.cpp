// The colour profile across runs of korvane-desktop that share a Windows
// directory: the file a first run makes, what the end of a run writes, a
// directory that cannot be written, and a save cut off by a kill.

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "korvane_checks.h"

namespace korvane::scenario {
namespace {

using nlohmann::json;

const char kAltF4[] = "key MENU down\nkey F4\nkey MENU up\n";

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// The key=value lines of a profile, in file order.
std::vector<std::pair<std::string, std::string>> KeyLines(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) {
        std::size_t equals = line.find('=');
        if (equals != std::string::npos) lines.emplace_back(line.substr(0, equals), line.substr(equals + 1));
    }
    return lines;
}

// The file a save writes with these names and colours first.
std::string SavedFile(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string text = "[KORVANE]\n";
    for (int n = 1; n <= 36; n++) {
        bool used = n <= int(pairs.size());
        text += "APINAME-" + std::to_string(n) + "=" + (used ? pairs[n - 1].first : "") + "\n";
        text += "APICOLOR-" + std::to_string(n) + "=" + (used ? pairs[n - 1].second : "0") + "\n";
    }
    return text;
}

void RunScript(Scenario& scenario, const std::string& script) {
    RunResult result = scenario.Run(script);
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
}

TEST(KorvaneProfile, AFirstRunWritesEveryKeyAsNoneInTheWindowsDirectory) {
    Scenario scenario;
    RunScript(scenario, "windir win\napp \"Notes\" 40 40 300 200\nstart korvane\n");
    std::string expected = "[KORVANE]\n";
    for (int n = 1; n <= 36; n++)
        expected += "APINAME-" + std::to_string(n) + "=none\nAPICOLOR-" + std::to_string(n) + "=none\n";
    EXPECT_EQ(ReadText(scenario.Folder() / "win" / "korvane.ini"), expected);
    EXPECT_FALSE(scenario.Exists("korvane.ini")) << "nothing in the current directory";

    // The command line's Windows directory serves as well.
    Scenario other;
    RunResult result = other.Run("start korvane\n", {"--windir", "elsewhere"});
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    EXPECT_EQ(ReadText(other.Folder() / "elsewhere" / "korvane.ini"), expected);
}

// Each end of a run rewrites the file from the windows tracked then, in
// census order (front to back); titles of earlier runs that are not tracked
// now leave the file.
TEST(KorvaneProfile, TheEndOfARunWritesTheTrackedTitles) {
    Scenario scenario;
    RunScript(scenario, "windir win\napp \"Notes\" 40 40 300 200\napp \"Paint\" 60 60 300 200\nstart korvane\n" +
                            std::string(kAltF4));
    std::vector<std::pair<std::string, std::string>> lines = KeyLines(ReadText(scenario.Folder() / "win/korvane.ini"));
    ASSERT_EQ(lines.size(), 72u);
    EXPECT_EQ(lines[0], (std::pair<std::string, std::string>{"APINAME-1", "Paint"}));
    EXPECT_EQ(lines[2], (std::pair<std::string, std::string>{"APINAME-2", "Notes"}));
    for (int n = 3; n <= 36; n++) {
        EXPECT_EQ(lines[2 * (n - 1)].second, "") << n;
        EXPECT_EQ(lines[2 * (n - 1) + 1].second, "0") << n;
    }

    RunScript(scenario, "windir win\napp \"Notes\" 40 40 300 200\nstart korvane\nendsession\n");
    lines = KeyLines(ReadText(scenario.Folder() / "win/korvane.ini"));
    ASSERT_EQ(lines.size(), 72u);
    EXPECT_EQ(lines[0].second, "Notes");
    EXPECT_EQ(lines[2].second, "") << "Paint is not tracked in this run";
}

struct UnusableProfileCase {
    const char* what;
    void (*make)(const std::filesystem::path& profile);
    bool (*untouched)(const std::filesystem::path& profile);
};

// A profile that can be neither read nor written (a folder of that name, a
// link to itself that the system cannot even look at): the run goes on and
// ends as usual, and nothing is replaced.
TEST(KorvaneProfile, AProfileThatCannotBeWrittenLosesOnlyTheColours) {
    const std::vector<UnusableProfileCase> cases = {
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directories(p); },
         [](const std::filesystem::path& p) { return std::filesystem::is_directory(p) && std::filesystem::is_empty(p); }},
        {"a link to itself",
         [](const std::filesystem::path& p) {
             std::filesystem::create_directories(p.parent_path());
             std::filesystem::create_symlink(p.filename(), p);
         },
         [](const std::filesystem::path& p) { return std::filesystem::is_symlink(p); }},
    };
    for (const UnusableProfileCase& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario scenario;
        const std::filesystem::path profile = scenario.Folder() / "win" / "korvane.ini";
        c.make(profile);
        RunResult result = scenario.Run("windir win\napp \"Notes\" 40 40 300 200\nstart korvane\ndump running.json\n" +
                                        std::string(kAltF4) + "dump ended.json\n");
        ASSERT_EQ(result.exitStatus, 0) << result.errors;
        json running = scenario.ReadJson("running.json");
        EXPECT_NE(FindWindow(running, "KorVane"), nullptr);
        EXPECT_EQ(running.at("hooks").at("cbt"), 1);
        std::vector<json> tasks = TasksOf(scenario.ReadJson("ended.json"), "KORVANE");
        ASSERT_EQ(tasks.size(), 1u);
        EXPECT_EQ(tasks[0].at("exit_code"), 0);
        EXPECT_TRUE(c.untouched(profile));
    }
}

// The apps of the colour tests, front to back once all are started: the
// census, and so the window table, takes them in this order.
const char kColourApps[] =
    "app \"A window title that runs to 38 letters\" 0 0 200 150\n"
    "app \"Twin\" 330 0 200 150\n"
    "app \"Twin\" 0 300 200 150\n"
    "app \"\" 330 300 200 150\n"
    "app \"none\" 200 150 200 150\n"
    "app \"Notes\" 440 150 200 150\n";
const std::vector<std::string> kTableTitles = {"Notes", "none", "", "Twin", "Twin",
                                               "A window title that runs to 38 letters"};

std::string Centre(const std::vector<int>& rect) {
    return std::to_string((rect[0] + rect[2]) / 2) + " " + std::to_string((rect[1] + rect[3]) / 2);
}

// The tile of table entry k (control ID k + 1) among the main window's children.
const json* TileOf(const json& main, int k) {
    for (const json& child : main.at("children"))
        if (child.at("class") == "VIRTUAL" && child.at("id") == k + 1) return &child;
    return nullptr;
}

// A tile's colour, the first four of its extra bytes, little-endian.
std::uint32_t TileColour(const json& tile) {
    const std::string extra = tile.at("extra");
    std::uint32_t colour = 0;
    for (int i = 3; i >= 0; i--) colour = colour << 8 | std::uint32_t(std::stoul(extra.substr(2 * i, 2), nullptr, 16));
    return colour;
}

std::vector<std::uint32_t> TileColours(const json& dump) {
    std::vector<std::uint32_t> colours;
    const json& main = MainWindow(dump);
    for (std::size_t k = 0; k < kTableTitles.size(); k++) {
        const json* tile = TileOf(main, int(k));
        EXPECT_NE(tile, nullptr) << "no tile for entry " << k;
        colours.push_back(tile != nullptr ? TileColour(*tile) : 0xDEADu);
    }
    return colours;
}

// Where the open map puts each tile, and where the colour dialog puts its
// basic colours, found by a run of its own.
struct ColourLayout {
    std::vector<std::vector<int>> tiles;
    std::vector<int> swatches;
};

ColourLayout FindColourLayout() {
    Scenario probe;
    RunResult result = probe.Run(std::string(kColourApps) + "start korvane\ndblclick 36 440\ndump open.json\n");
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    ColourLayout layout;
    json open = probe.ReadJson("open.json");
    for (std::size_t k = 0; k < kTableTitles.size(); k++) {
        const json* tile = TileOf(MainWindow(open), int(k));
        layout.tiles.push_back(tile != nullptr ? Rect(*tile) : std::vector<int>{0, 0, 0, 0});
    }
    result = probe.Run(std::string(kColourApps) + "start korvane\ndblclick 36 440\nclick right " +
                       Centre(layout.tiles[0]) + "\ndump dialog.json\n");
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    json dialogDump = probe.ReadJson("dialog.json");
    const json* dialog = FindWindow(dialogDump, "Color");
    EXPECT_NE(dialog, nullptr);
    if (dialog != nullptr)
        for (const json& child : dialog->at("children"))
            if (child.at("class") == "ColorSwatches" && layout.swatches.empty()) layout.swatches = Rect(child);
    return layout;
}

// Right-clicks tile k, picks the basic colour at row and column, and says OK.
std::string ChooseTileColour(const ColourLayout& layout, int k, int row, int column) {
    const std::vector<int>& s = layout.swatches;
    int x = s[0] + (s[2] - s[0]) * (2 * column + 1) / 16;
    int y = s[1] + (s[3] - s[1]) * (2 * row + 1) / 12;
    return "click right " + Centre(layout.tiles[k]) + "\nclick " + std::to_string(x) + " " + std::to_string(y) +
           "\nclick \"OK\"\n";
}

// Colours chosen in the colour dialog come back in the next run by title:
// the long title too, the second of two windows of one title takes the
// colour saved first, and the empty title finds its own saved black.
TEST(KorvaneProfile, ColoursChosenInOneRunAreThereInTheNext) {
    ColourLayout layout = FindColourLayout();
    ASSERT_EQ(layout.swatches.size(), 4u);
    Scenario scenario;
    RunScript(scenario, "windir win\n" + std::string(kColourApps) + "start korvane\ndblclick 36 440\n" +
                            ChooseTileColour(layout, 5, 1, 0) + ChooseTileColour(layout, 3, 2, 2) +
                            ChooseTileColour(layout, 4, 3, 4) + "dump chosen.json\n" + kAltF4);
    json chosenDump = scenario.ReadJson("chosen.json");
    std::vector<std::uint32_t> chosen = TileColours(chosenDump);
    ASSERT_EQ(chosen.size(), 6u);
    EXPECT_EQ(chosen[0], 0x00FFFFFFu);
    EXPECT_EQ(chosen[2], 0u) << "in the first run the empty title matches an empty record";
    for (int k : {3, 4, 5}) EXPECT_NE(chosen[k], 0x00FFFFFFu) << "entry " << k << " was given a colour";
    EXPECT_NE(chosen[3], chosen[4]);

    std::vector<std::pair<std::string, std::string>> saved;
    for (std::size_t k = 0; k < kTableTitles.size(); k++)
        saved.emplace_back(kTableTitles[k].substr(0, 33), std::to_string(chosen[k]));
    EXPECT_EQ(ReadText(scenario.Folder() / "win/korvane.ini"), SavedFile(saved));

    RunScript(scenario, "windir win\n" + std::string(kColourApps) + "start korvane\ndump again.json\n");
    json againDump = scenario.ReadJson("again.json");
    std::vector<std::uint32_t> again = TileColours(againDump);
    const std::vector<std::uint32_t> expected = {0x00FFFFFF, 0x00FFFFFF, 0, chosen[3], chosen[3], chosen[5]};
    EXPECT_EQ(again, expected);
}

// A first run that never saves leaves "none" everywhere: in the next run
// only the window titled "none" matches, and gets black.
TEST(KorvaneProfile, AfterAnUnsavedFirstRunOnlyTheTitleNoneIsBlack) {
    Scenario scenario;
    RunScript(scenario, "windir win\nstart korvane\n");
    RunScript(scenario, "windir win\n" + std::string(kColourApps) + "start korvane\ndump state.json\n");
    const std::vector<std::uint32_t> expected = {0x00FFFFFF, 0, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF};
    json dump = scenario.ReadJson("state.json");
    EXPECT_EQ(TileColours(dump), expected);
}

// A run killed while it saves leaves a file in which every key is there
// once, with either its old or its new value, and which the next run reads.
TEST(KorvaneProfile, ASaveKilledMidwayLeavesAFileThatLoads) {
    std::vector<std::pair<std::string, std::string>> oldPairs;
    std::string script = "windir win\n";
    for (int n = 1; n <= 12; n++) {
        oldPairs.emplace_back("Old " + std::to_string(n), std::to_string(n));
        script += "app \"New " + std::to_string(n) + "\" " + std::to_string(10 * n) + " 10 200 150\n";
    }
    script += "start korvane\nendsession\n";
    const std::string oldText = SavedFile(oldPairs);
    bool sawAMixture = false;
    for (int attempt = 0; attempt < 6; attempt++) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        Scenario scenario;
        std::filesystem::path profile = scenario.Folder() / "win" / "korvane.ini";
        std::filesystem::create_directories(profile.parent_path());
        std::ofstream(profile, std::ios::binary) << oldText;
        std::ofstream(scenario.Folder() / "script.txt") << script;
        struct stat before {};
        ASSERT_EQ(stat(profile.c_str(), &before), 0);
        // A Windows directory of its own inside the scenario's folder: the
        // host killed cannot remove a temporary one it made.
        pid_t child =
            StartProcess(KORVANE_DESKTOP, {"--script", "script.txt", "--windir", "start"}, scenario.Folder());
        // The first replaced key gives the file a new inode; a later attempt
        // waits a little longer after it before the kill.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        struct stat now {};
        while (std::chrono::steady_clock::now() < deadline) {
            if (stat(profile.c_str(), &now) == 0 && now.st_ino != before.st_ino) break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200 * attempt));
        kill(child, SIGKILL);
        WaitProcess(child);

        std::vector<std::pair<std::string, std::string>> lines = KeyLines(ReadText(profile));
        ASSERT_EQ(lines.size(), 72u) << ReadText(profile);
        int newNames = 0;
        for (int n = 1; n <= 36; n++) {
            const std::string name = lines[2 * (n - 1)].second;
            const std::string colour = lines[2 * (n - 1) + 1].second;
            EXPECT_EQ(lines[2 * (n - 1)].first, "APINAME-" + std::to_string(n));
            EXPECT_EQ(lines[2 * (n - 1) + 1].first, "APICOLOR-" + std::to_string(n));
            std::string oldName = n <= 12 ? oldPairs[n - 1].first : "";
            std::string oldColour = n <= 12 ? oldPairs[n - 1].second : "0";
            bool isNew = name.rfind("New ", 0) == 0 || (n > 12 && name.empty());
            EXPECT_TRUE(name == oldName || isNew) << n << ": " << name;
            EXPECT_TRUE(colour == oldColour || colour == "0" || colour == "16777215") << n << ": " << colour;
            if (name.rfind("New ", 0) == 0) newNames++;
        }
        if (newNames > 0 && newNames < 12) sawAMixture = true;

        RunScript(scenario, "windir win\nstart korvane\ndump state.json\n");
        EXPECT_NE(FindWindow(scenario.ReadJson("state.json"), "KorVane"), nullptr);
        EXPECT_EQ(KeyLines(ReadText(profile)), lines) << "a later run only reads the file";
    }
    if (!sawAMixture) GTEST_LOG_(INFO) << "no kill landed between two keys of the save";
}

}  // namespace
}  // namespace korvane::scenario
