/*
 * Calls wsprintf and the lstr functions directly, without a task or fixture, and compares both the
 * returned values and the text written, including overlong output and null arguments.
 */
#include <string>

#include "support/platform_test.h"

namespace win16::testing {
namespace {

TEST(FormatTest, WsprintfFormatsAsWindowsDoes) {
    // Output stops at 1024 characters, so the 2000-character string at the end still fits here
    // with its terminator.
    char out[1100];
    EXPECT_EQ(wsprintf(out, "APINAME-%d", 7), 9);
    EXPECT_STREQ(out, "APINAME-7");
    // 0x1FFFF keeps 0xFFFF, which a signed 16-bit %d shows as -1.
    wsprintf(out, "%d %d", (INT)-5, 0x1FFFF);  // only the low word of a 16-bit argument counts
    EXPECT_STREQ(out, "-5 -1");
    wsprintf(out, "%ld|%lu|%lx", (LONG)-70000, (DWORD)4000000000u, (DWORD)0xABCDEF);
    EXPECT_STREQ(out, "-70000|4000000000|abcdef");
    wsprintf(out, "[%5d][%-5d][%05d][%c][%s][%.2s][%%]", 42, 42, 42, 'x', "text", "text");
    EXPECT_STREQ(out, "[   42][42   ][00042][x][text][te][%]");
    wsprintf(out, "%04X %x %u", 0xBEEF, 255, (UINT)65535);
    EXPECT_STREQ(out, "BEEF ff 65535");
    const std::string longText(2000, 'a');
    EXPECT_EQ(wsprintf(out, "%s", longText.c_str()), 1024);
}

TEST(FormatTest, StringComparisons) {
    EXPECT_EQ(lstrcmp("Mode", "mode") != 0, true);
    EXPECT_EQ(lstrcmpi("Mode", "mODE"), 0);
    EXPECT_LT(lstrcmpi("abc", "ABD"), 0);
    EXPECT_GT(lstrcmp("b", "a"), 0);
    char buffer[8];
    EXPECT_EQ(lstrlen(lstrcpy(buffer, "KorVane")), 7);
    // Null is accepted: its length is 0.
    EXPECT_EQ(lstrlen(nullptr), 0);
    EXPECT_EQ(lstrcpy(nullptr, "x"), nullptr);
}

}  // namespace
}  // namespace win16::testing
