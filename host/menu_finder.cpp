/*
 * Finds the screen point to click for a menu item, working from a JSON dump of the desktop.
 * FindMenuBarItem serves the first click on a window's menu bar, and FindPopupItem the later ones,
 * given the items already opened. Both return either a point or a message saying why there is
 * none. Labels are compared in the form MenuLabel gives them, and the search relies on the dump
 * listing its windows front to back.
 */
#include "menu_finder.h"

#include <algorithm>
#include <cctype>

namespace korvane::host {

namespace {

using nlohmann::json;

std::string Lower(std::string text) {
    for (char& character : text) character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    return text;
}

// Only the ends are trimmed, and text of nothing but spaces and tabs becomes empty.
std::string Trim(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// A rectangle [left, top, right, bottom] with some area.
bool HasArea(const json& rect) {
    // The shape is tested first, so a missing rectangle, passed in as null, simply has no area.
    return rect.is_array() && rect.size() == 4 && rect[2].get<int>() > rect[0].get<int>() &&
           rect[3].get<int>() > rect[1].get<int>();
}

// Division drops the half: [10, 20, 61, 40] gives (35, 30).
ScreenPoint Centre(const json& rect) {
    return {(rect[0].get<int>() + rect[2].get<int>()) / 2, (rect[1].get<int>() + rect[3].get<int>()) / 2};
}

// The part of `rect` that lies on the dump's screen (all of it when the dump
// names no screen): the pointer cannot leave the screen to click the rest.
json PartOnScreen(const json& dump, const json& rect) {
    // An item at [600, 0, 700, 20] on a screen 640 wide is cut to [600, 0, 640, 20] and clicked at
    // x = 620, where the uncut centre would be 650. A rectangle wholly outside comes out empty or
    // inverted, which HasArea then refuses.
    if (!dump.contains("screen")) return rect;
    const json& screen = dump["screen"];
    return json::array({std::max(rect[0].get<int>(), 0), std::max(rect[1].get<int>(), 0),
                        std::min(rect[2].get<int>(), screen.value("width", 0)),
                        std::min(rect[3].get<int>(), screen.value("height", 0))});
}

// Where to click a menu item that is shown, or why clicking it would choose nothing.
std::variant<ScreenPoint, std::string> ClickableItem(const json& dump, const json& entry, const std::string& item) {
    // Callers have already checked that the entry's rectangle has an area; reading it from a const
    // entry without one is not allowed.
    if (entry.value("grayed", false)) return "the menu item \"" + item + "\" is greyed and cannot be chosen";
    json part = PartOnScreen(dump, entry["rect"]);
    if (!HasArea(part)) return "the menu item \"" + item + "\" lies off the screen";
    return Centre(part);
}

// The item labelled `label` in a menu array, or nullptr.
const json* FindItem(const json& items, const std::string& label) {
    // The label must already have been through MenuLabel. Entries without text are passed over, so
    // an empty label cannot match them, and the first match wins. The pointer leads into the dump
    // and lasts only as long as it does.
    if (!items.is_array()) return nullptr;
    for (const json& entry : items)
        if (entry.is_object() && entry.value("text", "") != "" && MenuLabel(entry.value("text", "")) == label)
            return &entry;
    return nullptr;
}

// An item's text as a script writes it: without its & marks and accelerator.
std::string ShownLabel(const std::string& text) {
    // A doubled & stands for one real &, a single one is dropped, and a tab ends the label: "Save
    // && E&xit", a tab and "Alt+X" become "Save & Exit".
    std::string label;
    for (std::size_t index = 0; index < text.size(); ++index) {
        char character = text[index];
        if (character == '\t') break;
        if (character == '&') {
            if (index + 1 < text.size() && text[index + 1] == '&') {
                label.push_back('&');
                ++index;
            }
            continue;
        }
        label.push_back(character);
    }
    return Trim(label);
}

// Lists the labels for an error message, leaving out entries without text.
std::string ItemList(const json& items) {
    std::string list;
    for (const json& entry : items) {
        std::string text = entry.value("text", "");
        if (text.empty()) continue;
        if (!list.empty()) list += ", ";
        list.append("\"").append(ShownLabel(text)).append("\"");
    }
    return list.empty() ? "none" : list;
}

// An item counts as shown when its rectangle has an area. Only the first item with the label is
// looked at.
const json* FindOpenItem(const json& items, const std::string& label) {
    const json* entry = FindItem(items, label);
    if (entry && HasArea(entry->value("rect", json()))) return entry;
    return nullptr;
}

// The right and bottom edges lie outside: [0, 0, 10, 10] holds (9, 9) but not (10, 10).
bool Contains(const json& rect, ScreenPoint point) {
    return rect.is_array() && rect.size() == 4 && point.x >= rect[0].get<int>() && point.x < rect[2].get<int>() &&
           point.y >= rect[1].get<int>() && point.y < rect[3].get<int>();
}

std::string NameOf(const json& window) {
    std::string title = window.value("title", "");
    if (!title.empty()) return "the window \"" + title + "\"";
    return "a window of class \"" + window.value("class", "") + "\"";
}

// The visible window in front of `target` that holds the point, or nullptr.
const json* CoveringWindow(const json& dump, const json& target, ScreenPoint point) {
    for (const json& window : dump["windows"]) {
        // The target is recognised by its address, so it must be the element inside this dump and
        // not a copy. Windows listed after it are behind it and cannot cover it.
        if (&window == &target) return nullptr;
        if (window.value("visible", true) && Contains(window.value("rect", json()), point)) return &window;
    }
    return nullptr;
}

}  // namespace

// Used on both the dump's text and the script's, so "&Open..." and "open..." meet as the same
// label.
std::string MenuLabel(const std::string& text) { return Lower(ShownLabel(text)); }

// The whole title must match, without regard to case. When several windows share it, the first in
// the list is taken.
const json* FindTopLevelInDump(const json& dump, const std::string& title) {
    if (!dump.contains("windows")) return nullptr;
    std::string wanted = Lower(title);
    for (const json& window : dump["windows"])
        if (Lower(window.value("title", "")) == wanted) return &window;
    return nullptr;
}

std::variant<ScreenPoint, std::string> FindMenuBarItem(const json& dump, const std::string& title,
                                                       const std::string& item) {
    const json* window = FindTopLevelInDump(dump, title);
    if (!window) return "no window titled \"" + title + "\"";
    if (!window->contains("menu"))
        return "menus are not available: the desktop reports no menu for the window \"" + title + "\"";
    const json& bar = (*window)["menu"];
    if (!bar.is_array() || bar.empty()) return "the window \"" + title + "\" has no menu bar";
    // The label is looked up before the window's state is checked, so a misspelt item is reported
    // as such even when the window is hidden or disabled.
    const json* entry = FindItem(bar, MenuLabel(item));
    if (!entry) return "no item \"" + item + "\" in the menu bar of \"" + title + "\" (it has " + ItemList(bar) + ")";
    if (!window->value("visible", true)) return "the window \"" + title + "\" is hidden, and its menu bar with it";
    if (!window->value("enabled", true))
        return "the window \"" + title + "\" is disabled and takes no clicks (a dialog of its own may be open)";
    if (window->value("iconic", false))
        return "the window \"" + title + "\" is an icon; its menu bar shows once it is restored";
    if (!HasArea(entry->value("rect", json()))) return "the menu item \"" + item + "\" is not on the screen";
    auto place = ClickableItem(dump, *entry, item);
    if (std::holds_alternative<std::string>(place)) return place;
    ScreenPoint centre = std::get<ScreenPoint>(place);
    // Only the point to be clicked matters here; a window over another part of the item does no
    // harm.
    if (const json* cover = CoveringWindow(dump, *window, centre))
        return "the menu bar of \"" + title + "\" is covered at \"" + item + "\" by " + NameOf(*cover);
    return centre;
}

std::variant<ScreenPoint, std::string> FindPopupItem(const json& dump, const std::string& title,
                                                     const std::vector<std::string>& openedPath,
                                                     const std::string& item) {
    std::string label = MenuLabel(item);
    const json* expected = nullptr;
    // First the pop-up under the items opened so far, as the window reports it.
    if (const json* window = FindTopLevelInDump(dump, title); window && window->contains("menu")) {
        const json* items = &(*window)["menu"];
        // Walks down one level for each opened item: after File and Recent, items is the list
        // under Recent. With nothing opened it stays at the menu bar. A step that cannot be
        // followed leaves it null, and the search goes on through the windows below.
        for (const std::string& opened : openedPath) {
            const json* entry = FindItem(*items, MenuLabel(opened));
            items = entry && entry->contains("items") ? &(*entry)["items"] : nullptr;
            if (!items) break;
        }
        if (items)
            if (const json* entry = FindOpenItem(*items, label)) return ClickableItem(dump, *entry, item);
        // Kept only for the error message.
        expected = items;
    }
    // Then the menus of the windows front to back: an open pop-up is a window too.
    if (dump.contains("windows"))
        for (const json& window : dump["windows"])
            if (window.contains("menu"))
                if (const json* entry = FindOpenItem(window["menu"], label)) return ClickableItem(dump, *entry, item);
    std::string path;
    for (const std::string& opened : openedPath) path += " \"" + opened + "\"";
    std::string message = "no open menu shows an item \"" + item + "\" after" + path;
    // The list is added only when the pop-up lacks the item. An item that is there but not shown
    // would otherwise appear in the list of the message that denies it.
    if (expected && !FindItem(*expected, label)) message += " (that pop-up has " + ItemList(*expected) + ")";
    return message;
}

}  // namespace korvane::host
