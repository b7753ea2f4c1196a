// Switching between programs as a person does it: Alt+Tab with the switch
// box, Alt+Esc, and the Task List from Ctrl+Esc, the system menu and a
// double click on the desktop, judged by dumps and screenshots.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "screen_picture.h"
#include "scenario_harness.h"

namespace korvane::scenario {
namespace {

using nlohmann::json;

// Front to back: Clock (active), Accounts, the icon of Mail, Notes.
const std::string kFourWindows =
    "app \"Notes\" 16 16 260 180\n"
    "app \"Mail\" 100 250 250 170 minimized\n"
    "app \"Accounts\" 200 100 280 200\n"
    "app \"Clock\" 300 50 200 150\n";

json DumpAfter(const std::string& script) {
    Scenario scenario;
    RunResult result = scenario.Run(script + "dump state.json\n");
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    return scenario.Exists("state.json") ? scenario.ReadJson("state.json") : json::object();
}

std::string Screenshot(const std::string& script) {
    Scenario scenario;
    RunResult result = scenario.Run(script + "screenshot screen.png\n");
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    std::ifstream file(scenario.Folder() / "screen.png", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The titles of the visible top-level windows, front to back.
std::vector<std::string> Stacking(const json& dump) {
    std::vector<std::string> titles;
    if (!dump.contains("windows")) return titles;
    for (const json& window : dump.at("windows"))
        if (window.at("visible").get<bool>()) titles.push_back(window.at("title").get<std::string>());
    return titles;
}

const json* WindowWithHandle(const json& dump, int handle) {
    if (!dump.contains("windows")) return nullptr;
    for (const json& window : dump.at("windows"))
        if (window.at("hwnd").get<int>() == handle) return &window;
    return nullptr;
}

std::string ActiveTitle(const json& dump) {
    const json* active = dump.contains("active") ? WindowWithHandle(dump, dump.at("active").get<int>()) : nullptr;
    return active != nullptr ? active->at("title").get<std::string>() : "";
}

const json* WindowOfClass(const json& dump, const std::string& className) {
    if (!dump.contains("windows")) return nullptr;
    for (const json& window : dump.at("windows"))
        if (window.at("class") == className) return &window;
    return nullptr;
}

// ---- Alt+Tab ----------------------------------------------------------------

struct AltTabCase {
    const char* keys;        // what is pressed while Alt is held
    const char* shown;       // the title in the switch box before Alt is released
    const char* activated;   // the active window afterwards
    std::vector<std::string> stacking;
};

TEST(AltTab, TheBoxShowsTheWindowToComeAndReleasingAltSwitchesToIt) {
    const std::vector<AltTabCase> table = {
        {"key TAB\n", "Accounts", "Accounts", {"Accounts", "Clock", "Mail", "Notes"}},
        // The icon opens where it stood before it was minimised.
        {"key TAB\nkey TAB\n", "Mail", "Mail", {"Mail", "Clock", "Accounts", "Notes"}},
        {"key TAB\nkey TAB\nkey TAB\n", "Notes", "Notes", {"Notes", "Clock", "Accounts", "Mail"}},
        // Round to the active window again: nothing changes.
        {"key TAB\nkey TAB\nkey TAB\nkey TAB\n", "Clock", "Clock", {"Clock", "Accounts", "Mail", "Notes"}},
        {"key SHIFT down\nkey TAB\nkey SHIFT up\n", "Notes", "Notes", {"Notes", "Clock", "Accounts", "Mail"}},
        // Escape gives up while Alt is still held.
        {"key TAB\nkey TAB\nkey ESCAPE\n", "Mail", "Clock", {"Clock", "Accounts", "Mail", "Notes"}},
    };
    for (const AltTabCase& c : table) {
        SCOPED_TRACE(c.keys);
        const std::string held = kFourWindows + "key MENU down\n" + c.keys;
        const std::string pressed = c.keys;
        // The dump of the held state is taken before the last key when that
        // key is Escape, which ends the loop.
        const bool givesUp = pressed.find("ESCAPE") != std::string::npos;
        const json during = DumpAfter(givesUp ? held.substr(0, held.rfind("key ESCAPE")) : held);
        const json* box = WindowOfClass(during, "#32771");
        ASSERT_NE(box, nullptr) << during.dump(1);
        EXPECT_EQ(box->at("title"), c.shown);
        EXPECT_EQ(Rect(*box), (std::vector<int>{120, 216, 520, 264})) << "in the middle of the screen";
        EXPECT_EQ(during.at("windows")[0].at("class"), "#32771") << "in front of every window";
        EXPECT_EQ(ActiveTitle(during), "Clock") << "nothing is activated while Alt is held";

        const json after = DumpAfter(held + "key MENU up\n");
        EXPECT_EQ(WindowOfClass(after, "#32771"), nullptr);
        EXPECT_EQ(ActiveTitle(after), c.activated);
        EXPECT_EQ(Stacking(after), c.stacking);
        EXPECT_EQ(after.at("capture"), 0);
        EXPECT_NE(after.at("focus"), 0) << "the keyboard goes to the window switched to";
        const json* mail = FindWindow(after, "Mail");
        ASSERT_NE(mail, nullptr);
        EXPECT_EQ(mail->at("iconic").get<bool>(), c.activated != std::string("Mail"));
    }
}

TEST(AltTab, TheBoxShowsTheIconAndTitleAndLeavesNoTraceWhenItGoes) {
    Scenario scenario;
    RunResult result = scenario.Run(kFourWindows + "key MENU down\nkey TAB\nscreenshot held.png\n");
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    const ScreenPicture picture(scenario.Folder() / "held.png");
    // The box (120, 216)-(520, 264): a black line outside and inside a white
    // one, the button face within, the class icon at the left and the title
    // in the button text colour.
    EXPECT_EQ(picture.At(120, 240), 0x000000u);
    EXPECT_EQ(picture.At(121, 240), 0xFFFFFFu);
    EXPECT_EQ(picture.At(126, 240), 0xC0C0C0u);
    int titlePixels = 0, iconPixels = 0;
    for (int y = 220; y < 260; ++y) {
        for (int x = 130; x < 170; ++x) iconPixels += picture.At(x, y) != 0xC0C0C0u;
        for (int x = 180; x < 300; ++x) titlePixels += picture.At(x, y) == 0x000000u;
    }
    EXPECT_GT(iconPixels, 100) << "the class icon";
    EXPECT_GT(titlePixels, 50) << "the title \"Accounts\"";
    // Once Alt is released the screen is what activating the window by its
    // program gives: what the box covered is painted again.
    const std::string switched = Screenshot(kFourWindows + "key MENU down\nkey TAB\nkey MENU up\n");
    ASSERT_FALSE(switched.empty());
    EXPECT_TRUE(switched == Screenshot(kFourWindows + "do \"Accounts\" activate\n"));
}

// A program with a modal dialog open comes forward with its dialog, which
// takes the activation in place of the disabled window.
TEST(AltTab, SwitchingToAProgramWithADialogActivatesTheDialog) {
    const std::string dialog =
        "app \"Notes\" 16 16 260 180\napp \"Clock\" 300 50 200 150\nmenu \"Notes\" \"App\" \"About...\"\n";
    const json away = DumpAfter(dialog + "key ALT+TAB\n");
    EXPECT_EQ(ActiveTitle(away), "Clock");
    const json back = DumpAfter(dialog + "key ALT+TAB\nkey ALT+TAB\n");
    EXPECT_EQ(ActiveTitle(back), "About DEMOAPP");
    EXPECT_EQ(Stacking(back), (std::vector<std::string>{"About DEMOAPP", "Notes", "Clock"}));
}

// ---- Alt+Esc ----------------------------------------------------------------

TEST(AltEsc, SendsTheActiveWindowToTheBottomAndActivatesTheNextWithoutOpeningIcons) {
    struct AltEscCase {
        const char* keys;
        const char* activated;
        std::vector<std::string> stacking;
        bool mailIsIcon;
    };
    const std::vector<AltEscCase> table = {
        {"key ALT+ESC\n", "Accounts", {"Accounts", "Mail", "Notes", "Clock"}, true},
        {"key ALT+ESC\nkey ALT+ESC\n", "Mail", {"Mail", "Notes", "Clock", "Accounts"}, true},
        {"key ALT+ESC\nkey ALT+ESC\nkey ALT+ESC\n", "Notes", {"Notes", "Clock", "Accounts", "Mail"}, true},
        // Shift goes the other way: the window at the bottom comes up.
        {"key SHIFT+ALT+ESC\n", "Notes", {"Notes", "Clock", "Accounts", "Mail"}, true},
    };
    for (const AltEscCase& c : table) {
        SCOPED_TRACE(c.keys);
        const json after = DumpAfter(kFourWindows + c.keys);
        EXPECT_EQ(ActiveTitle(after), c.activated);
        EXPECT_EQ(Stacking(after), c.stacking);
        const json* mail = FindWindow(after, "Mail");
        ASSERT_NE(mail, nullptr);
        EXPECT_EQ(mail->at("iconic").get<bool>(), c.mailIsIcon);
        // An active icon holds no focus: the keys go to it as system keys.
        if (c.activated == std::string("Mail")) EXPECT_EQ(after.at("focus"), 0);
    }
}

// ---- The Task List ----------------------------------------------------------

const json* TaskList(const json& dump) {
    const json* list = FindWindow(dump, "Task List");
    return list != nullptr && list->at("class") == "#32770" ? list : nullptr;
}

const json* ChildOfClass(const json& window, const std::string& className) {
    for (const json& child : window.at("children"))
        if (child.at("class") == className) return &child;
    return nullptr;
}

TEST(TaskList, CtrlEscOpensItActiveWithTheWindowsFrontToBack) {
    const json open = DumpAfter(kFourWindows + "key CTRL+ESC\n");
    const json* list = TaskList(open);
    ASSERT_NE(list, nullptr) << open.dump(1);
    EXPECT_EQ(open.at("windows")[0].at("title"), "Task List");
    EXPECT_EQ(ActiveTitle(open), "Task List");
    const json* entries = ChildOfClass(*list, "ListBox");
    ASSERT_NE(entries, nullptr);
    EXPECT_EQ(entries->at("list").at("items"), (json{"Clock", "Accounts", "Mail", "Notes"}));
    EXPECT_EQ(entries->at("list").at("selected"), 0);
    EXPECT_EQ(open.at("focus"), entries->at("hwnd")) << "the arrow keys move through the list";
    std::vector<std::string> buttons;
    for (const json& child : list->at("children"))
        if (child.at("class") == "button") buttons.push_back(child.at("title"));
    EXPECT_EQ(buttons, (std::vector<std::string>{"&Switch To", "&End Task", "Cancel", "&Cascade", "&Tile",
                                                 "&Arrange Icons"}));
    // Centred on the screen.
    const std::vector<int> rect = Rect(*list);
    EXPECT_EQ(rect[0], (640 - (rect[2] - rect[0])) / 2);
    EXPECT_EQ(rect[1], (480 - (rect[3] - rect[1])) / 2);
}

TEST(TaskList, ItsButtonsSwitchEndOrGiveUp) {
    struct ButtonCase {
        const char* actions;
        const char* activated;
        std::vector<std::string> stacking;
    };
    const std::vector<ButtonCase> table = {
        {"key DOWN\nkey DOWN\nclick \"&Switch To\"\n", "Mail", {"Mail", "Clock", "Accounts", "Notes"}},
        {"key DOWN\nkey RETURN\n", "Accounts", {"Accounts", "Clock", "Mail", "Notes"}},
        // A double click on an entry switches to it; Notes is the fourth entry.
        {"dblclick 200 214\n", "Notes", {"Notes", "Clock", "Accounts", "Mail"}},
        // End Task asks the window to close, as its Close command does.
        {"key DOWN\nclick \"&End Task\"\n", "Clock", {"Clock", "Mail", "Notes"}},
        {"click \"Cancel\"\n", "Clock", {"Clock", "Accounts", "Mail", "Notes"}},
        {"key ESCAPE\n", "Clock", {"Clock", "Accounts", "Mail", "Notes"}},
    };
    for (const ButtonCase& c : table) {
        SCOPED_TRACE(c.actions);
        const json after = DumpAfter(kFourWindows + "key CTRL+ESC\n" + c.actions);
        EXPECT_EQ(TaskList(after), nullptr);
        EXPECT_EQ(ActiveTitle(after), c.activated);
        EXPECT_EQ(Stacking(after), c.stacking);
    }
}

TEST(TaskList, EndTaskEndsTheProgramOfTheChosenWindow) {
    const json after = DumpAfter(kFourWindows + "key CTRL+ESC\nkey DOWN\nclick \"&End Task\"\n");
    std::vector<bool> running;
    for (const json& task : after.at("tasks")) running.push_back(task.at("running").get<bool>());
    // The tasks in the order started: Notes, Mail, Accounts, Clock.
    EXPECT_EQ(running, (std::vector<bool>{true, true, false, true}));
}

TEST(TaskList, PutAwayItLeavesTheScreenAsItWas) {
    const std::string before = Screenshot(kFourWindows);
    ASSERT_FALSE(before.empty());
    EXPECT_TRUE(Screenshot(kFourWindows + "key CTRL+ESC\nclick \"Cancel\"\n") == before);
}

// Cascade and Tile place the windows that are not icons over the screen
// above the row of icons; a maximised window is restored first.
TEST(TaskList, CascadeAndTileArrangeTheWindowsOnEachScreen) {
    using Rects = std::map<std::string, std::vector<int>>;
    struct ArrangeCase {
        const char* screen;
        const char* button;
        Rects rects;
    };
    const std::vector<ArrangeCase> table = {
        {"", "&Cascade",
         {{"Notes", {0, 0, 592, 368}}, {"Accounts", {24, 24, 616, 392}}, {"Clock", {48, 48, 640, 416}}}},
        {"", "&Tile",
         {{"Clock", {0, 0, 640, 138}}, {"Accounts", {0, 138, 640, 277}}, {"Notes", {0, 277, 640, 416}}}},
        {"screen 1024 768\n", "&Cascade",
         {{"Notes", {0, 0, 976, 656}}, {"Accounts", {24, 24, 1000, 680}}, {"Clock", {48, 48, 1024, 704}}}},
        {"screen 1024 768\n", "&Tile",
         {{"Clock", {0, 0, 1024, 234}}, {"Accounts", {0, 234, 1024, 469}}, {"Notes", {0, 469, 1024, 704}}}},
    };
    const std::string windows =
        "app \"Notes\" 16 16 260 180\n"
        "app \"Mail\" 100 250 250 170 minimized\n"
        "app \"Accounts\" 200 100 280 200\n"
        "app \"Clock\" 300 50 200 150 maximized\n";
    for (const ArrangeCase& c : table) {
        SCOPED_TRACE(std::string(c.screen) + c.button);
        const json after = DumpAfter(c.screen + windows + "key CTRL+ESC\nclick \"" + c.button + "\"\n");
        EXPECT_EQ(TaskList(after), nullptr);
        for (const auto& [title, rect] : c.rects) {
            const json* window = FindWindow(after, title);
            ASSERT_NE(window, nullptr) << title;
            EXPECT_EQ(Rect(*window), rect) << title;
            EXPECT_FALSE(window->at("zoomed").get<bool>()) << title;
        }
        // The icon stays where it is, the stacking order and the activation as they were.
        EXPECT_TRUE(FindWindow(after, "Mail")->at("iconic").get<bool>());
        EXPECT_EQ(Stacking(after), (std::vector<std::string>{"Clock", "Accounts", "Mail", "Notes"}));
        EXPECT_EQ(ActiveTitle(after), "Clock");
    }
}

TEST(TaskList, ArrangeIconsLinesThemUpAlongTheBottomInTheirOrder) {
    // Mail's icon, dragged up the screen, comes after Fax's, which stays in
    // the bottom row; Fax takes the first place.
    const std::string icons =
        "app \"Notes\" 16 16 260 180\n"
        "app \"Mail\" 100 250 250 170 minimized\n"
        "app \"Fax\" 100 250 250 170 minimized\n"
        "drag 36 440 336 300\n";
    const json moved = DumpAfter(icons);
    EXPECT_EQ(Rect(*FindWindow(moved, "Mail")), (std::vector<int>{320, 284, 352, 316}));
    EXPECT_EQ(Rect(*FindWindow(moved, "Fax")), (std::vector<int>{92, 424, 124, 456}));
    const json after = DumpAfter(icons + "key CTRL+ESC\nclick \"&Arrange Icons\"\n");
    EXPECT_EQ(Rect(*FindWindow(after, "Fax")), (std::vector<int>{20, 424, 52, 456}));
    EXPECT_EQ(Rect(*FindWindow(after, "Mail")), (std::vector<int>{92, 424, 124, 456}));
    EXPECT_TRUE(FindWindow(after, "Mail")->at("iconic").get<bool>());
}

TEST(TaskList, OpensFromTheDesktopAndTheSystemMenu) {
    struct OpenCase {
        const char* how;
        bool opens;
    };
    const std::vector<OpenCase> table = {
        {"dblclick 600 300\n", true},
        // A double click on a window's client area is the window's own.
        {"dblclick 100 120\n", false},
        // Two clicks too far apart in time are not a double click.
        {"click 600 300\nclick 600 300\n", false},
        {"key ALT+SPACE\nkey W\n", true},
        // The system-menu box of Clock, then Switch To..., the menu's last item.
        {"click 310 60\nclick 350 207\n", true},
    };
    for (const OpenCase& c : table) {
        SCOPED_TRACE(c.how);
        const json after = DumpAfter(kFourWindows + c.how);
        EXPECT_EQ(TaskList(after) != nullptr, c.opens);
        if (c.opens) EXPECT_EQ(ActiveTitle(after), "Task List");
    }
}

TEST(TaskList, ClosesWhenAnotherWindowIsActivated) {
    const json after = DumpAfter(kFourWindows + "key CTRL+ESC\nclick 100 60\n");
    EXPECT_EQ(TaskList(after), nullptr);
    EXPECT_EQ(ActiveTitle(after), "Notes");
}

}  // namespace
}  // namespace korvane::scenario
