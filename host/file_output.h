// Files the host writes for its user (dumps, screenshots, recordings) are
// replaced whole or not at all: a failure leaves the old file as it was.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace korvane::host {

// Writes `bytes` to a temporary file beside `file`, then renames it into
// place; when `file` is a link, the file it leads to is replaced and the
// link stays. A device, pipe or socket (`/dev/stdout`, `/dev/null`) cannot
// be replaced and is written into instead. Returns an empty string on
// success, or a message naming the path and the system's reason.
std::string ReplaceFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace korvane::host
