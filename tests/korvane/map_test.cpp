// The map that the main window paints, read from screenshots: the full form
// once the icon is opened (the current screen as a grey rectangle and three
// guide lines), and the icon form at start and after minimising again (the
// current screen, the centre lines and the tracked windows, scaled to the
// icon with the fixed factor 2).

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "korvane_checks.h"

namespace korvane::scenario {
namespace {

using nlohmann::json;

// Two windows off the screen, one to the upper left and one to the right,
// so that neither covers the current screen in the icon.
const char* const kTwoWindows =
    "app \"Left\" -600 -300 400 300\n"
    "app \"Far\" 700 100 400 300\n";

// For the full map: windows whose tiles lie clear of the pixels checked
// there, on every screen size.
const char* const kClearOfTheChecks =
    "app \"Left\" -600 -300 400 300\n"
    "app \"Far\" 1500 100 400 300\n";

// The full map in client coordinates: the current screen is
// Rectangle(100, 100, 151, 138) on every screen size, since the extents
// grow with the screen width.
const std::vector<PixelCase> kFullMap = {
    {100, 0, kBlack, "vertical centre line, first row"},
    {100, 60, kBlack, "vertical centre line"},
    {100, 200, kBlack, "vertical centre line, last row"},
    {100, 202, kLightGrey, "below the vertical centre line"},
    {0, 100, kBlack, "horizontal centre line, first column"},
    {60, 100, kBlack, "horizontal centre line"},
    {198, 100, kBlack, "horizontal centre line at the client's right edge"},
    {0, 201, kBlack, "bottom line, first column"},
    {150, 201, kBlack, "bottom line"},
    {198, 201, kBlack, "bottom line at the client's right edge"},
    {50, 200, kLightGrey, "above the bottom line"},
    {50, 202, kLightGrey, "below the bottom line"},
    {150, 120, kBlack, "current screen, right outline"},
    {120, 137, kBlack, "current screen, bottom outline"},
    {101, 101, kGrey, "current screen, first grey pixel"},
    {149, 136, kGrey, "current screen, last grey pixel"},
    {125, 118, kGrey, "current screen, inside"},
    {151, 120, kLightGrey, "right of the current screen"},
    {120, 138, kLightGrey, "below the current screen"},
    {50, 50, kLightGrey, "upper left quarter"},
    {150, 50, kLightGrey, "upper right quarter"},
    {50, 150, kLightGrey, "lower left quarter"},
    {170, 170, kLightGrey, "lower right quarter"},
};

// The icon form in a 32 x 32 icon on a 640 x 480 screen (D = 1280): the
// current screen Rectangle(16, 16, 25, 23); "Left" at (-600, -300, -200, 0)
// gives Rectangle(9, 13, 15, 17), its quotients -7.5 and -3.75 truncated
// toward zero; "Far" at (700, 100, 1100, 400) gives Rectangle(24, 17, 30, 21).
// Both tiles are white: the profile names neither title.
const std::vector<PixelCase> kIconMap = {
    {16, 1, kBlack, "vertical centre line"},
    {16, 30, kBlack, "vertical centre line"},
    {1, 16, kBlack, "horizontal centre line"},
    {30, 16, kBlack, "horizontal centre line"},
    {20, 22, kBlack, "current screen, bottom outline"},
    {18, 19, kGrey, "current screen, inside"},
    {23, 21, kGrey, "current screen, last grey pixel"},
    {20, 23, kLightGrey, "below the current screen"},
    {9, 14, kBlack, "Left, left outline"},
    {12, 13, kBlack, "Left, top outline"},
    {14, 15, kBlack, "Left, right outline"},
    {10, 14, kWhite, "Left, inside"},
    {13, 15, kWhite, "Left, inside"},
    {8, 14, kLightGrey, "left of Left"},
    {12, 12, kLightGrey, "above Left"},
    {27, 17, kBlack, "Far, top outline"},
    {29, 19, kBlack, "Far, right outline"},
    {27, 20, kBlack, "Far, bottom outline"},
    {25, 18, kWhite, "Far, inside"},
    {28, 19, kWhite, "Far, inside"},
    {30, 19, kLightGrey, "right of Far"},
    {27, 21, kLightGrey, "below Far"},
    {5, 5, kLightGrey, "upper left quarter"},
    {26, 27, kLightGrey, "lower right quarter"},
};

struct PaintedRun {
    json dump;
    ScreenPicture picture;
};

PaintedRun RunWithScreenshot(Scenario& scenario, const std::string& script) {
    RunResult result = scenario.Run(script + "dump state.json\nscreenshot screen.png\n");
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    json dump = scenario.Exists("state.json") ? scenario.ReadJson("state.json") : json::object();
    return PaintedRun{dump, ScreenPicture(scenario.Folder() / "screen.png")};
}

// The script line that double-clicks the centre of the main window's icon
// on a screen of that size, found by a run of its own.
std::string OpenIconLine(const std::string& screenLine) {
    Scenario scenario;
    RunResult result = scenario.Run(screenLine + "start korvane\ndump icon.json\n");
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    if (!scenario.Exists("icon.json")) return "";
    std::vector<int> icon = Rect(MainWindow(scenario.ReadJson("icon.json")));
    if (icon.size() != 4) return "";
    return "dblclick " + std::to_string((icon[0] + icon[2]) / 2) + " " + std::to_string((icon[1] + icon[3]) / 2) + "\n";
}

TEST(KorvaneMap, OpeningTheIconPaintsTheFullMapOnEveryScreenSize) {
    for (const char* screen : {"screen 640 480\n", "screen 800 600\n", "screen 1024 768\n"}) {
        SCOPED_TRACE(screen);
        Scenario scenario;
        PaintedRun run = RunWithScreenshot(scenario, std::string(screen) + kClearOfTheChecks + "start korvane\n" + OpenIconLine(screen));
        const json& main = MainWindow(run.dump);
        ASSERT_EQ(main.value("iconic", true), false) << run.dump.dump(2);
        std::vector<int> client = main.at("client").get<std::vector<int>>();
        EXPECT_EQ(client[2] - client[0], 199);
        ExpectPixels(run.picture, client[0], client[1], kFullMap, screen);
    }
}

struct IconCase {
    const char* name;
    std::string script;
};

// The icon form is painted at start, and again once the opened window is
// minimised through its minimise box (at the right end of its caption).
TEST(KorvaneMap, TheIconShowsTheSmallMapWithTheTrackedWindows) {
    const std::vector<IconCase> cases = {
        {"at start", ""},
        {"minimised again", OpenIconLine("") + "click 195 34\n"},
    };
    for (const IconCase& icon : cases) {
        SCOPED_TRACE(icon.name);
        Scenario scenario;
        PaintedRun run = RunWithScreenshot(scenario, std::string(kTwoWindows) + "start korvane\n" + icon.script);
        const json& main = MainWindow(run.dump);
        ASSERT_EQ(main.value("iconic", false), true) << run.dump.dump(2);
        std::vector<int> rect = Rect(main);
        ASSERT_EQ(rect[2] - rect[0], 32);
        ASSERT_EQ(rect[3] - rect[1], 32);
        ExpectPixels(run.picture, rect[0], rect[1], kIconMap, icon.name);
    }
}

}  // namespace
}  // namespace korvane::scenario
