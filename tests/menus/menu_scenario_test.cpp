// Menus through korvane-desktop: the MENUTEST fixture and the demo
// application, driven by real clicks (`menu`, `click`, `mouse`) and keys,
// judged by the window titles the programs set and by the state dump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenario_harness.h"

namespace korvane::scenario {
namespace {

using nlohmann::json;

// The system commands are this base plus an offset: maximise is 0xF000 + 0x30, which the fixture
// shows in its title as "Sys F030".
constexpr int kSystemMenuCommandBase = 0xF000;

// Runs MENUTEST, then `lines`, then dumps the state.
json RunFixture(const std::string& lines, RunResult* result = nullptr) {
    // A new Scenario per call, so no menu or title state carries over between runs. `lines` must
    // end in a newline, or its last command would run together with the dump command.
    Scenario scenario;
    RunResult run = scenario.Run("start menutest\n" + lines + "dump after.json\n");
    EXPECT_EQ(run.exitStatus, 0) << lines << run.errors;
    if (result != nullptr) *result = run;
    return scenario.ReadJson("after.json");
}

// Finds the menu windows by their class, "#32768", in the dump's front-to-back order, so a nested
// pop-up comes before the one it was opened from. The pointers lead into `dump`, which must
// outlive them; do not pass a temporary.
std::vector<const json*> OpenPopups(const json& dump) {
    std::vector<const json*> popups;
    for (const json& window : dump["windows"])
        if (window["class"] == "#32768") popups.push_back(&window);
    return popups;
}

// Texts keep their ampersands and tabs, and a separator gives an empty string.
std::vector<std::string> Texts(const json& items) {
    std::vector<std::string> texts;
    for (const json& item : items) texts.push_back(item["text"]);
    return texts;
}

// Matches the text exactly, ampersand included, and returns the first hit or null. The pointer
// leads into `items`, and nested pop-ups are not searched.
const json* Item(const json& items, const std::string& text) {
    for (const json& item : items)
        if (item["text"] == text) return &item;
    return nullptr;
}

// Turns a left, top, right, bottom rectangle into the "x y" form the script commands take: {50,
// 70, 151, 88} gives "100 79", halves rounded down.
std::string Centre(const json& rect) {
    return std::to_string((rect[0].get<int>() + rect[2].get<int>()) / 2) + " " +
           std::to_string((rect[1].get<int>() + rect[3].get<int>()) / 2);
}

struct Case {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique within its instantiation.
    std::string name;
    std::string lines;
    std::string title;  // the fixture's title afterwards; empty: its window is gone
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class MenuCommandTest : public ::testing::TestWithParam<Case> {};

// One check for commands chosen and for menus cancelled: the title tells which command arrived, if
// any, and in either case no pop-up may stay open and no window may still hold the mouse capture.
TEST_P(MenuCommandTest, DeliversTheChosenCommandAndClosesTheMenus) {
    const Case& c = GetParam();
    const json dump = RunFixture(c.lines);
    if (c.title.empty()) {
        EXPECT_EQ(FindWindow(dump, "Menu Test"), nullptr);
    } else {
        EXPECT_NE(FindWindow(dump, c.title), nullptr) << dump["windows"].dump();
    }
    EXPECT_TRUE(OpenPopups(dump).empty());
    EXPECT_EQ(dump["capture"], 0);
}

// The second case shows that titles and items are matched without regard to case, ampersands or
// trailing dots. In the cancelling cases the title stays "Menu Test" because no command was
// delivered; in the last one the second click falls on the title whose pop-up is open.
INSTANTIATE_TEST_SUITE_P(
    Mouse, MenuCommandTest,
    ::testing::Values(Case{"bar_and_popup", "menu \"Menu Test\" \"File\" \"Open...\"\n", "Chose 101"},
                      Case{"second_title", "menu \"menu test\" \"&HELP\" \"about\"\n", "Chose 201"},
                      Case{"nested_popup", "menu \"Menu Test\" \"File\" \"Options\" \"Mode\" \"Slow\"\n", "Chose 122"},
                      Case{"exit_closes", "menu \"Menu Test\" \"File\" \"Exit\"\n", ""},
                      Case{"click_elsewhere_cancels", "menu \"Menu Test\" \"File\"\nclick 500 400\n", "Menu Test"},
                      Case{"title_again_cancels", "menu \"Menu Test\" \"File\"\nmenu \"Menu Test\" \"File\"\n",
                           "Menu Test"}),
    [](const auto& info) { return info.param.name; });

// DOWN on the bar opens a pop-up with its first item selected, so one UP from Open wraps to Exit.
// In arrows_into_nested, RETURN opens File on Open, DOWN goes to Options, RIGHT opens it on
// Replace, DOWN goes to Mode, RIGHT opens that, DOWN reaches Slow and RETURN chooses 122. One
// ESCAPE closes the pop-up and a second leaves the bar, hence the pairs.
INSTANTIATE_TEST_SUITE_P(
    Keyboard, MenuCommandTest,
    ::testing::Values(Case{"alt_down_enter", "key MENU\nkey DOWN\nkey RETURN\n", "Chose 101"},
                      Case{"f10_right_down_enter", "key F10\nkey RIGHT\nkey DOWN\nkey RETURN\n", "Chose 201"},
                      Case{"alt_mnemonics", "key MENU down\nkey F\nkey MENU up\nkey P\nkey M\nkey S\n", "Chose 122"},
                      Case{"arrows_into_nested", "key MENU\nkey RETURN\nkey DOWN\nkey RIGHT\nkey DOWN\nkey RIGHT\nkey DOWN\nkey RETURN\n",
                           "Chose 122"},
                      Case{"up_wraps_to_exit", "key MENU\nkey DOWN\nkey UP\nkey RETURN\n", ""},
                      Case{"greyed_is_not_chosen", "key MENU down\nkey H\nkey MENU up\nkey G\nkey ESCAPE\nkey ESCAPE\n",
                           "Menu Test"},
                      Case{"escape_twice_closes", "key MENU down\nkey H\nkey MENU up\nkey ESCAPE\nkey ESCAPE\n",
                           "Menu Test"},
                      Case{"alt_again_closes", "key MENU\nkey DOWN\nkey MENU\n", "Menu Test"}),
    [](const auto& info) { return info.param.name; });

// Titles show the system command in hexadecimal: F030 maximise, F020 minimise, F010 move. In the
// last case LEFT goes from File to the system menu, the first DOWN opens it on Restore and the
// second moves on to Move. An empty title means the window was closed.
INSTANTIATE_TEST_SUITE_P(
    SystemMenu, MenuCommandTest,
    ::testing::Values(Case{"alt_space_maximize", "key MENU down\nkey SPACE\nkey MENU up\nkey X\n", "Sys F030"},
                      Case{"alt_space_close", "key MENU down\nkey SPACE\nkey MENU up\nkey C\n", ""},
                      Case{"alt_f4", "key MENU down\nkey F4\nkey MENU up\n", ""},
                      Case{"box_double_click", "dblclick 53 53\n", ""},
                      Case{"box_click_then_minimize", "click 53 53\nkey N\n", "Sys F020"},
                      Case{"left_from_bar_reaches_it", "key MENU\nkey LEFT\nkey DOWN\nkey DOWN\nkey RETURN\nkey RETURN\n",
                           "Sys F010"}),
    [](const auto& info) { return info.param.name; });

// Ends the script with File still open, so the same pop-up can be compared in two places: as a
// window of its own and as a listing under the bar.
TEST(MenuDump, TheBarAndTheOpenPopupAgreeWithTheScreen) {
    const json dump = RunFixture("menu \"Menu Test\" \"File\"\n");
    const json* window = FindWindow(dump, "Menu Test");
    ASSERT_NE(window, nullptr);
    const json& bar = (*window)["menu"];
    EXPECT_EQ(Texts(bar), (std::vector<std::string>{"&File", "&Help"}));
    const json& client = (*window)["client"];
    // The bar lies between the caption and the client area, items left to right.
    for (const json& item : bar) {
        // Bar titles open pop-ups and carry no command id, hence -1.
        EXPECT_EQ(item["id"], -1);
        // The bar is 18 pixels high with a one-pixel line below: for a client area starting at
        // 100, items run from 81 to 99.
        EXPECT_EQ(item["rect"][1].get<int>(), client[1].get<int>() - 19);
        EXPECT_EQ(item["rect"][3].get<int>(), client[1].get<int>() - 1);
    }
    EXPECT_EQ(bar[0]["rect"][0], client[0]);
    EXPECT_EQ(bar[1]["rect"][0], bar[0]["rect"][2]);

    const auto popups = OpenPopups(dump);
    // An ASSERT, because popups[0] would be out of range if none were open.
    ASSERT_EQ(popups.size(), 1u);
    const json& popup = *popups[0];
    EXPECT_TRUE(popup["topmost"].get<bool>());
    EXPECT_EQ(dump["windows"][0]["class"], "#32768");
    // The pop-up hangs from its title: its left edge is the title's left edge and its top is the
    // title's bottom.
    EXPECT_EQ(popup["rect"][0], bar[0]["rect"][0]);
    EXPECT_EQ(popup["rect"][1], bar[0]["rect"][3]);
    // The window's own listing of the open pop-up is the pop-up window's.
    EXPECT_EQ(bar[0]["items"], popup["menu"]);
    EXPECT_EQ(Texts(popup["menu"]), (std::vector<std::string>{"&Open...", "O&ptions", "", "E&xit"}));
    // Holds where the next item must begin. It starts at the top of the client area and takes each
    // item's bottom, so a gap or overlap fails at once; after the last item it must equal the
    // client area's bottom.
    int top = popup["client"][1];
    for (const json& item : popup["menu"]) {
        EXPECT_EQ(item["rect"][0], popup["client"][0]);
        EXPECT_EQ(item["rect"][2], popup["client"][2]);
        EXPECT_EQ(item["rect"][1].get<int>(), top);
        top = item["rect"][3];
    }
    EXPECT_EQ(top, popup["client"][3].get<int>());
    // A closed pop-up's items are listed without a place on the screen.
    EXPECT_EQ(bar[1]["items"][0]["rect"], json::array({0, 0, 0, 0}));
    // Only the place on the screen is missing; the id is listed whether the pop-up is open or not.
    EXPECT_EQ(bar[1]["items"][0]["id"], 201);
}

// Choosing Replace toggles its check mark: after one choice it is checked, after two it is clear.
// The title reads "Chose 110" both times, so only the dumped item tells them apart.
TEST(MenuDump, CheckMarksFollowCheckMenuItem) {
    const std::string choose = "menu \"Menu Test\" \"File\" \"Options\" \"Replace\"\n";
    // Stops at a pop-up instead of a command, which leaves File and Options open for the dump.
    const std::string look = "menu \"Chose 110\" \"File\" \"Options\"\n";
    for (int times = 1; times <= 2; ++times) {
        std::string lines;
        // The first choice finds the window as "Menu Test"; from then on its title is "Chose 110",
        // so a repeat has to use that name.
        for (int i = 0; i < times; ++i) lines += i == 0 ? choose : "menu \"Chose 110\" \"File\" \"Options\" \"Replace\"\n";
        const json dump = RunFixture(lines + look);
        const json* window = FindWindow(dump, "Chose 110");
        ASSERT_NE(window, nullptr);
        const json* options = Item((*window)["menu"][0]["items"], "O&ptions");
        ASSERT_NE(options, nullptr);
        const json* replace = Item((*options)["items"], "&Replace");
        ASSERT_NE(replace, nullptr);
        EXPECT_EQ((*replace)["checked"].get<bool>(), times == 1) << "after choosing Replace " << times << " times";
        EXPECT_EQ((*replace)["id"], 110);
        // The nested pop-up is open and lists the same item.
        ASSERT_EQ(OpenPopups(dump).size(), 2u);
        // Index 0 is the nested pop-up, being in front, and Replace is its first item.
        EXPECT_EQ((*OpenPopups(dump)[0])["menu"][0], *replace);
    }
}

// Needs two runs: the first opens File only to learn where Options lies, the second repeats the
// opening on a new desktop and moves the mouse there. This relies on the fixture appearing at the
// same place in both. No button is pressed over the item, so the move alone must open the nested
// pop-up.
TEST(MenuMouse, HoveringOverAPopupItemOpensItsPopup) {
    Scenario first;
    ASSERT_EQ(first.Run("start menutest\nmenu \"Menu Test\" \"File\"\ndump open.json\n").exitStatus, 0);
    const json open = first.ReadJson("open.json");
    const json* options = Item((*FindWindow(open, "Menu Test"))["menu"][0]["items"], "O&ptions");
    ASSERT_NE(options, nullptr);
    const json dump = RunFixture("menu \"Menu Test\" \"File\"\nmouse move " + Centre((*options)["rect"]) + "\n");
    const auto popups = OpenPopups(dump);
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(Texts((*popups[0])["menu"]), (std::vector<std::string>{"&Replace", "&Mode"}));
    // The nested pop-up opens right of the one it belongs to, by the item.
    EXPECT_EQ((*popups[0])["rect"][0], (*popups[1])["rect"][2]);
    // One pixel above the item: if Options starts at 100, the nested pop-up's window starts at 99.
    EXPECT_EQ((*popups[0])["rect"][1].get<int>(), (*options)["rect"][1].get<int>() - 1);
}

TEST(SystemMenu, OffersTheItemsGreyedByTheWindowState) {
    struct StateCase {
        // Pasted directly after the window's size in the script, so a non-empty value needs its
        // leading space; empty means normal size.
        std::string placement;
        // Restore, Move, Size, Minimize, Maximize, separator, Close, separator, Switch To
        std::vector<bool> greyed;
    };
    const std::vector<StateCase> table = {
        {"", {true, false, false, false, false, false, false, false, false}},
        {" maximized", {false, true, true, false, true, false, false, false, false}},
        {" minimized", {false, false, true, true, false, false, false, false, false}},
    };
    // A new desktop for each state, so that exactly one window and one pop-up are in play.
    for (const StateCase& c : table) {
        Scenario scenario;
        // Activation comes first, so that Alt+Space goes to Alpha. The menu is left open for the
        // dump.
        RunResult run = scenario.Run("app \"Alpha\" 40 40 300 200" + c.placement +
                                     "\ndo \"Alpha\" activate\nkey MENU down\nkey SPACE\nkey MENU up\ndump after.json\n");
        ASSERT_EQ(run.exitStatus, 0) << run.errors;
        const json dump = scenario.ReadJson("after.json");
        const auto popups = OpenPopups(dump);
        ASSERT_EQ(popups.size(), 1u) << c.placement;
        const json& items = (*popups[0])["menu"];
        EXPECT_EQ(Texts(items), (std::vector<std::string>{"&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "",
                                                          "&Close\tAlt+F4", "", "S&witch To...\tCtrl+Esc"}));
        // Collected whole and compared once, so a failure shows the complete pattern for that
        // placement.
        std::vector<bool> greyed;
        std::vector<int> ids;
        for (const json& item : items) {
            greyed.push_back(item["grayed"]);
            ids.push_back(item["id"]);
        }
        EXPECT_EQ(greyed, c.greyed) << c.placement;
        // The ids are the same in all three states; only the greying changes. Separators have id
        // 0.
        EXPECT_EQ(ids, (std::vector<int>{kSystemMenuCommandBase + 0x120, kSystemMenuCommandBase + 0x10,
                                         kSystemMenuCommandBase, kSystemMenuCommandBase + 0x20,
                                         kSystemMenuCommandBase + 0x30, 0, kSystemMenuCommandBase + 0x60, 0,
                                         kSystemMenuCommandBase + 0x130}));
    }
}

// Checks two separate things after Exit: the window is gone, and the program behind it has stopped
// running.
TEST(DemoApp, ExitFromItsMenuEndsIt) {
    Scenario scenario;
    RunResult run = scenario.Run("app \"Alpha\" 40 40 300 200\ndump before.json\nmenu \"Alpha\" \"App\" \"Exit\"\n"
                                 "dump after.json\n");
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    const json beforeDump = scenario.ReadJson("before.json");
    // Points into `beforeDump`, which is why the dump is kept in a named variable.
    const json* before = FindWindow(beforeDump, "Alpha");
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(Texts((*before)["menu"][0]["items"]), (std::vector<std::string>{"&About...", "&Colour...", "", "E&xit"}));
    // A caption, a sizing frame and a one-line bar above the client area.
    EXPECT_EQ((*before)["client"][1].get<int>(), 40 + 4 + 19 + 19);
    const json after = scenario.ReadJson("after.json");
    EXPECT_EQ(FindWindow(after, "Alpha"), nullptr);
    // A finished task stays in the list with `running` false, so index 0 is still Alpha, the one
    // program this script starts.
    EXPECT_FALSE(after["tasks"][0]["running"].get<bool>());
}

}  // namespace
}  // namespace korvane::scenario
