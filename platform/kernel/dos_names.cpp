/*
 * Resolves file names against the host by trying the exact spelling first and then scanning the
 * directory without regard to case; placing a name builds on that search.
 */
#include "kernel/dos_names.h"

#include <algorithm>
#include <strings.h>
#include <system_error>

namespace win16 {

bool IsBareName(std::string_view name) { return name.find_first_of("\\/:") == std::string_view::npos; }

std::filesystem::path HostPath(std::string_view name) {
    std::string text(name);
    std::replace(text.begin(), text.end(), '\\', '/');
    return std::filesystem::path(text);
}

std::optional<std::filesystem::path> FindInDirectory(const std::filesystem::path& directory, std::string_view name) {
    // Joining an empty name would give the directory itself, which exists and would pass as a
    // match.
    if (name.empty()) return std::nullopt;
    std::error_code error;
    std::filesystem::path exact = directory / std::string(name);
    if (std::filesystem::exists(exact, error)) return exact;
    // With the error code, a directory that cannot be opened gives no entries instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        std::string candidate = entry.path().filename().string();
        if (candidate.size() == name.size() && strncasecmp(candidate.data(), name.data(), name.size()) == 0) {
            return entry.path();
        }
    }
    return std::nullopt;
}

std::filesystem::path PlaceInDirectory(const std::filesystem::path& directory, std::string_view name) {
    return FindInDirectory(directory, name).value_or(directory / std::string(name));
}

}  // namespace win16
