/*
 * Checks the step between naming a window and clicking it, on JSON dumps that list windows front
 * to back with their children nested inside. One function turns a shown title into a window
 * handle, one turns a handle into a screen point, and one compares the window aimed at with the
 * window that would receive the click. Failures come back as sentences for the user, so the
 * wording is compared too.
 */
#include <gtest/gtest.h>

#include "click_finder.h"

namespace korvane::host {
namespace {

using nlohmann::json;

// A dialog in front with its button, then a window reaching past the
// screen's left edge, then one wholly beyond its right edge.
const json kDump = json::parse(R"({
  "screen": {"width": 640, "height": 480},
  "windows": [
    {"hwnd": 20, "title": "About", "rect": [100, 100, 300, 200],
     "children": [{"hwnd": 21, "title": "OK", "rect": [180, 160, 220, 180], "children": []}]},
    {"hwnd": 10, "title": "Left", "rect": [-250, 50, 50, 150], "children": []},
    {"hwnd": 11, "title": "Gone", "rect": [700, 50, 1000, 150], "children": []}
  ]
})");

// The rectangle is cut to the screen before its centre is taken: "Left" spans x -250 to 50, of
// which 0 to 50 remains, giving 25 instead of -100. Handle 21 is nested under 20, so the search
// has to go down into children.
TEST(ClickPointOf, IsTheCentreOfThePartOnTheScreen) {
    const std::vector<std::tuple<std::uint16_t, const char*, ScreenPoint>> table = {
        {20, "About", {200, 150}},
        {21, "OK", {200, 170}},
        {10, "Left", {25, 100}},
    };
    for (const auto& [hwnd, title, point] : table) {
        auto place = ClickPointOf(kDump, hwnd, title);
        ASSERT_TRUE(std::holds_alternative<ScreenPoint>(place)) << title;
        EXPECT_EQ(std::get<ScreenPoint>(place), point) << title;
    }
}

// The left edge, 700, is already past the 640-wide screen, so cutting leaves nothing and the
// result holds the message instead of a point.
TEST(ClickPointOf, SaysWhenNoPartIsOnTheScreen) {
    auto place = ClickPointOf(kDump, 11, "Gone");
    ASSERT_TRUE(std::holds_alternative<std::string>(place));
    EXPECT_EQ(std::get<std::string>(place),
              "\"Gone\" lies off the screen (at 700, 50, 1000, 150); no click can reach it");
}

// The relation runs one way. A control may take a click meant for its window, but a window taking
// the click meant for its control (21 aimed at, 20 receiving) counts as blocked. Handle 1 is not
// in the dump, so no title can be given.
TEST(ClickBlocker, NamesTheWindowThatWouldTakeTheClick) {
    const std::vector<std::tuple<std::uint16_t, std::uint16_t, std::optional<std::string>>> table = {
        {20, 20, std::nullopt},  // the window itself
        {20, 21, std::nullopt},  // one of its controls
        {10, 20, "\"Left\" is covered where it would be clicked by the window \"About\""},
        {21, 20, "\"Left\" is covered where it would be clicked by the window \"About\""},
        {10, 1, "\"Left\" is covered where it would be clicked by another window"},
    };
    for (const auto& [target, receiver, message] : table)
        EXPECT_EQ(ClickBlocker(kDump, target, receiver, "Left"), message) << target << " " << receiver;
}

// Titles are read as a person reads them: "&Cascade" is "Cascade", "&&" one "&".
TEST(FindByShownTitle, LeavesOutTheMarksAndPrefersWhatIsInFront) {
    const json dump = json::parse(R"({
      "windows": [
        {"hwnd": 40, "title": "Task List", "visible": true, "children": [
          {"hwnd": 41, "title": "&Cascade", "visible": true, "children": []},
          {"hwnd": 42, "title": "Save && Quit", "visible": true, "children": []},
          {"hwnd": 43, "title": "&Tile", "visible": false, "children": []}]},
        {"hwnd": 50, "title": "&Cascade", "visible": true, "children": []},
        {"hwnd": 51, "title": "&Tile", "visible": true, "children": []}
      ]
    })");
    // Both 41 and 50 show "Cascade", and the child of the front window wins. The hidden 43 is
    // passed over for 51. Case matters, and the text sought is not unescaped, so "Save && Quit"
    // finds nothing and yields 0.
    const std::vector<std::pair<const char*, std::uint16_t>> table = {
        {"Cascade", 41}, {"Save & Quit", 42}, {"Tile", 51}, {"Task List", 40}, {"cascade", 0}, {"Save && Quit", 0},
    };
    for (const auto& [text, hwnd] : table) EXPECT_EQ(FindByShownTitle(dump, text), hwnd) << text;
}

}  // namespace
}  // namespace korvane::host
