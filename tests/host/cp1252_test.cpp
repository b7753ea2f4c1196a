/*
 * Checks conversion between Windows-1252 bytes and UTF-8 in both directions. Going to UTF-8 always
 * gives text, with a replacement character for bytes that have no meaning; coming back gives
 * either the bytes or a problem holding an offset and a message.
 */
#include <gtest/gtest.h>

#include "host/cp1252.h"

namespace win16::host {
namespace {

// The five undefined bytes all become U+FFFD, so they cannot make the return trip and the loop
// skips it for them. Zero is left out of the range.
TEST(Cp1252, EveryByteHasAUtf8FormAndTheDefinedOnesComeBack) {
    for (int value = 1; value < 256; ++value) {
        const std::string byte(1, static_cast<char>(value));
        const std::string text = Utf8FromCp1252(byte);
        const bool undefined = value == 0x81 || value == 0x8D || value == 0x8F || value == 0x90 || value == 0x9D;
        if (undefined) {
            EXPECT_EQ(text, "\xEF\xBF\xBD") << value;
            continue;
        }
        auto back = Cp1252FromUtf8(text);
        ASSERT_TRUE(std::holds_alternative<std::string>(back)) << value;
        EXPECT_EQ(std::get<std::string>(back), byte) << value;
    }
}

TEST(Cp1252, ConvertsTheUsualCharacters) {
    EXPECT_EQ(Utf8FromCp1252("Caf\xE9 \x80 \x93x\x94"), "Caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D");
    EXPECT_EQ(std::get<std::string>(Cp1252FromUtf8("Caf\xC3\xA9 \xE2\x82\xAC")), "Caf\xE9 \x80");
}

// The offset counts bytes from the start of the bad sequence, not characters or the byte where
// decoding stopped: in "x\xC3" it is 1, where the unfinished sequence begins. Valid characters
// without a Windows-1252 byte are named by code point, while malformed input is called "not
// UTF-8".
TEST(Cp1252, RefusesWhatItCannotHoldAndSaysWhere) {
    const std::vector<std::tuple<std::string, std::size_t, std::string>> table = {
        {"ab\xE2\x98\x83", 2, "U+2603"},     // a snowman
        {"\xEF\xBF\xBD", 0, "U+FFFD"},       // the replacement character itself
        {"x\xC3", 1, "not UTF-8"},           // cut short
        {"\xC0\xAF", 0, "not UTF-8"},        // overlong
        {"\xED\xA0\x80", 0, "not UTF-8"},    // a surrogate
        {"a\xF0\x9F\x98\x80", 1, "U+1F600"}, // outside the basic plane
    };
    for (const auto& [text, offset, words] : table) {
        auto result = Cp1252FromUtf8(text);
        ASSERT_TRUE(std::holds_alternative<Cp1252Problem>(result)) << text;
        EXPECT_EQ(std::get<Cp1252Problem>(result).offset, offset) << text;
        EXPECT_NE(std::get<Cp1252Problem>(result).message.find(words), std::string::npos)
            << std::get<Cp1252Problem>(result).message;
    }
}

}  // namespace
}  // namespace win16::host
