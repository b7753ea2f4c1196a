// What the KORVANE scenario tests share: the colours of the map, pixel
// tables checked against a screenshot, and the main window in a dump.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "scenario_harness.h"
#include "screen_picture.h"

namespace korvane::scenario {

inline constexpr std::uint32_t kBlack = 0x000000;      // outlines and guide lines
inline constexpr std::uint32_t kGrey = 0x808080;       // the current screen
inline constexpr std::uint32_t kLightGrey = 0xC0C0C0;  // the main window's background
inline constexpr std::uint32_t kWhite = 0xFFFFFF;      // windows drawn with the default brush

// The main window's style: caption, system menu and minimise box.
inline constexpr int kMainStyle = 0x00CA0000;
inline constexpr int kMinimizedFlag = 0x20000000;
inline constexpr int kVisibleFlag = 0x10000000;

struct PixelCase {
    int x, y;  // relative to an origin the test gives
    std::uint32_t colour;
    const char* what;
};

inline void ExpectPixels(const ScreenPicture& picture, int originX, int originY, const std::vector<PixelCase>& cases,
                         const std::string& context) {
    for (const PixelCase& pixel : cases) {
        EXPECT_EQ(picture.At(originX + pixel.x, originY + pixel.y), pixel.colour)
            << std::hex << context << ": " << pixel.what << " at (" << std::dec << pixel.x << ", " << pixel.y << ")";
    }
}

// The main window titled "KorVane" in a dump; a test failure when it is missing.
inline const nlohmann::json& MainWindow(const nlohmann::json& dump) {
    static const nlohmann::json missing = nlohmann::json::object();
    const nlohmann::json* window = FindWindow(dump, "KorVane");
    EXPECT_NE(window, nullptr) << dump.dump(2);
    return window != nullptr ? *window : missing;
}

// The tasks of a module in a dump, in the dump's order.
inline std::vector<nlohmann::json> TasksOf(const nlohmann::json& dump, const std::string& module) {
    std::vector<nlohmann::json> tasks;
    for (const nlohmann::json& task : dump.at("tasks"))
        if (task.at("module") == module) tasks.push_back(task);
    return tasks;
}

}  // namespace korvane::scenario
