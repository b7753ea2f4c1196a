/*
 * Resolves the configured Windows directory to an absolute path and makes it on demand.
 */
#include "kernel/windows_directory.h"

#include <system_error>

#include "system/system.h"

namespace win16 {

std::filesystem::path CurrentWindowsDirectory() {
    const std::filesystem::path& configured = System::Current().config().windowsDirectory;
    if (configured.empty()) return {};
    std::error_code error;
    std::filesystem::path directory = std::filesystem::absolute(configured, error);
    if (error) return {};
    // An existing directory is left as it is, so repeated calls do no harm.
    std::filesystem::create_directories(directory, error);
    return directory;
}

}  // namespace win16
