// What the tests of the status panel and the edge bar share: the panel's
// bitmaps read from their .bmp files, the opened main window, and the
// panel's client origin in a dump.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "korvane_checks.h"

namespace korvane::scenario {

inline constexpr std::uint32_t kDarkGrey = 0x808080;
inline constexpr std::uint32_t kBlue = 0x0000FF;
inline constexpr std::uint32_t kGreen = 0x00FF00;
inline constexpr std::uint32_t kYellow = 0xFFFF00;
inline constexpr std::uint32_t kRed = 0xFF0000;

// A 4-bit .bmp file of the program's resources as 0xRRGGBB pixels, top row
// first; read here on its own so that the screen is compared with the file.
struct BmpPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

inline std::uint32_t ReadLe(const std::vector<unsigned char>& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes.at(at + static_cast<std::size_t>(i));
    return value;
}

inline BmpPicture ReadResourceBitmap(const std::string& name) {
    std::ifstream file(std::string(KORVANE_RES_DIR) + "/" + name, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    BmpPicture picture;
    if (bytes.size() < 54 + 64 || bytes[0] != 'B' || bytes[1] != 'M') {
        ADD_FAILURE() << "cannot read " << name;
        return picture;
    }
    EXPECT_EQ(ReadLe(bytes, 28, 2), 4u) << name << " has 4 bits per pixel";
    picture.width = static_cast<int>(ReadLe(bytes, 18, 4));
    picture.height = static_cast<int>(ReadLe(bytes, 22, 4));
    const std::size_t offset = ReadLe(bytes, 10, 4);
    const std::size_t stride = static_cast<std::size_t>((picture.width * 4 + 31) / 32 * 4);
    picture.pixels.resize(static_cast<std::size_t>(picture.width * picture.height));
    for (int y = 0; y < picture.height; ++y) {
        const std::size_t row = offset + static_cast<std::size_t>(picture.height - 1 - y) * stride;
        for (int x = 0; x < picture.width; ++x) {
            const unsigned byte = bytes.at(row + static_cast<std::size_t>(x / 2));
            const unsigned index = x % 2 == 0 ? byte >> 4 : byte & 0x0F;
            const std::uint32_t quad = ReadLe(bytes, 54 + index * 4, 4);
            picture.pixels[static_cast<std::size_t>(y * picture.width + x)] = quad & 0xFFFFFF;
        }
    }
    return picture;
}

// Counts the pixels of the bitmap that differ from the screen at (left, top).
inline int BitmapMismatches(const ScreenPicture& screen, int left, int top, const BmpPicture& bitmap) {
    int wrong = 0;
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            if (screen.At(left + x, top + y) != bitmap.At(x, y)) ++wrong;
    return wrong;
}

// The script line that double-clicks the main window's icon on a screen of
// that size (the icon's place found by a run of its own).
inline std::string OpenMainWindowLine(const std::string& screenLine) {
    Scenario scenario;
    RunResult result = scenario.Run(screenLine + "start korvane\ndump icon.json\n");
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    if (!scenario.Exists("icon.json")) return "";
    std::vector<int> icon = Rect(MainWindow(scenario.ReadJson("icon.json")));
    if (icon.size() != 4) return "";
    return "dblclick " + std::to_string((icon[0] + icon[2]) / 2) + " " + std::to_string((icon[1] + icon[3]) / 2) + "\n";
}

// The status panel, the main window's child of class TITLENAME.
inline const nlohmann::json& PanelWindow(const nlohmann::json& dump) {
    static const nlohmann::json missing = nlohmann::json::object();
    const nlohmann::json& main = MainWindow(dump);
    if (main.contains("children"))
        for (const nlohmann::json& child : main.at("children"))
            if (child.at("class") == "TITLENAME") return child;
    ADD_FAILURE() << "no status panel\n" << dump.dump(2);
    return missing;
}

struct Point {
    int x = 0, y = 0;
};

inline Point PanelOrigin(const nlohmann::json& dump) {
    const nlohmann::json& panel = PanelWindow(dump);
    if (!panel.contains("client")) return {};
    std::vector<int> client = panel.at("client").get<std::vector<int>>();
    return {client[0], client[1]};
}

struct Screenshot {
    nlohmann::json dump;
    ScreenPicture picture;
};

// Runs the script, then dumps and photographs the screen.
inline Screenshot RunAndPhotograph(Scenario& scenario, const std::string& script, const std::string& name = "screen") {
    RunResult result = scenario.Run(script + "dump " + name + ".json\nscreenshot " + name + ".png\n");
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    nlohmann::json dump = scenario.Exists(name + ".json") ? scenario.ReadJson(name + ".json") : nlohmann::json::object();
    return Screenshot{dump, ScreenPicture(scenario.Folder() / (name + ".png"))};
}

}  // namespace korvane::scenario
