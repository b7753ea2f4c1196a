// The Windows directory of the running desktop.
#pragma once

#include <filesystem>

namespace win16 {

// The desktop's Windows directory as an absolute path, made on first use;
// empty when the desktop was booted without one.
std::filesystem::path CurrentWindowsDirectory();

}  // namespace win16
