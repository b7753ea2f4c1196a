/*
 * Searches the window tree of a JSON state dump, in which each window may hold a list of children,
 * and decides where a click should land and what blocks it. A caller turns a title into a handle
 * with `FindByShownTitle`, the handle into a point with `ClickPointOf`, and passes the handle of
 * the window under that point to `ClickBlocker`. Handle 0 means that nothing was found.
 */
#include "click_finder.h"

#include <algorithm>

namespace korvane::host {

namespace {

using nlohmann::json;

// The list `key` of a dump or window, by reference (json::value would copy it).
const json& ListOf(const json& object, const char* key) {
    // Being static, the empty list can be returned by reference. Otherwise the result points into
    // `object`, which must outlive it.
    static const json kNone = json::array();
    return object.is_object() && object.contains(key) ? object[key] : kNone;
}

// The window with handle `hwnd` anywhere in a list of windows and their children, or nullptr.
const json* FindByHandle(const json& windows, std::uint16_t hwnd) {
    if (!windows.is_array()) return nullptr;
    for (const json& window : windows) {
        // Depth first, parent before children. The pointer leads into the dump and lasts only as
        // long as the dump does.
        if (window.value("hwnd", 0) == hwnd) return &window;
        if (const json* found = FindByHandle(ListOf(window, "children"), hwnd)) return found;
    }
    return nullptr;
}

std::string Describe(const json* window) {
    if (!window) return "another window";
    std::string title = window->value("title", "");
    if (!title.empty()) return "the window \"" + title + "\"";
    return "a window of class \"" + window->value("class", "") + "\"";
}

std::string RectText(const json& rect) {
    return std::to_string(rect[0].get<int>()) + ", " + std::to_string(rect[1].get<int>()) + ", " +
           std::to_string(rect[2].get<int>()) + ", " + std::to_string(rect[3].get<int>());
}

// A title as a person reads it: "&&" stands for "&", a single "&" only marks a letter.
std::string ShownTitle(const std::string& title) {
    std::string shown;
    for (std::size_t index = 0; index < title.size(); ++index) {
        // For "&&" the index skips to the second mark, which is then kept: "Cut && &Paste" becomes
        // "Cut & Paste".
        if (title[index] == '&' && index + 1 < title.size() && title[index + 1] == '&') ++index;
        else if (title[index] == '&') continue;
        shown.push_back(title[index]);
    }
    return shown;
}

std::uint16_t FindShownIn(const json& window, const std::string& text) {
    // A hidden window ends the search of its whole branch, even when a child is marked visible.
    if (!window.value("visible", false)) return 0;
    for (const json& child : ListOf(window, "children"))
        if (std::uint16_t found = FindShownIn(child, text)) return found;
    return ShownTitle(window.value("title", "")) == text ? window.value("hwnd", 0) : 0;
}

}  // namespace

std::uint16_t FindByShownTitle(const json& dump, const std::string& text) {
    for (const json& window : ListOf(dump, "windows"))
        if (std::uint16_t found = FindShownIn(window, text)) return found;
    return 0;
}

std::variant<ScreenPoint, std::string> ClickPointOf(const json& dump, std::uint16_t target, const std::string& text) {
    const json* window = FindByHandle(ListOf(dump, "windows"), target);
    if (!window) return "no visible window or control titled \"" + text + "\"";
    const json& rect = (*window)["rect"];
    const json& screen = dump["screen"];
    // The pointer cannot leave the screen, so only the part on it can be clicked.
    const int left = std::max(rect[0].get<int>(), 0), top = std::max(rect[1].get<int>(), 0);
    // The rectangle holds left, top, right, bottom. With -100, 50, 200, 150 on a 1024 x 768
    // screen, left becomes 0 and the point is (100, 100).
    const int right = std::min(rect[2].get<int>(), screen.value("width", 0));
    const int bottom = std::min(rect[3].get<int>(), screen.value("height", 0));
    if (left >= right || top >= bottom)
        return "\"" + text + "\" lies off the screen (at " + RectText(rect) + "); no click can reach it";
    return ScreenPoint{(left + right) / 2, (top + bottom) / 2};
}

std::optional<std::string> ClickBlocker(const json& dump, std::uint16_t target, std::uint16_t receiver,
                                        const std::string& text) {
    const json* window = FindByHandle(ListOf(dump, "windows"), target);
    // A target absent from the dump is no blocker here; `ClickPointOf` reports that case.
    if (!window || receiver == target) return std::nullopt;
    // Descendants at any depth count as part of the target.
    if (FindByHandle(ListOf(*window, "children"), receiver)) return std::nullopt;
    return "\"" + text + "\" is covered where it would be clicked by " +
           Describe(FindByHandle(ListOf(dump, "windows"), receiver));
}

}  // namespace korvane::host
