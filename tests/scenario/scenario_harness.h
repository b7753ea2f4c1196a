// Runs korvane-desktop on a script in a fresh folder and collects what it
// did: exit status, standard output and error, and the files it wrote.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "host_paths.h"

namespace korvane::scenario {

struct RunResult {
    int exitStatus = -1;
    std::string output;
    std::string errors;
};

class Scenario {
public:
    // Writes `script` to script.txt in a fresh folder and runs
    // `korvane-desktop --script script.txt` there, with `extraArguments` after.
    RunResult Run(const std::string& script, const std::vector<std::string>& extraArguments = {});
    // Runs korvane-desktop in the folder with exactly these arguments.
    RunResult RunArguments(const std::vector<std::string>& arguments);

    // The folder the script runs in: relative dump and screenshot files land here.
    const std::filesystem::path& Folder() const { return folder_.Path(); }
    // A JSON file the script wrote; a test failure when it is missing or malformed.
    nlohmann::json ReadJson(const std::string& file) const;
    bool Exists(const std::string& file) const { return std::filesystem::exists(Folder() / file); }

private:
    host::TemporaryDirectory folder_;
};

// Starts `program` (found on PATH when it has no slash) in `folder`, its
// output going to stdout.txt and stderr.txt there, with the environment
// variables given set (or unset, when the value is empty).
pid_t StartProcess(const std::string& program, const std::vector<std::string>& arguments,
                   const std::filesystem::path& folder,
                   const std::vector<std::pair<std::string, std::string>>& environment = {});
// The exit status of a started process, 128 + the signal when one ended it.
int WaitProcess(pid_t child);

// The top-level window titled `title` in a dump (the first, front to back), or nullptr.
const nlohmann::json* FindWindow(const nlohmann::json& dump, const std::string& title);

// The window's rectangle as a vector, for readable comparisons.
std::vector<int> Rect(const nlohmann::json& window);

}  // namespace korvane::scenario
