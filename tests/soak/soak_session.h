// One desktop driven line by line, as korvane-desktop --script drives it,
// with the state dump read after every line.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "desktop_session.h"
#include "host_paths.h"
#include "script_runner.h"

namespace korvane::soak {

class SoakSession {
public:
    SoakSession();

    // Runs one script line. nullopt when it ran; otherwise why it could not
    // be parsed or carried out (a window that has gone, for instance).
    std::optional<std::string> Run(const std::string& line);
    nlohmann::json Dump();
    // The window that a click at the screen point would reach first.
    std::uint16_t WindowAt(int x, int y);

private:
    host::TemporaryDirectory windows_;
    std::ostringstream output_;
    std::ostringstream notes_;
    std::unique_ptr<host::DesktopSession> session_;
    std::unique_ptr<host::ScriptRunner> runner_;
    int lineNumber_ = 0;
};

}  // namespace korvane::soak
