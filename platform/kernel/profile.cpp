#include "kernel/profile.h"

#include <cctype>
#include <cstring>
#include <fstream>
#include <sstream>
#include <strings.h>
#include <system_error>
#include <unistd.h>

#include "kernel/dos_names.h"

namespace win16 {

namespace {

std::string_view Trim(std::string_view text) {
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Empty views may carry no pointer at all, which strncasecmp must not see.
    return a.empty() || strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The section name of a "[name]" line.
std::optional<std::string_view> SectionName(std::string_view line) {
    std::string_view text = Trim(line);
    if (text.empty() || text.front() != '[') return std::nullopt;
    std::size_t close = text.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return Trim(text.substr(1, close - 1));
}

// The key and the value of a "key=value" line; comments are not keys.
std::optional<std::pair<std::string_view, std::string_view>> KeyAndValue(std::string_view line) {
    std::string_view text = Trim(line);
    if (text.empty() || text.front() == ';' || text.front() == '[') return std::nullopt;
    std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return std::make_pair(Trim(text.substr(0, equals)), Trim(text.substr(equals + 1)));
}

std::string KeyLine(std::string_view key, std::string_view value) {
    std::string line(key);
    return line.append("=").append(value);
}

// Copies as much of `text` as fits with its terminator; returns the count copied.
INT CopyTruncated(std::string_view text, LPSTR buffer, INT bufferSize) {
    std::size_t count = std::min<std::size_t>(text.size(), std::size_t(bufferSize - 1));
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return INT(count);
}

// Copies names, each with its terminator, and one more terminator at the end.
// A list that does not fit is cut, still ends with two terminators, and
// counts as the buffer size less two.
INT CopyList(const std::vector<std::string>& names, LPSTR buffer, INT bufferSize) {
    if (bufferSize < 2) {
        buffer[0] = '\0';
        return 0;
    }
    std::size_t room = std::size_t(bufferSize) - 2;
    std::size_t used = 0;
    for (const std::string& name : names) {
        if (used + name.size() + 1 > room + 1) {
            if (used < room) std::memcpy(buffer + used, name.data(), room - used);
            buffer[room] = '\0';
            buffer[room + 1] = '\0';
            return INT(room);
        }
        std::memcpy(buffer + used, name.data(), name.size());
        used += name.size();
        buffer[used++] = '\0';
    }
    buffer[used] = '\0';
    return INT(used);
}

bool HasLineBreak(LPCSTR text) { return text != nullptr && std::strpbrk(text, "\r\n") != nullptr; }

}  // namespace

ProfileFile ProfileFile::Load(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    if (stream) text << stream.rdbuf();
    return FromText(text.str());
}

ProfileFile ProfileFile::FromText(std::string_view text) {
    ProfileFile file;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        file.lines_.push_back(Line{std::string(line)});
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return file;
}

std::optional<std::size_t> ProfileFile::FindSection(std::string_view section) const {
    const std::string_view wanted = Trim(section);
    for (std::size_t index = 0; index < lines_.size(); ++index) {
        std::optional<std::string_view> name = SectionName(lines_[index].text);
        if (name && SameName(*name, wanted)) return index;
    }
    return std::nullopt;
}

std::size_t ProfileFile::SectionEnd(std::size_t header) const {
    std::size_t index = header + 1;
    while (index < lines_.size() && !SectionName(lines_[index].text)) ++index;
    return index;
}

// One pass over the section: a line that starts the next section ends it.
std::optional<std::size_t> ProfileFile::FindKey(std::size_t header, std::string_view key) const {
    const std::string_view wanted = Trim(key);
    for (std::size_t index = header + 1; index < lines_.size() && !SectionName(lines_[index].text); ++index) {
        auto pair = KeyAndValue(lines_[index].text);
        if (pair && SameName(pair->first, wanted)) return index;
    }
    return std::nullopt;
}

std::optional<std::string> ProfileFile::Value(std::string_view section, std::string_view key) const {
    std::optional<std::size_t> header = FindSection(section);
    if (!header) return std::nullopt;
    std::optional<std::size_t> line = FindKey(*header, key);
    if (!line) return std::nullopt;
    return std::string(KeyAndValue(lines_[*line].text)->second);
}

bool ProfileFile::HasSection(std::string_view section) const { return FindSection(section).has_value(); }

std::vector<std::string> ProfileFile::Keys(std::string_view section) const {
    std::vector<std::string> keys;
    std::optional<std::size_t> header = FindSection(section);
    if (!header) return keys;
    const std::size_t end = SectionEnd(*header);
    for (std::size_t index = *header + 1; index < end; ++index) {
        if (auto pair = KeyAndValue(lines_[index].text)) keys.emplace_back(pair->first);
    }
    return keys;
}

std::vector<std::string> ProfileFile::Sections() const {
    std::vector<std::string> sections;
    for (const Line& line : lines_) {
        if (auto name = SectionName(line.text)) sections.emplace_back(*name);
    }
    return sections;
}

void ProfileFile::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    std::optional<std::size_t> header = FindSection(section);
    if (!header) {
        // A new section is set off from the one before by a blank line.
        if (!lines_.empty() && !Trim(lines_.back().text).empty()) lines_.push_back(Line{""});
        std::string headerLine = "[";
        headerLine.append(Trim(section)).append("]");
        lines_.push_back(Line{headerLine});
        lines_.push_back(Line{KeyLine(Trim(key), Trim(value))});
        return;
    }
    if (std::optional<std::size_t> line = FindKey(*header, key)) {
        std::string_view existingKey = KeyAndValue(lines_[*line].text)->first;
        lines_[*line].text = KeyLine(existingKey, Trim(value));
        return;
    }
    // After the section's last non-blank line, so that the blank line that
    // separates it from the next section stays where it is.
    std::size_t insert = SectionEnd(*header);
    while (insert > *header + 1 && Trim(lines_[insert - 1].text).empty()) --insert;
    lines_.insert(lines_.begin() + std::ptrdiff_t(insert), Line{KeyLine(Trim(key), Trim(value))});
}

bool ProfileFile::RemoveKey(std::string_view section, std::string_view key) {
    std::optional<std::size_t> header = FindSection(section);
    if (!header) return false;
    std::optional<std::size_t> line = FindKey(*header, key);
    if (!line) return false;
    lines_.erase(lines_.begin() + std::ptrdiff_t(*line));
    return true;
}

bool ProfileFile::RemoveSection(std::string_view section) {
    std::optional<std::size_t> header = FindSection(section);
    if (!header) return false;
    lines_.erase(lines_.begin() + std::ptrdiff_t(*header), lines_.begin() + std::ptrdiff_t(SectionEnd(*header)));
    return true;
}

std::string ProfileFile::Text() const {
    std::string text;
    for (const Line& line : lines_) text += line.text + "\n";
    return text;
}

bool ProfileFile::SaveAs(const std::filesystem::path& path) const {
    std::filesystem::path temporary = path;
    temporary += ".new-" + std::to_string(::getpid());
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        if (!stream) return false;
        stream << Text();
        if (!stream.flush()) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) std::filesystem::remove(temporary, error);
    return !error;
}

