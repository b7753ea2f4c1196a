// Where the host finds its modules, its default session and the Windows
// directory.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace korvane::host {

// The folder holding the running executable.
std::filesystem::path ExecutableDirectory();

// The folders searched for modules: those of `modulePath` (colon-separated,
// the value of KORVANE_MODULE_PATH) when it names any, else `executableDirectory`/modules.
std::vector<std::filesystem::path> ModuleDirectories(const char* modulePath,
                                                     const std::filesystem::path& executableDirectory);

// Whether a module file for `name` (lower case, ".so") lies in one of `directories`.
bool ModuleFileExists(const std::vector<std::filesystem::path>& directories, const std::string& name);

// $XDG_DATA_HOME/korvane/windows, or ~/.local/share/korvane/windows when
// XDG_DATA_HOME is unset or empty. Empty when neither variable helps.
std::filesystem::path DefaultWindowsDirectory(const char* xdgDataHome, const char* home);

// Makes `folder` and its parents when they are missing. Empty when the folder
// can serve as the Windows directory, else a message naming it and the reason.
std::string MakeWindowsDirectory(const std::filesystem::path& folder);

// A fresh, empty folder under the system's temporary folder, removed by the
// destructor.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    // Removes the folder now (for exits that skip destructors).
    void Remove();

private:
    std::filesystem::path path_;
};

}  // namespace korvane::host
