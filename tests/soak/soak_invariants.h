// What must hold of a desktop driven by random input, read from its state
// dump. Each check answers nullopt or a message that starts with the name of
// the rule broken ("tiles: ..."), by which shrinking knows the failure again.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace korvane::soak {

// A rectangle as the dump gives it: left, top, right, bottom.
using Box = std::vector<int>;

// The top-level windows that KORVANE's census tracks, front to back.
std::vector<const nlohmann::json*> TrackedWindows(const nlohmann::json& dump);
// KORVANE's main window, or nullptr.
const nlohmann::json* MainWindow(const nlohmann::json& dump);

// After every step: no tracked window's edges are out of order, and
// KORVANE's map holds no more tiles than it can track.
std::optional<std::string> CheckEveryStep(const nlohmann::json& dump);

// Right after KORVANE has started (its census is fresh): every tracked
// window has exactly one tile, at the window's rectangle mapped onto the map,
// and there is no other tile.
std::optional<std::string> CheckFreshMap(const nlohmann::json& dump);

// The platform's counts of what programs hold.
struct Holdings {
    int gdiObjects = 0;
    int windows = 0;
    int mouseHooks = 0;
    int cbtHooks = 0;
};
Holdings HoldingsOf(const nlohmann::json& dump);
// When every program started has ended, what they held is back to the start.
std::optional<std::string> CheckHoldingsReturned(const Holdings& start, const Holdings& now);

// The mapping of a screen rectangle onto the map, as KORVANE draws tiles.
Box MapRectangle(const Box& screen, int extent);

}  // namespace korvane::soak