PrivateProfiles::PrivateProfiles(std::filesystem::path windowsDirectory)
    : windowsDirectory_(std::move(windowsDirectory)) {}

std::optional<std::filesystem::path> PrivateProfiles::Resolve(std::string_view fileName) const {
    if (fileName.empty()) return std::nullopt;
    if (!IsBareName(fileName)) return HostPath(fileName);
    if (windowsDirectory_.empty()) return std::nullopt;
    return PlaceInDirectory(windowsDirectory_, fileName);
}

INT PrivateProfiles::GetString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, INT bufferSize,
                               LPCSTR fileName) const {
    if (buffer == nullptr || bufferSize <= 0 || fileName == nullptr) return 0;
    std::optional<std::filesystem::path> path = Resolve(fileName);
    ProfileFile file = path ? ProfileFile::Load(*path) : ProfileFile();
    if (section == nullptr) return CopyList(file.Sections(), buffer, bufferSize);
    if (key == nullptr) return CopyList(file.Keys(section), buffer, bufferSize);
    if (std::optional<std::string> value = file.Value(section, key)) return CopyTruncated(*value, buffer, bufferSize);
    std::string_view fallback = defaultValue == nullptr ? "" : defaultValue;
    fallback = fallback.substr(0, fallback.find_last_not_of(' ') + 1);
    return CopyTruncated(fallback, buffer, bufferSize);
}

UINT PrivateProfiles::GetInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) const {
    if (section == nullptr || key == nullptr || fileName == nullptr) return UINT(defaultValue);
    std::optional<std::filesystem::path> path = Resolve(fileName);
    std::optional<std::string> value = path ? ProfileFile::Load(*path).Value(section, key) : std::nullopt;
    if (!value) return UINT(defaultValue);
    // Leading decimal digits make the number; anything else reads as 0.
    UINT number = 0;
    for (char c : *value) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        number = UINT(number * 10 + UINT(c - '0'));
    }
    return number;
}

BOOL PrivateProfiles::WriteString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) const {
    if (fileName == nullptr) return FALSE;
    // With nothing to write there is nothing held back to flush either.
    if (section == nullptr) return key == nullptr && value == nullptr ? TRUE : FALSE;
    if (Trim(section).empty() || HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) return FALSE;
    if (key != nullptr && Trim(key).empty()) return FALSE;
    std::optional<std::filesystem::path> path = Resolve(fileName);
    if (!path) return FALSE;
    // A file that exists but cannot be read is left alone, not replaced, and
    // so is a name the system cannot even look at (a link that loops, a
    // folder that may not be searched).
    std::error_code lookError;
    const bool present = std::filesystem::exists(*path, lookError);
    if (lookError || (present && !std::ifstream(*path, std::ios::binary))) return FALSE;
    std::string stored;
    if (present) {
        std::ifstream stream(*path, std::ios::binary);
        std::ostringstream text;
        text << stream.rdbuf();
        stored = text.str();
    }
    ProfileFile file = ProfileFile::FromText(stored);
    bool changed = true;
    if (key == nullptr) {
        changed = file.RemoveSection(section);
    } else if (value == nullptr) {
        changed = file.RemoveKey(section, key);
    } else {
        file.SetValue(section, key, value);
    }
    if (!changed) return TRUE;
    // Programs write the same settings again and again (some on every
    // repaint); a file that would come out byte for byte as it is stays as it
    // is, without a rewrite and a rename each time.
    if (present && file.Text() == stored) return TRUE;
    if (IsBareName(fileName)) {
        std::error_code ignored;
        std::filesystem::create_directories(windowsDirectory_, ignored);
    }
    return file.SaveAs(*path) ? TRUE : FALSE;
}

}  // namespace win16
