// Finds menu items in a state dump, for `menu "TITLE" "ITEM" ...`: the menu
// bar of a window and the items of open pop-up menus, with their rectangles.
#pragma once

#include <string>
#include <variant>

#include <nlohmann/json.hpp>

namespace korvane::host {

struct ScreenPoint {
    int x = 0, y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

// Menu item text as a person reads it: no `&` marks ("&&" stays one `&`),
// nothing from a tab on (the accelerator), compared without regard to case.
std::string MenuLabel(const std::string& text);

// The first top-level window of the dump (front to back) whose title is
// `title` without regard to case, or nullptr.
const nlohmann::json* FindTopLevelInDump(const nlohmann::json& dump, const std::string& title);

// The centre of the menu-bar item `item` of the window titled `title`, or a
// message saying why it cannot be clicked.
std::variant<ScreenPoint, std::string> FindMenuBarItem(const nlohmann::json& dump, const std::string& title,
                                                       const std::string& item);

// The centre of item `item` in an open pop-up menu: the items under the path
// already opened in the window's menu bar, or any menu of a window in the
// dump, front to back (open pop-ups stand in front of every other window).
std::variant<ScreenPoint, std::string> FindPopupItem(const nlohmann::json& dump, const std::string& title,
                                                     const std::vector<std::string>& openedPath,
                                                     const std::string& item);

}  // namespace korvane::host
