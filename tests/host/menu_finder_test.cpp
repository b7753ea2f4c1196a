/*
 * Checks how a menu item named in a script is turned into a point to click. The menu bar lookup
 * finds the window by title and then the item in its bar; the pop-up lookup follows the items
 * already opened and falls back on the menus of open pop-up windows. Both return either a point or
 * a sentence saying why no click is possible, and both work only from a JSON dump of the screen.
 */
#include <gtest/gtest.h>

#include "menu_finder.h"

namespace korvane::host {
namespace {

using nlohmann::json;

// Two windows: a pop-up menu in front, then the window whose bar opened it.
const json kDump = json::parse(R"({
  "windows": [
    {"hwnd": 30, "title": "", "class": "#32768", "rect": [10, 40, 110, 100],
     "menu": [{"text": "&Colours...", "id": 201, "rect": [12, 42, 108, 60], "checked": false, "items": []},
              {"text": "E&xit\tAlt+F4", "id": 202, "rect": [12, 60, 108, 78], "checked": false, "items": []}]},
    {"hwnd": 12, "title": "KorVane", "rect": [0, 0, 200, 300],
     "menu": [{"text": "&Options", "id": -1, "rect": [2, 21, 70, 39], "checked": false,
               "items": [{"text": "&Colours...", "id": 201, "rect": [0, 0, 0, 0], "items": []},
                         {"text": "&Layout", "id": -1, "rect": [12, 80, 108, 98],
                          "items": [{"text": "&Tile", "id": 301, "rect": [110, 80, 170, 98], "items": []}]}]},
              {"text": "&Help", "id": -1, "rect": [70, 21, 110, 39], "checked": false, "items": []}]},
    {"hwnd": 14, "title": "Plain", "rect": [0, 0, 50, 50], "menu": []},
    {"hwnd": 15, "title": "Older", "rect": [0, 0, 50, 50]}
  ]
})");

// This is the form in which labels can be compared: spaces at the ends are trimmed, everything
// from the tab on is cut, a single "&" goes and "&&" leaves one. The dots of "Colours..." stay, so
// a script has to write them.
TEST(MenuLabel, DropsMarksAndAcceleratorsAndCase) {
    const std::vector<std::pair<const char*, const char*>> table = {
        {"&Options", "options"}, {"E&xit\tAlt+F4", "exit"}, {"Save && Quit", "save & quit"},
        {"  &Help ", "help"},    {"", ""},                  {"Colours...", "colours..."},
    };
    for (const auto& [text, label] : table) EXPECT_EQ(MenuLabel(text), label) << text;
}

TEST(FindMenuBarItem, SaysWhatIsInTheWay) {
    json dump = kDump;
    // A window in front that reaches over the Help item, but not over Options.
    dump["windows"].insert(dump["windows"].begin(),
                           json{{"hwnd", 40}, {"title", "Cover"}, {"rect", {60, 0, 200, 35}}, {"visible", true}});
    // Added at the back, behind "KorVane", whose rectangle contains the centre of this item (16,
    // 30). The expected answer is still that "Tiny" is an icon, so that state has to be reported
    // ahead of any covering.
    dump["windows"].push_back(json{{"hwnd", 41}, {"title", "Tiny"}, {"iconic", true}, {"rect", {0, 0, 32, 32}},
                                   {"menu", {{{"text", "&File"}, {"rect", {2, 21, 30, 39}}}}}});
    // Placed at 300, 300, clear of the other windows, so that being disabled is the only thing
    // wrong with it.
    dump["windows"].push_back(json{{"hwnd", 42}, {"title", "Busy"}, {"enabled", false}, {"rect", {300, 300, 400, 400}},
                                   {"menu", {{{"text", "&File"}, {"rect", {302, 321, 330, 339}}}}}});
    const std::vector<std::pair<std::vector<std::string>, std::string>> table = {
        {{"KorVane", "Help"}, "the menu bar of \"KorVane\" is covered at \"Help\" by the window \"Cover\""},
        {{"Tiny", "File"}, "the window \"Tiny\" is an icon"},
        {{"Busy", "File"}, "the window \"Busy\" is disabled and takes no clicks"},
        {{"Plain", "File"}, "the window \"Plain\" has no menu bar"},
        {{"KorVane", "Window"}, "no item \"Window\" in the menu bar of \"KorVane\" (it has \"Options\", \"Help\")"},
    };
    for (const auto& [path, message] : table) {
        auto found = FindMenuBarItem(dump, path[0], path[1]);
        ASSERT_TRUE(std::holds_alternative<std::string>(found)) << path[1];
        EXPECT_NE(std::get<std::string>(found).find(message), std::string::npos) << std::get<std::string>(found);
    }
    // Only the click point counts. "Cover" starts at x 60 and overlaps the right end of "Options",
    // which reaches to 70, but the centre is at x 36. For "Help" the centre is (90, 30), which
    // lies under it.
    EXPECT_TRUE(std::holds_alternative<ScreenPoint>(FindMenuBarItem(dump, "KorVane", "Options")));
}

// Window title and item are both matched without regard to case. The centre of [2, 21, 70, 39] is
// (36, 30).
TEST(FindMenuBarItem, GivesTheCentreOfTheItem) {
    auto found = FindMenuBarItem(kDump, "korvane", "OPTIONS");
    // The streamed message is evaluated only when the assertion fails; on success, reading the
    // string from a result that holds a point would throw.
    ASSERT_TRUE(std::holds_alternative<ScreenPoint>(found)) << std::get<std::string>(found);
    EXPECT_EQ(std::get<ScreenPoint>(found), (ScreenPoint{36, 30}));
}

// "Older" has no "menu" entry at all, which means that the dump cannot tell, while the empty list
// of "Plain" means that there is no bar. The two must give different messages.
TEST(FindMenuBarItem, ExplainsEachFailure) {
    const std::vector<std::tuple<const char*, const char*, const char*>> table = {
        {"Nobody", "Options", "no window titled \"Nobody\""},
        {"Older", "File", "menus are not available"},
        {"Plain", "File", "has no menu bar"},
        {"KorVane", "File", "no item \"File\" in the menu bar of \"KorVane\" (it has \"Options\", \"Help\")"},
    };
    for (const auto& [title, item, expected] : table) {
        auto found = FindMenuBarItem(kDump, title, item);
        ASSERT_TRUE(std::holds_alternative<std::string>(found)) << title << " " << item;
        EXPECT_NE(std::get<std::string>(found).find(expected), std::string::npos) << std::get<std::string>(found);
    }
}

TEST(FindPopupItem, PrefersTheOpenedPathThenAnyOpenMenu) {
    // "Layout" is on the screen under the opened "Options" item.
    auto layout = FindPopupItem(kDump, "KorVane", {"Options"}, "layout");
    ASSERT_TRUE(std::holds_alternative<ScreenPoint>(layout));
    EXPECT_EQ(std::get<ScreenPoint>(layout), (ScreenPoint{60, 89}));
    // The nested item reports no rectangle, so the pop-up window's menu gives it.
    auto colours = FindPopupItem(kDump, "KorVane", {"Options"}, "Colours...");
    ASSERT_TRUE(std::holds_alternative<ScreenPoint>(colours));
    EXPECT_EQ(std::get<ScreenPoint>(colours), (ScreenPoint{60, 51}));
    // The path may go several levels deep: "Tile" is looked up among the items of "Layout", itself
    // under "Options".
    auto tile = FindPopupItem(kDump, "KorVane", {"Options", "Layout"}, "Tile");
    ASSERT_TRUE(std::holds_alternative<ScreenPoint>(tile));
    EXPECT_EQ(std::get<ScreenPoint>(tile), (ScreenPoint{140, 89}));
    // The labels offered in the message come from the opened path, "Colours..." and "Layout", and
    // not from the pop-up window, which would have listed "Exit".
    auto missing = FindPopupItem(kDump, "KorVane", {"Options"}, "Paste");
    ASSERT_TRUE(std::holds_alternative<std::string>(missing));
    EXPECT_NE(std::get<std::string>(missing).find("no open menu shows an item \"Paste\" after \"Options\" "
                                                  "(that pop-up has \"Colours...\", \"Layout\")"),
              std::string::npos)
        << std::get<std::string>(missing);
}

// A greyed item chooses nothing when clicked, and the pointer cannot reach
// what lies off the screen; only the part on the screen is clicked.
TEST(MenuItems, GreyedOnesAndOnesOffTheScreenAreRefused) {
    // "Edit" has no items of its own, so "Cut" and "Undo" can only be found through the pop-up
    // window in front. The bar items carry no "grayed" entry, and "Edit" is still expected to be
    // clickable.
    const json dump = json::parse(R"({
      "screen": {"width": 640, "height": 480},
      "windows": [
        {"hwnd": 31, "title": "", "class": "#32768", "rect": [-40, 40, 60, 100],
         "menu": [{"text": "&Undo", "id": 1, "rect": [-38, 42, 58, 60], "grayed": true, "items": []},
                  {"text": "&Cut", "id": 2, "rect": [-38, 60, 58, 78], "grayed": false, "items": []}]},
        {"hwnd": 12, "title": "Edge", "rect": [-300, 0, 20, 200],
         "menu": [{"text": "&File", "id": -1, "rect": [-296, 21, -250, 39], "items": []},
                  {"text": "&Edit", "id": -1, "rect": [-20, 21, 16, 39], "items": []}]}
      ]
    })");
    // The pairs hold the actual and the expected result, and comparing variants checks the kind of
    // result as well as its value, here with the full message. "Edit" spans x -20 to 16, so 0 to
    // 16 remains and the centre is 8; "Cut" keeps 0 to 58, giving 29. "Undo" has as much room on
    // the screen as "Cut" and is refused only for being grey.
    const std::vector<std::tuple<std::variant<ScreenPoint, std::string>, std::variant<ScreenPoint, std::string>>>
        table = {
            {FindMenuBarItem(dump, "Edge", "Edit"), ScreenPoint{8, 30}},
            {FindMenuBarItem(dump, "Edge", "File"), std::string("the menu item \"File\" lies off the screen")},
            {FindPopupItem(dump, "Edge", {"Edit"}, "Cut"), ScreenPoint{29, 69}},
            {FindPopupItem(dump, "Edge", {"Edit"}, "Undo"),
             std::string("the menu item \"Undo\" is greyed and cannot be chosen")},
        };
    for (std::size_t row = 0; row < table.size(); ++row)
        EXPECT_EQ(std::get<0>(table[row]), std::get<1>(table[row])) << "row " << row;
}

}  // namespace
}  // namespace korvane::host
