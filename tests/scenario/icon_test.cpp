// Icons as a person sees them and uses them: the class icon whatever way
// the window was minimised, the title of the active one highlighted; a
// click opens the system menu, a drag moves the icon, a double click opens
// the window.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "scenario_harness.h"
#include "screen_picture.h"

namespace korvane::scenario {
namespace {

std::string Screenshot(const std::string& script) {
    Scenario scenario;
    RunResult result = scenario.Run(script + "screenshot screen.png\n");
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    std::ifstream file(scenario.Folder() / "screen.png", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The system menu closes over the client area just before the window becomes
// an icon; what it left to paint there must not reach the program's painting.
TEST(Icon, EveryWayOfMinimisingDrawsTheSameClassIcon) {
    const std::string opening = "app \"Notes\" 16 16 260 180\n";
    const std::string byBox = Screenshot(opening + "click 236 26\n");
    ASSERT_FALSE(byBox.empty());
    for (const char* minimise : {"key MENU down\nkey SPACE\nkey MENU up\nkey N\n", "click 26 26\nkey N\n",
                                 "do \"Notes\" minimize\n"})
        EXPECT_TRUE(Screenshot(opening + minimise) == byBox) << minimise;
}

// A program that invalidates its icon (here, as it takes a new title) gets
// the class icon drawn again, not a WM_PAINT that would draw over it.
TEST(Icon, AnInvalidatedIconIsDrawnFromItsClass) {
    const std::string titledFirst = Screenshot("app \"Mail\" 16 16 260 180\nclick 236 26\n");
    ASSERT_FALSE(titledFirst.empty());
    EXPECT_TRUE(Screenshot("app \"Notes\" 16 16 260 180\nclick 236 26\ndo \"Notes\" title \"Mail\"\n") == titledFirst);
}

// How many pixels of the band under an icon, where its title is, have the
// active caption's colour.
int HighlightUnder(const ScreenPicture& picture, const nlohmann::json& icon) {
    const std::vector<int> rect = Rect(icon);
    constexpr std::uint32_t kActiveCaption = 0x000080;
    int count = 0;
    for (int y = rect[3]; y < rect[3] + 18; ++y)
        for (int x = rect[0] - 24; x < rect[2] + 24; ++x) count += picture.At(x, y) == kActiveCaption ? 1 : 0;
    return count;
}

// Whatever activates a window, only the active icon's title is highlighted.
TEST(Icon, OnlyTheActiveIconsTitleIsHighlighted) {
    struct Step {
        const char* action;
        const char* highlighted;  // the icon whose title is highlighted, or ""
    };
    const Step steps[] = {
        {"", "Calc"},                       // started last, minimised and active
        {"click 36 440\nkey ESCAPE\n", "Mail"},  // a click on an icon activates it
        {"click 100 100\n", ""},            // a window's activation leaves every icon plain
        {"do \"Calc\" activate\n", "Calc"},
        {"do \"Calc\" restore\n", ""},
        {"do \"Calc\" minimize\n", ""},
        {"do \"Notes\" minimize\n", "Calc"},    // the activation goes on to the next window
    };
    std::string script = "app \"Mail\" 100 250 250 170 minimized\napp \"Notes\" 16 16 260 180\n"
                         "app \"Calc\" 300 16 200 180 minimized\n";
    for (std::size_t i = 0; i < std::size(steps); ++i)
        script += std::string(steps[i].action) + "screenshot s" + std::to_string(i) + ".png\ndump s" + std::to_string(i) + ".json\n";
    Scenario scenario;
    RunResult result = scenario.Run(script);
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const nlohmann::json dump = scenario.ReadJson("s" + std::to_string(i) + ".json");
        const ScreenPicture picture(scenario.Folder() / ("s" + std::to_string(i) + ".png"));
        for (const char* title : {"Mail", "Notes", "Calc"}) {
            const nlohmann::json* window = FindWindow(dump, title);
            ASSERT_NE(window, nullptr) << title;
            if (!window->at("iconic").get<bool>()) continue;
            const bool expected = std::string(steps[i].highlighted) == title;
            EXPECT_EQ(HighlightUnder(picture, *window) > 6, expected)
                << "after step " << i << " (" << steps[i].action << "): " << title;
            if (expected) EXPECT_EQ(dump.at("active"), window->at("hwnd")) << title;
        }
    }
}

// The open pop-up menu in a dump: the one window of the menu class.
const nlohmann::json* OpenPopup(const nlohmann::json& dump) {
    for (const nlohmann::json& window : dump.at("windows"))
        if (window.at("class") == "#32768") return &window;
    return nullptr;
}

struct IconUse {
    const char* action;
    bool menuOpen;
    bool iconic;
    std::vector<int> rect;  // Mail's rectangle after the action
};

// Mail's icon stands at (20, 424); Notes is active before each action.
TEST(Icon, AClickOpensTheSystemMenuADragMovesTheIconADoubleClickOpensTheWindow) {
    const std::vector<IconUse> uses = {
        {"click 36 440\n", true, true, {20, 424, 52, 456}},
        {"drag 36 440 200 300\n", false, true, {184, 284, 216, 316}},
        {"dblclick 36 440\n", false, false, {100, 250, 350, 420}},
        // Escape leaves the icon active, with its menu closed.
        {"click 36 440\nkey ESCAPE\n", false, true, {20, 424, 52, 456}},
        // A second click, a second later, closes the menu again.
        {"click 36 440\nclick 36 440\n", false, true, {20, 424, 52, 456}},
        // Once the menu is open, a double click still opens the window.
        {"click 36 440\nkey ESCAPE\ndblclick 36 440\n", false, false, {100, 250, 350, 420}},
        {"click 36 440\nkey R\n", false, false, {100, 250, 350, 420}},
        {"drag 36 440 200 300\ndblclick 200 300\n", false, false, {100, 250, 350, 420}},
    };
    for (const IconUse& use : uses) {
        SCOPED_TRACE(use.action);
        Scenario scenario;
        RunResult result = scenario.Run(std::string("app \"Mail\" 100 250 250 170 minimized\n"
                                                    "app \"Notes\" 16 16 260 180\n") +
                                        use.action + "dump state.json\n");
        ASSERT_EQ(result.exitStatus, 0) << result.errors;
        nlohmann::json dump = scenario.ReadJson("state.json");
        const nlohmann::json* mail = FindWindow(dump, "Mail");
        ASSERT_NE(mail, nullptr);
        EXPECT_EQ(dump.at("active"), mail->at("hwnd"));
        EXPECT_EQ(mail->at("iconic").get<bool>(), use.iconic);
        EXPECT_EQ(Rect(*mail), use.rect);
        const nlohmann::json* popup = OpenPopup(dump);
        EXPECT_EQ(popup != nullptr, use.menuOpen);
        EXPECT_EQ(dump.at("capture"), use.menuOpen ? mail->at("hwnd") : nlohmann::json(0));
        // An active icon holds no focus; an opened window has it.
        EXPECT_EQ(dump.at("focus"), use.iconic ? nlohmann::json(0) : mail->at("hwnd"));
        if (popup == nullptr) continue;
        // The icon's system menu opens just above the icon.
        EXPECT_EQ(Rect(*popup)[3], use.rect[1]);
        EXPECT_EQ(popup->at("menu").at(0).at("text"), "&Restore");
    }
}

// An icon that a person has moved comes back to that place the next time
// the window is minimised, by its minimise box or by the program, while a
// window whose icon was never moved gets the first free place along the
// bottom again.
TEST(Icon, AMovedIconComesBackWhereItWasPut) {
    Scenario scenario;
    RunResult result = scenario.Run(
        "app \"Mail\" 100 250 250 170 minimized\napp \"Notes\" 16 16 260 180\n"
        "drag 36 440 200 300\ndblclick 200 300\nclick 320 260\ndump box.json\n"
        "dblclick 200 300\ndo \"Mail\" minimize\ndo \"Notes\" minimize\ndump program.json\n");
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    for (const char* file : {"box.json", "program.json"}) {
        SCOPED_TRACE(file);
        const nlohmann::json dump = scenario.ReadJson(file);
        const nlohmann::json* mail = FindWindow(dump, "Mail");
        ASSERT_NE(mail, nullptr);
        EXPECT_TRUE(mail->at("iconic").get<bool>());
        EXPECT_EQ(Rect(*mail), (std::vector<int>{184, 284, 216, 316}));
    }
    const nlohmann::json program = scenario.ReadJson("program.json");
    const nlohmann::json* notes = FindWindow(program, "Notes");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(Rect(*notes), (std::vector<int>{20, 424, 52, 456}));
}

// An icon at the top of the screen has no room above it: its menu opens
// below the icon and its title.
TEST(Icon, TheMenuOfAnIconAtTheTopOpensBelowIt) {
    Scenario scenario;
    RunResult result = scenario.Run(
        "app \"Mail\" 100 250 250 170 minimized\ndrag 36 440 100 20\nclick 100 20\ndump state.json\n");
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    nlohmann::json dump = scenario.ReadJson("state.json");
    const nlohmann::json* mail = FindWindow(dump, "Mail");
    const nlohmann::json* popup = OpenPopup(dump);
    ASSERT_NE(mail, nullptr);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Rect(*mail), (std::vector<int>{84, 4, 116, 36}));
    // The title stands below the icon; the menu below that.
    EXPECT_GT(Rect(*popup)[1], Rect(*mail)[3]);
    EXPECT_LT(Rect(*popup)[1], Rect(*mail)[3] + 30);
}

}  // namespace
}  // namespace korvane::scenario
