// File names as programs give them, and where they are on the host.
//
// Programs write DOS-style names: either a bare name ("KORVANE.INI"), which
// the profile functions keep in the Windows directory and OpenFile searches
// for, or a name with a directory part, separated by '\' or '/'. Names
// compare without regard to case, as on the real system, while the host's
// file system is case-sensitive.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace win16 {

// True for a name without a directory or drive part.
bool IsBareName(std::string_view name);

// The host path of a program's file name: '\' becomes '/'.
std::filesystem::path HostPath(std::string_view name);

// The entry of `directory` whose name equals `name` without regard to case,
// preferring an exact match; nothing when there is none.
std::optional<std::filesystem::path> FindInDirectory(const std::filesystem::path& directory, std::string_view name);

// Where a bare name lives in `directory`: the existing entry of that name in
// any case, or else the name as given.
std::filesystem::path PlaceInDirectory(const std::filesystem::path& directory, std::string_view name);

}  // namespace win16
