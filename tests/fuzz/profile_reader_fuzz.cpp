// Fuzz target: the profile reader. The first line of the input names a
// section and a key; the rest is the file. Lookups, edits and a rewrite must
// work on any text, and what is written must read back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "kernel/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t newline = input.find('\n');
    std::string_view names = input.substr(0, newline);
    std::string_view text = newline == std::string_view::npos ? std::string_view{} : input.substr(newline + 1);
    std::size_t tab = names.find('\t');
    std::string_view section = names.substr(0, tab);
    std::string_view key = tab == std::string_view::npos ? std::string_view{} : names.substr(tab + 1);

    win16::ProfileFile file = win16::ProfileFile::FromText(text);
    (void)file.Value(section, key);
    (void)file.Keys(section);
    (void)file.Sections();
    (void)file.HasSection(section);
    // Names with line breaks or brackets are refused by the profile functions
    // before they reach the file, so only plain names are written here.
    const bool plain = section.find_first_of("\r\n[]") == std::string_view::npos &&
                       key.find_first_of("\r\n=[;") == std::string_view::npos && !section.empty() && !key.empty() &&
                       section.find_first_not_of(" \t") != std::string_view::npos &&
                       key.find_first_not_of(" \t") != std::string_view::npos;
    if (plain) {
        file.SetValue(section, key, "fuzzed value");
        win16::ProfileFile again = win16::ProfileFile::FromText(file.Text());
        if (again.Value(section, key) != std::optional<std::string>("fuzzed value")) __builtin_trap();
        file.RemoveKey(section, key);
        file.RemoveSection(section);
    }
    return 0;
}
