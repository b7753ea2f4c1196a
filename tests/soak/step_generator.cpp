/*
 * Turns the current state dump into one line of random script. Next reads the screen's size, rolls
 * for a kind of action and hands over to a helper, which picks a window, a point or a key with
 * further draws. Helpers that find nothing to act on fall back to a simpler action, so a line
 * always comes back. The screen's size is shared through width_ and height_, which Next must set
 * before any helper picks a point.
 */
#include "step_generator.h"

#include <algorithm>
#include <array>

namespace korvane::soak {

using nlohmann::json;

namespace {

// Quotes inside the text are doubled: say "hi" becomes "say ""hi""".
std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::vector<int> RectOf(const json& window) { return window["rect"].get<std::vector<int>>(); }

// Lists each window before its children, at every depth. The pointers are good only while the dump
// lives.
void CollectWindows(const json& list, std::vector<const json*>& into) {
    for (const json& window : list) {
        into.push_back(&window);
        CollectWindows(window["children"], into);
    }
}

// Windows of the demo application: the ones `do` can act on.
bool IsDemoWindow(const json& dump, const json& window) {
    for (const json& task : dump["tasks"]) {
        if (task["id"] == window["task"]) return task["module"] == "DEMOAPP";
    }
    return false;
}

}  // namespace

// KORVANE starts last, so its first census finds the other windows in place. Mail begins partly
// left of the screen and Phone Book minimised, which tests negative coordinates and the census's
// leaving out of minimised windows from the outset.
std::vector<std::string> StepGenerator::SessionStart() {
    return {
        "app \"Notes\" 16 16 260 180",
        "app \"Accounts\" 300 48 280 200",
        "app \"Drawing\" 500 290 260 230",
        "app \"Mail\" -110 210 250 170",
        "app \"Phone Book\" 200 150 220 150 minimized",
        "start korvane",
    };
}

// Child windows are drawn from as well, so a window with many children is hit more often, through
// them.
const json* StepGenerator::AnyWindow(const json& dump) {
    std::vector<const json*> windows;
    CollectWindows(dump["windows"], windows);
    if (windows.empty()) return nullptr;
    return windows[static_cast<std::size_t>(Between(0, static_cast<int>(windows.size()) - 1))];
}

// Considers top-level windows only, unlike AnyWindow.
const json* StepGenerator::AnyDemoWindow(const json& dump) {
    std::vector<const json*> windows;
    for (const json& window : dump["windows"]) {
        if (IsDemoWindow(dump, window)) windows.push_back(&window);
    }
    if (windows.empty()) return nullptr;
    return windows[static_cast<std::size_t>(Between(0, static_cast<int>(windows.size()) - 1))];
}

// A point of the rectangle's part on the screen, where the mouse can go; a
// point anywhere on the screen when none of it is.
std::string StepGenerator::PointIn(const std::vector<int>& rect) {
    // On a 640 by 480 screen, (-110, 210, 140, 380) is cut to x from 0 to 139 and y from 210 to
    // 379, as the right and bottom edges lie outside the rectangle.
    const int left = std::max(rect[0], 0), top = std::max(rect[1], 0);
    const int right = std::min(rect[2], width_), bottom = std::min(rect[3], height_);
    if (left >= right || top >= bottom) {
        return std::to_string(Between(0, width_ - 1)) + " " + std::to_string(Between(0, height_ - 1));
    }
    return std::to_string(Between(left, right - 1)) + " " + std::to_string(Between(top, bottom - 1));
}

std::string StepGenerator::AnyPoint(const json& dump) {
    if (const json* window = AnyWindow(dump); window != nullptr && !OneIn(4)) return PointIn(RectOf(*window));
    return std::to_string(Between(0, width_ - 1)) + " " + std::to_string(Between(0, height_ - 1));
}

// Two of the four draws give a plain click.
std::string StepGenerator::ClickSomewhere(const json& dump) {
    switch (Between(0, 3)) {
    case 0: return "click right " + AnyPoint(dump);
    case 1: return "dblclick " + AnyPoint(dump);
    default: return "click " + AnyPoint(dump);
    }
}

// Captions, frames and the background, with either button.
std::string StepGenerator::DragSomething(const json& dump) {
    const std::string button = OneIn(3) ? "right " : "left ";
    const std::string steps = " " + std::to_string(Between(1, 6));
    const json* window = AnyWindow(dump);
    if (window == nullptr || OneIn(4)) return "drag " + button + AnyPoint(dump) + " " + AnyPoint(dump) + steps;
    const std::vector<int> rect = RectOf(*window);
    std::string from;
    // For (16, 16, 276, 196) the starts are 146 26, 17 106 and 274 194. They are not cut to the
    // screen, so a drag may start outside it when the window does.
    switch (Between(0, 2)) {
    case 0: from = std::to_string((rect[0] + rect[2]) / 2) + " " + std::to_string(rect[1] + 10); break;  // caption
    case 1: from = std::to_string(rect[0] + 1) + " " + std::to_string((rect[1] + rect[3]) / 2); break;   // left frame
    default: from = std::to_string(rect[2] - 2) + " " + std::to_string(rect[3] - 2); break;              // corner
    }
    return "drag " + button + from + " " + AnyPoint(dump) + steps;
}

std::string StepGenerator::ActOnTile(const json& dump) {
    for (const json& window : dump["windows"]) {
        if (window["class"] != "KORVANE") continue;
        std::vector<const json*> tiles;
        for (const json& child : window["children"]) tiles.push_back(&child);
        // Leaves the loop over the windows, so an empty map ends in the plain click below.
        if (tiles.empty()) break;
        const json& tile = *tiles[static_cast<std::size_t>(Between(0, static_cast<int>(tiles.size()) - 1))];
        const std::string at = PointIn(RectOf(tile));
        switch (Between(0, 3)) {
        case 0: return "dblclick " + at;
        // Both drags end inside KORVANE's client area, where it is on the screen, so that tiles
        // are dropped on the map.
        case 1: return "drag left " + at + " " + PointIn(window["client"].get<std::vector<int>>()) + " 3";
        case 2: return "drag right " + at + " " + PointIn(window["client"].get<std::vector<int>>()) + " 3";
        default: return "click " + at;
        }
    }
    return "click " + AnyPoint(dump);
}

// Gathers the items of all windows into one list, so each item is as likely as the next whichever
// menu it is in. Without items a key is pressed instead.
std::string StepGenerator::PickMenuItem(const json& dump) {
    std::vector<const json*> items;
    for (const json& window : dump["windows"]) {
        for (const json& item : window["menu"]) items.push_back(&item);
    }
    if (items.empty()) return PressKey();
    const json& item = *items[static_cast<std::size_t>(Between(0, static_cast<int>(items.size()) - 1))];
    return "click " + PointIn(item["rect"].get<std::vector<int>>());
}

std::string StepGenerator::DemoAction(const json& dump) {
    const json* window = AnyDemoWindow(dump);
    if (window == nullptr) return NewWindow(dump);
    const std::string target = "do " + Quoted((*window)["title"].get<std::string>()) + " ";
    const int width = dump["screen"]["width"].get<int>();
    // Draws 8 to 10 all move the window, which makes moving the most frequent action. A draw of 6
    // closes it only some of the time, so windows last longer.
    switch (Between(0, 10)) {
    case 0: return target + "minimize";
    case 1: return target + "maximize";
    case 2: return target + "restore";
    case 3: return target + "activate";
    case 4: return target + "hide";
    case 5: return target + "show";
    case 6: return OneIn(3) ? target + "close" : target + "activate";
    case 7: return target + "size " + std::to_string(Between(60, 500)) + " " + std::to_string(Between(30, 400));
    // Off the screen and back, within two screens either way.
    default:
        return target + "move " + std::to_string(Between(-2 * width, 2 * width)) + " " +
               std::to_string(Between(-2 * width, 2 * width));
    }
}

std::string StepGenerator::PressKey() {
    // The size must match the list: a larger one would leave null pointers at the end, which
    // cannot be appended to a string.
    static const std::array<const char*, 18> keys = {
        "LEFT", "RIGHT", "UP", "DOWN", "RETURN", "ESCAPE", "TAB", "SPACE", "MENU",
        "ALT+F4", "ALT+SPACE", "F10", "SHIFT+TAB", "CTRL+ESC", "A", "1", "ALT+TAB", "HOME"};
    return std::string("key ") + keys[static_cast<std::size_t>(Between(0, static_cast<int>(keys.size()) - 1))];
}

std::string StepGenerator::NewWindow(const json& dump) {
    const int width = dump["screen"]["width"].get<int>();
    // The counter gives each window its own title, by which "do" can find it later. Heights from
    // 40 to 300 fall on both sides of the census's limit of 48.
    std::string line = "app \"Soak " + std::to_string(++windowsMade_) + "\" " + std::to_string(Between(-width, width)) +
                       " " + std::to_string(Between(-width / 2, width)) + " " + std::to_string(Between(80, 400)) + " " +
                       std::to_string(Between(40, 300));
    switch (Between(0, 5)) {
    case 0: return line + " minimized";
    case 1: return line + " maximized";
    default: return line;
    }
}

std::string StepGenerator::Next(const json& dump) {
    width_ = dump["screen"]["width"].get<int>();
    height_ = dump["screen"]["height"].get<int>();
    // The bounds below are running totals: 37 is a drag, 38 a tile. Widening one range narrows the
    // next unless the later bounds move too.
    const int roll = Between(0, 99);
    if (roll < 20) return ClickSomewhere(dump);
    if (roll < 38) return DragSomething(dump);
    if (roll < 52) return ActOnTile(dump);
    if (roll < 60) return PickMenuItem(dump);
    if (roll < 75) return PressKey();
    if (roll < 88) return DemoAction(dump);
    // With 16 or more top-level windows a key is pressed instead, which keeps long runs from
    // filling the desktop.
    if (roll < 91) return dump["windows"].size() < 16 ? NewWindow(dump) : PressKey();
    if (roll < 94) return "wait " + std::to_string(Between(1, 2000));
    return "key ESCAPE";
}

}  // namespace korvane::soak
