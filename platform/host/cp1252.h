// The desktop keeps text in the ANSI character set of Windows 3.1 (cp1252);
// its front ends speak UTF-8. These two conversions sit at the border.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace win16::host {

// UTF-8 for cp1252 bytes. Bytes that cp1252 leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) become U+FFFD, so that any byte string converts.
std::string Utf8FromCp1252(std::string_view bytes);

// Why a UTF-8 text has no cp1252 form: the first character that cannot be
// converted, and where it starts (a byte offset into the text).
struct Cp1252Problem {
    std::size_t offset = 0;
    std::string message;
};

// cp1252 bytes for UTF-8 text, or the first character cp1252 cannot hold
// (or the first byte that is not UTF-8).
std::variant<std::string, Cp1252Problem> Cp1252FromUtf8(std::string_view text);

}  // namespace win16::host
