/*
 * Settles which directories the host uses: where modules are looked for, where the Windows
 * directory lies by default, and a throwaway one that lives as long as its object. The environment
 * values come in as arguments and may be null.
 */
#include "host_paths.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace korvane::host {

std::filesystem::path ExecutableDirectory() {
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // Where the link cannot be read, the current directory stands in.
    if (error) return std::filesystem::current_path();
    return executable.parent_path();
}

std::vector<std::filesystem::path> ModuleDirectories(const char* modulePath,
                                                     const std::filesystem::path& executableDirectory) {
    std::vector<std::filesystem::path> directories;
    std::string list = modulePath ? modulePath : "";
    std::size_t start = 0;
    // Empty entries are dropped: "a::b" gives a and b. The loop ends because `start` passes the
    // size after the last entry.
    while (start <= list.size()) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        if (end > start) directories.emplace_back(list.substr(start, end - start));
        start = end + 1;
    }
    if (directories.empty()) directories.push_back(executableDirectory / "modules");
    return directories;
}

bool ModuleFileExists(const std::vector<std::filesystem::path>& directories, const std::string& name) {
    // The file name is lower case whatever the caller's spelling: "DEMOAPP" is looked up as
    // demoapp.so.
    std::string file = name;
    std::transform(file.begin(), file.end(), file.begin(),
                   [](unsigned char character) { return static_cast<char>(std::tolower(character)); });
    file += ".so";
    std::error_code error;
    return std::any_of(directories.begin(), directories.end(), [&](const std::filesystem::path& directory) {
        return std::filesystem::is_regular_file(directory / file, error);
    });
}

std::filesystem::path DefaultWindowsDirectory(const char* xdgDataHome, const char* home) {
    // A variable set to nothing counts as unset. With neither usable, the result is an empty path,
    // for which `DesktopSession::Boot` creates no folder.
    if (xdgDataHome && *xdgDataHome) return std::filesystem::path(xdgDataHome) / "korvane" / "windows";
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "korvane" / "windows";
    return {};
}

std::string MakeWindowsDirectory(const std::filesystem::path& folder) {
    const std::string refusal = "cannot use " + folder.string() + " as the Windows directory: ";
    std::error_code error;
    if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error))
        return refusal + "not a folder";
    // A folder that already exists is no error here.
    std::filesystem::create_directories(folder, error);
    if (error) return refusal + error.message();
    return {};
}

TemporaryDirectory::TemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "korvane-windows-XXXXXX").string();
    // `mkdtemp` creates the directory and writes its real name over the X marks in `pattern`.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary Windows directory");
    path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() { Remove(); }

void TemporaryDirectory::Remove() {
    // An empty path marks the directory as removed, so the destructor does nothing after an
    // explicit `Remove`.
    if (path_.empty()) return;
    std::error_code error;
    std::filesystem::remove_all(path_, error);
    path_.clear();
}

}  // namespace korvane::host
