/*
 * Feeds script lines one at a time to a single runner and desktop session, so state carries over
 * between calls and Dump and WindowAt see what earlier lines did.
 */
#include "soak_session.h"

#include <cstdlib>
#include <variant>

namespace korvane::soak {

SoakSession::SoakSession() {
    host::DesktopOptions options;
    options.moduleDirectories = host::ModuleDirectories(std::getenv("KORVANE_MODULE_PATH"), host::ExecutableDirectory());
    // Declared before session_, windows_ is destroyed after it, so the directory object outlives
    // the desktop.
    options.windowsDirectory = windows_.Path();
    session_ = std::make_unique<host::DesktopSession>(options);
    runner_ = std::make_unique<host::ScriptRunner>(*session_, host::RunnerSettings{}, output_, notes_);
}

std::optional<std::string> SoakSession::Run(const std::string& line) {
    // Numbers start at 1, and a line that fails to parse still uses one up.
    host::ScriptLine parsed{++lineNumber_, host::ParseLine(line)};
    if (const auto* error = std::get_if<host::ParseError>(&parsed.content)) return "cannot parse: " + error->message;
    // Dumps written to standard output would only pile up here.
    output_.str("");
    notes_.str("");
    if (auto failure = runner_->Run({parsed})) return failure->message;
    return std::nullopt;
}

nlohmann::json SoakSession::Dump() { return session_->Get().Dump(); }

std::uint16_t SoakSession::WindowAt(int x, int y) { return session_->Get().WindowAt(x, y); }

}  // namespace korvane::soak
