// Random steps for the soak: script lines chosen from what the state dump
// shows, so that most land on something (a caption, a frame, a tile, a menu
// item) and the rest anywhere at all. The same seed and the same dumps give
// the same steps.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace korvane::soak {

class StepGenerator {
public:
    explicit StepGenerator(std::uint64_t seed) : random_(seed) {}

    // The lines that start the session the soak drives.
    static std::vector<std::string> SessionStart();
    // The next step; `dump` is the state after the last one.
    std::string Next(const nlohmann::json& dump);

private:
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool OneIn(int n) { return Between(1, n) == 1; }
    const nlohmann::json* AnyWindow(const nlohmann::json& dump);
    const nlohmann::json* AnyDemoWindow(const nlohmann::json& dump);
    std::string PointIn(const std::vector<int>& rect);
    std::string AnyPoint(const nlohmann::json& dump);
    std::string ClickSomewhere(const nlohmann::json& dump);
    std::string DragSomething(const nlohmann::json& dump);
    std::string ActOnTile(const nlohmann::json& dump);
    std::string PickMenuItem(const nlohmann::json& dump);
    std::string DemoAction(const nlohmann::json& dump);
    std::string PressKey();
    std::string NewWindow(const nlohmann::json& dump);

    std::mt19937_64 random_;
    int windowsMade_ = 0;
    int width_ = 640;
    int height_ = 480;
};

}  // namespace korvane::soak
