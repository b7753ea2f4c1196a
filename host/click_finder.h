// Works out where `click "TEXT"` presses, from a state dump: the centre of
// the part of the window or control that lies on the screen, and whether
// the window takes a click there or something else is in the way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "menu_finder.h"

namespace korvane::host {

// The front-most visible window or control whose title reads `text` once its
// & marks are left out (a button's "&Cascade" reads "Cascade"), children
// before their parent; 0 when there is none.
std::uint16_t FindByShownTitle(const nlohmann::json& dump, const std::string& text);

// The centre of the part of window `target` that lies on the screen, or a
// message naming `text` when no part does.
std::variant<ScreenPoint, std::string> ClickPointOf(const nlohmann::json& dump, std::uint16_t target,
                                                    const std::string& text);

// Why a click meant for `target` would not reach it, when `receiver` (the
// window found under the point) is neither `target` nor one of its children.
std::optional<std::string> ClickBlocker(const nlohmann::json& dump, std::uint16_t target, std::uint16_t receiver,
                                        const std::string& text);

}  // namespace korvane::host
