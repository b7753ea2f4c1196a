/*
 * Converts text between cp1252 bytes and UTF-8 one character at a time, with a Unicode code point
 * as the step between. Towards UTF-8, a byte becomes a code point and then one to three bytes, and
 * no byte is refused. Towards cp1252, a sequence is decoded and checked, then matched to a byte,
 * and the first failure ends the conversion with its offset. Both directions share the table for
 * 0x80 to 0x9F; outside that range a byte equals its code point.
 */
#include "host/cp1252.h"

#include <array>
#include <cstdio>
#include <optional>

namespace win16::host {

namespace {

// The characters of bytes 0x80 to 0x9F; 0 where cp1252 assigns none.
constexpr std::array<char32_t, 32> kHighCharacters = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

constexpr char32_t kReplacement = 0xFFFD;

// Three bytes are the longest form needed, as the codes passed in are byte values, table entries
// or the replacement, all below 0x10000. The euro sign 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& text, char32_t code) {
    if (code < 0x80) {
        text.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (code >> 6)));
        text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xE0 | (code >> 12)));
        text.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// Decodes the UTF-8 character at `offset`, moving `offset` past it; nothing
// for a malformed sequence, an overlong form or a surrogate.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& offset) {
    const auto lead = static_cast<unsigned char>(text[offset]);
    // Zero marks a byte that cannot start a character: a continuation byte, or 0xF8 and above.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || offset + length > text.size()) return std::nullopt;
    // The mask drops the length bits of the lead byte: 0x1F remains for two bytes, 0x0F for three,
    // 0x07 for four.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int index = 1; index < length; ++index) {
        const auto next = static_cast<unsigned char>(text[offset + index]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        code = (code << 6) | (next & 0x3F);
    }
    // Indexed by length, the lowest code that needs that many bytes. C0 80 decodes to 0, which is
    // below 0x80, and so is refused as overlong.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    offset += length;
    return code;
}

std::optional<char> Cp1252Byte(char32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
    for (std::size_t index = 0; index < kHighCharacters.size(); ++index)
        if (kHighCharacters[index] != 0 && kHighCharacters[index] == code) return static_cast<char>(0x80 + index);
    return std::nullopt;
}

std::string CodePointName(char32_t code) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
    return name;
}

}  // namespace

std::string Utf8FromCp1252(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        char32_t code = value;
        if (value >= 0x80 && value < 0xA0) code = kHighCharacters[value - 0x80] ? kHighCharacters[value - 0x80] : kReplacement;
        AppendUtf8(text, code);
    }
    return text;
}

std::variant<std::string, Cp1252Problem> Cp1252FromUtf8(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    std::size_t offset = 0;
    while (offset < text.size()) {
        const std::size_t start = offset;
        auto code = DecodeUtf8(text, offset);
        if (!code) return Cp1252Problem{start, "the text is not UTF-8 (a stray byte at this place)"};
        auto byte = Cp1252Byte(*code);
        if (!byte) {
            // DecodeUtf8 has moved the offset past the character, so this slice is exactly its own
            // bytes.
            std::string character(text.substr(start, offset - start));
            return Cp1252Problem{start, "the character \"" + character + "\" (" + CodePointName(*code) +
                                            ") has no place in the cp1252 character set of the desktop"};
        }
        bytes.push_back(*byte);
    }
    return bytes;
}

}  // namespace win16::host
