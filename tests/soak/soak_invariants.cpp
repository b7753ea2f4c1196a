/*
 * Judges a state dump, given as JSON, against rules for KORVANE's map and for what programs hold.
 * TrackedWindows repeats the census on the dump, MapRectangle works out where each tile belongs,
 * and CheckFreshMap compares that with the tiles found under MainWindow. HoldingsOf takes a
 * reading, and CheckHoldingsReturned compares an early one with a late one. Nothing is kept
 * between calls, but the window pointers handed out point into the dump, which must outlive them.
 */
#include "soak_invariants.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace korvane::soak {

using nlohmann::json;

namespace {

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

Box BoxOf(const json& value) { return value.get<Box>(); }

std::string Describe(const Box& box) {
    std::ostringstream text;
    text << "(" << box[0] << ", " << box[1] << ", " << box[2] << ", " << box[3] << ")";
    return text.str();
}

std::string Describe(const json& window) {
    return "window " + std::to_string(window["hwnd"].get<int>()) + " \"" + window["title"].get<std::string>() + "\"";
}

// Division truncated toward zero, as the map's mapping divides.
int Truncated(int numerator, int denominator) { return numerator / denominator; }

// Counts whole trees: a window with two childless children adds 3. Every window needs a "children"
// list, if only an empty one.
int CountWindows(const json& list) {
    int count = 0;
    for (const json& window : list) count += 1 + CountWindows(window["children"]);
    return count;
}

// Only direct children of class VIRTUAL count as tiles; other children of the main window are
// passed over.
std::vector<const json*> Tiles(const json& main) {
    std::vector<const json*> tiles;
    for (const json& child : main["children"]) {
        if (child["class"] == "VIRTUAL") tiles.push_back(&child);
    }
    return tiles;
}

}  // namespace

const json* MainWindow(const json& dump) {
    for (const json& window : dump["windows"]) {
        if (window["class"] == "KORVANE") return &window;
    }
    return nullptr;
}

// The census keeps visible, not minimised windows taller than 48 pixels,
// leaves out KORVANE itself and windows titled "mode", and stops at 36.
std::vector<const json*> TrackedWindows(const json& dump) {
    std::vector<const json*> tracked;
    for (const json& window : dump["windows"]) {
        if (!window["visible"].get<bool>() || window["iconic"].get<bool>()) continue;
        const std::string title = Lower(window["title"].get<std::string>());
        // The whole title is compared in lower case, so "Mode" is left out but "Model" stays.
        if (title == "korvane" || title == "mode") continue;
        const Box rect = BoxOf(window["rect"]);
        // A height of exactly 48 is left out, 49 is kept.
        if (rect[3] - rect[1] <= 48) continue;
        tracked.push_back(&window);
        if (tracked.size() == 36) break;
    }
    return tracked;
}

// Both axes are scaled by the same extent, with 100 as the map's origin. With extent 1280, (16,
// 16, 276, 196) gives 1600 / 1280 = 1, so x and y are 101, pushed to 102; the size is 20 by 14,
// and the result (102, 102, 122, 116). A left edge of -110 gives -8, so 92, pushed to 91; rounding
// down instead would be one off. The extent must not be zero.
Box MapRectangle(const Box& screen, int extent) {
    int x = Truncated(screen[0] * 100, extent) + 100;
    int y = Truncated(screen[1] * 100, extent) + 100;
    const int cx = Truncated((screen[2] - screen[0]) * 100, extent);
    const int cy = Truncated((screen[3] - screen[1]) * 100, extent);
    x += x >= 100 ? 1 : -1;
    // The push away from the origin comes after the size is taken, so it moves a tile without
    // stretching it.
    y += y >= 100 ? 1 : -1;
    return {x, y, x + cx, y + cy};
}

std::optional<std::string> CheckEveryStep(const json& dump) {
    // Scrolling has no bound, so windows may leave any virtual desktop; but
    // their edges must stay in order, which a coordinate that wrapped round
    // the 16-bit range would break.
    for (const json* window : TrackedWindows(dump)) {
        const Box rect = BoxOf((*window)["rect"]);
        if (rect[2] < rect[0] || rect[3] < rect[1]) {
            return "coordinates: " + Describe(*window) + " has its edges at " + Describe(rect);
        }
    }
    if (const json* main = MainWindow(dump); main != nullptr && Tiles(*main).size() > 36) {
        return "tiles: " + std::to_string(Tiles(*main).size()) + " tiles, more than the 36 a map can track";
    }
    return std::nullopt;
}

std::optional<std::string> CheckFreshMap(const json& dump) {
    const json* main = MainWindow(dump);
    if (main == nullptr) return "tiles: KORVANE has no main window";
    // Twice the screen's width serves for both directions, so a window as wide as the screen gets
    // a tile 50 wide.
    const int extent = 2 * dump["screen"]["width"].get<int>();
    const Box client = BoxOf((*main)["client"]);
    std::vector<Box> tiles;
    for (const json* tile : Tiles(*main)) {
        const Box rect = BoxOf((*tile)["rect"]);
        // Tiles are dumped in the same coordinates as the client area, while MapRectangle answers
        // relative to its top left corner.
        tiles.push_back({rect[0] - client[0], rect[1] - client[1], rect[2] - client[0], rect[3] - client[1]});
    }
    for (const json* window : TrackedWindows(dump)) {
        const Box expected = MapRectangle(BoxOf((*window)["rect"]), extent);
        auto found = std::find(tiles.begin(), tiles.end(), expected);
        if (found == tiles.end()) {
            return "tiles: " + Describe(*window) + " at " + Describe(BoxOf((*window)["rect"])) +
                   " has no tile at " + Describe(expected);
        }
        // A matched tile is used up, so two windows at the same place need two tiles.
        tiles.erase(found);
    }
    if (!tiles.empty()) return "tiles: a tile at " + Describe(tiles.front()) + " belongs to no tracked window";
    return std::nullopt;
}

Holdings HoldingsOf(const json& dump) {
    Holdings holdings;
    holdings.gdiObjects = dump["gdi_objects"].get<int>();
    holdings.windows = CountWindows(dump["windows"]);
    holdings.mouseHooks = dump["hooks"]["mouse"].get<int>();
    holdings.cbtHooks = dump["hooks"]["cbt"].get<int>();
    return holdings;
}

// Counts must be equal, so a fall is reported as well as a rise. Only the first difference is
// named, in the order below.
std::optional<std::string> CheckHoldingsReturned(const Holdings& start, const Holdings& now) {
    auto compare = [](const char* what, int before, int after) -> std::optional<std::string> {
        if (before == after) return std::nullopt;
        return std::string("holdings: ") + what + " " + std::to_string(before) + " at the start, " +
               std::to_string(after) + " after every program ended";
    };
    if (auto broken = compare("GDI objects", start.gdiObjects, now.gdiObjects)) return broken;
    if (auto broken = compare("windows", start.windows, now.windows)) return broken;
    if (auto broken = compare("mouse hooks", start.mouseHooks, now.mouseHooks)) return broken;
    return compare("window-event hooks", start.cbtHooks, now.cbtHooks);
}

}  // namespace korvane::soak
