// What the scenario tests of the live map share, on a 640 x 480 screen with
// the screen-size factor 2 (1280 screen pixels to 100 map pixels): the
// script line that opens the main window, where a map point lies on the
// screen, the tiles of the main window in a dump, and where the tile of a
// window of a given rectangle stands.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "korvane_checks.h"

namespace korvane::scenario {

// The main window starts as an icon at (20, 424); a double click opens it
// at (0, 24), its map's client origin at (1, 63).
inline const char* const kOpenMainWindow = "dblclick 36 440\n";
inline constexpr int kMapLeft = 1;
inline constexpr int kMapTop = 63;

// The double click that opens the main window's icon after `start`, a
// script that starts KORVANE; found by a run of that script, since other
// icons may take the first place along the bottom of the screen.
inline std::string OpenMainWindow(const std::string& start) {
    Scenario scenario;
    RunResult result = scenario.Run(start + "dump icon.json\n");
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    if (!scenario.Exists("icon.json")) return "";
    const nlohmann::json dump = scenario.ReadJson("icon.json");
    const nlohmann::json* main = FindWindow(dump, "KorVane");
    EXPECT_NE(main, nullptr);
    if (main == nullptr) return "";
    const std::vector<int> icon = Rect(*main);
    return start + "dblclick " + std::to_string((icon[0] + icon[2]) / 2) + " " + std::to_string((icon[1] + icon[3]) / 2) + "\n";
}

// A map point as "X Y" on the screen, for script lines.
inline std::string OnMap(int x, int y) { return std::to_string(x + kMapLeft) + " " + std::to_string(y + kMapTop); }

// The tile of a window at (left, top, right, bottom) as a screen rectangle
// of the open main window: the map rectangle is computed here afresh, the
// quotients truncated toward zero and the position nudged away from 100.
inline std::vector<int> TileFor(int left, int top, int right, int bottom) {
    auto place = [](int edge) {
        const int value = edge * 100 / 1280 + 100;
        return value >= 100 ? value + 1 : value - 1;
    };
    const int x = place(left) + kMapLeft;
    const int y = place(top) + kMapTop;
    return {x, y, x + (right - left) * 100 / 1280, y + (bottom - top) * 100 / 1280};
}

struct TileState {
    std::vector<int> rect;
    bool visible = false;
    unsigned colour = 0;  // the first four extra bytes, little-endian
    unsigned brush = 0;   // the word at offset 4
    std::string extra;
};

// The main window's VIRTUAL children by control ID.
inline std::map<int, TileState> TilesOf(const nlohmann::json& dump) {
    std::map<int, TileState> tiles;
    const nlohmann::json& main = MainWindow(dump);
    if (!main.contains("children")) return tiles;
    for (const nlohmann::json& child : main.at("children")) {
        if (child.at("class") != "VIRTUAL") continue;
        TileState tile;
        tile.rect = Rect(child);
        tile.visible = child.at("visible").get<bool>();
        tile.extra = child.at("extra").get<std::string>();
        if (tile.extra.size() == 16) {
            auto byte = [&](int i) { return std::stoul(tile.extra.substr(2 * i, 2), nullptr, 16); };
            tile.colour = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
            tile.brush = byte(4) | byte(5) << 8;
        }
        tiles[child.at("id").get<int>()] = tile;
    }
    return tiles;
}

// The rectangles of the tiles by control ID.
inline std::map<int, std::vector<int>> TileRects(const nlohmann::json& dump) {
    std::map<int, std::vector<int>> rects;
    for (const auto& [id, tile] : TilesOf(dump)) rects[id] = tile.rect;
    return rects;
}

// A top-level window's rectangle by title; empty when there is none.
inline std::vector<int> RectOf(const nlohmann::json& dump, const std::string& title) {
    const nlohmann::json* window = FindWindow(dump, title);
    return window != nullptr ? Rect(*window) : std::vector<int>{};
}

// KORVANE's edge bar and its title preview: untitled dialogs.
inline bool IsEdgeBarOrPreview(const nlohmann::json& window) {
    return window.at("class") == "#32770" && window.at("title") == "";
}

// The edge bar: the one of the two that the main window owns (the preview
// is owned by the bar); null when there is none.
inline const nlohmann::json* EdgeBar(const nlohmann::json& dump) {
    const nlohmann::json* main = FindWindow(dump, "KorVane");
    if (main == nullptr) return nullptr;
    for (const nlohmann::json& window : dump.at("windows"))
        if (IsEdgeBarOrPreview(window) && window.at("owner") == main->at("hwnd")) return &window;
    return nullptr;
}

// The titles of the top-level windows, front to back, without the edge bar
// and the preview, which stand in front of their owner.
inline std::vector<std::string> Stacking(const nlohmann::json& dump) {
    std::vector<std::string> titles;
    for (const nlohmann::json& window : dump.at("windows"))
        if (!IsEdgeBarOrPreview(window)) titles.push_back(window.at("title").get<std::string>());
    return titles;
}

// Runs the script and reads the dumps it wrote, by file name.
inline std::map<std::string, nlohmann::json> RunDumps(Scenario& scenario, const std::string& script,
                                                      const std::vector<std::string>& files) {
    RunResult result = scenario.Run(script);
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    std::map<std::string, nlohmann::json> dumps;
    for (const std::string& file : files) {
        if (scenario.Exists(file)) dumps[file] = scenario.ReadJson(file);
        else ADD_FAILURE() << "no " << file << "\n" << result.errors;
    }
    return dumps;
}

}  // namespace korvane::scenario
