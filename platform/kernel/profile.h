// Profile (.ini) files and the semantics of the profile functions.
//
// A profile is text: "[section]" lines, each followed by "key=value" lines.
// Section and key names compare without regard to case; blanks around names
// and values do not count. Lines that are neither (comments, blank lines)
// are kept as they are when the file is rewritten. A file is replaced
// atomically: the new text goes to a file beside it, which is then renamed
// over it, so that a crash never leaves half a profile.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win16/types.h"

namespace win16 {

class ProfileFile {
public:
    // The contents of `path`; a missing or unreadable file reads as empty.
    static ProfileFile Load(const std::filesystem::path& path);
    static ProfileFile FromText(std::string_view text);

    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    bool HasSection(std::string_view section) const;
    // The keys of the first section of that name, in file order.
    std::vector<std::string> Keys(std::string_view section) const;
    std::vector<std::string> Sections() const;

    // Replaces the value in place, or adds the key at the end of its
    // section, or adds the section at the end of the file.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);
    // Each returns whether something was removed.
    bool RemoveKey(std::string_view section, std::string_view key);
    bool RemoveSection(std::string_view section);

    std::string Text() const;
    // Writes the text beside `path` and renames it over `path`.
    bool SaveAs(const std::filesystem::path& path) const;

private:
    struct Line {
        std::string text;
    };
    // Index of the header line of the first section of that name.
    std::optional<std::size_t> FindSection(std::string_view section) const;
    // One past the last line of the section whose header is at `header`.
    std::size_t SectionEnd(std::size_t header) const;
    std::optional<std::size_t> FindKey(std::size_t header, std::string_view key) const;

    std::vector<Line> lines_;
};

// The profile functions' rules over files in a Windows directory: a bare
// file name means that directory, buffers get truncated copies and a count,
// a NULL key lists the keys, a NULL value deletes a key. Every call reads
// the file afresh and every change writes it back at once.
class PrivateProfiles {
public:
    // An empty `windowsDirectory` leaves bare names without a home: they
    // read as missing files and cannot be written.
    explicit PrivateProfiles(std::filesystem::path windowsDirectory);

    INT GetString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, INT bufferSize,
                  LPCSTR fileName) const;
    UINT GetInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) const;
    BOOL WriteString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) const;

    // Where the file of that name is kept; nothing for a bare name when
    // there is no Windows directory.
    std::optional<std::filesystem::path> Resolve(std::string_view fileName) const;

private:
    std::filesystem::path windowsDirectory_;
};

}  // namespace win16
