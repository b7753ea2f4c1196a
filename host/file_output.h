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

// Whether `file` names a device, pipe or socket: something that keeps all
// that is written to it, instead of a file whose contents can be replaced.
bool IsStream(const std::filesystem::path& file);

// Opens a stream for writing and closes it again, writing nothing: an empty
// string when it can be written, else a message naming it and the reason.
std::string CheckStream(const std::filesystem::path& file);

}  // namespace korvane::host
