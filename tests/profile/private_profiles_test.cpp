// The profile functions' rules, through PrivateProfiles over a temporary
// Windows directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "kernel/profile.h"
#include "temporary_folder.h"

namespace {

// Checks how PrivateProfiles reads and changes the sections and keys of a profile file. Where a
// read needs a file, the test writes it directly, and successful writes are judged by the whole
// text left on disk, so order, blank lines and spelling count too. A null section or key turns
// GetString into a listing, and a null value or key turns WriteString into a deletion. Bare file
// names lead to windows_, names with a directory are used as they stand.
class PrivateProfilesTest : public ::testing::Test {
protected:
    TemporaryFolder folder_;
    std::filesystem::path windows_ = folder_ / "windows";
    win16::PrivateProfiles profiles_{windows_};
};

struct GetCase {
    const char* what;
    const char* section;
    const char* key;
    const char* defaultValue;
    // Must stay below the 40 of the test's buffer, since the byte just past this size is looked
    // at.
    INT bufferSize;
    // Built with an explicit length, because a string made from a plain literal would end at the
    // first terminator.
    std::string expected;  // the buffer's contents, terminators included
    // Leaves out the last terminator but counts those after listed names: APINAME-1 and Empty give
    // 9 + 1 + 5 + 1 = 16.
    INT count;
};

TEST_F(PrivateProfilesTest, GetStringCopiesValueOrDefaultTruncatedToTheBuffer) {
    WriteText(windows_ / "korvane.ini", "[KORVANE]\nAPINAME-1=Notepad\nEmpty=\n\n[Other]\nx=1\n");
    // A cut value keeps room for its terminator: size 4 gives Not and count 3. A cut list ends in
    // two terminators, so size 8 holds 6 characters. The default is used when the key or section
    // is missing, not when the value is empty.
    const GetCase cases[] = {
        {"value", "KORVANE", "APINAME-1", "nine", 30, std::string("Notepad\0", 8), 7},
        {"names without case", "korvane", "apiname-1", "nine", 30, std::string("Notepad\0", 8), 7},
        {"missing key gives the default", "KORVANE", "APINAME-2", "nine", 30, std::string("nine\0", 5), 4},
        {"empty value is not the default", "KORVANE", "Empty", "nine", 30, std::string("\0", 1), 0},
        {"missing section gives the default", "Nothing", "APINAME-1", "none", 30, std::string("none\0", 5), 4},
        {"value cut to the buffer", "KORVANE", "APINAME-1", "nine", 4, std::string("Not\0", 4), 3},
        {"buffer of one", "KORVANE", "APINAME-1", "nine", 1, std::string("\0", 1), 0},
        {"default cut to the buffer", "KORVANE", "APINAME-2", "nine", 3, std::string("ni\0", 3), 2},
        {"NULL default", "KORVANE", "APINAME-2", nullptr, 30, std::string("\0", 1), 0},
        {"default loses trailing blanks", "KORVANE", "APINAME-2", "dflt  ", 30, std::string("dflt\0", 5), 4},
        {"NULL key lists the keys", "KORVANE", nullptr, "nine", 30, std::string("APINAME-1\0Empty\0\0", 17), 16},
        {"key list cut short", "KORVANE", nullptr, "nine", 8, std::string("APINAM\0\0", 8), 6},
        {"key list of a missing section", "Nothing", nullptr, "nine", 30, std::string("\0", 1), 0},
        {"NULL section lists the sections", nullptr, nullptr, "", 30, std::string("KORVANE\0Other\0\0", 15), 14},
    };
    for (const GetCase& c : cases) {
        char buffer[40];
        std::memset(buffer, '#', sizeof buffer);
        INT count = profiles_.GetString(c.section, c.key, c.defaultValue, buffer, c.bufferSize, "KORVANE.INI");
        EXPECT_EQ(count, c.count) << c.what;
        EXPECT_EQ(std::string(buffer, c.expected.size()), c.expected) << c.what;
        EXPECT_EQ(buffer[c.bufferSize], '#') << c.what << ": wrote past the buffer";
    }
}

TEST_F(PrivateProfilesTest, GetStringOfMissingFileOrBadArguments) {
    char buffer[16] = "unchanged";
    EXPECT_EQ(profiles_.GetString("S", "k", "none", buffer, sizeof buffer, "absent.ini"), 4);
    EXPECT_STREQ(buffer, "none");
    // No buffer, no room and no file name each give 0; a missing file is no such error and gives
    // the default.
    EXPECT_EQ(profiles_.GetString("S", "k", "none", nullptr, 16, "absent.ini"), 0);
    EXPECT_EQ(profiles_.GetString("S", "k", "none", buffer, 0, "absent.ini"), 0);
    EXPECT_EQ(profiles_.GetString("S", "k", "none", buffer, sizeof buffer, nullptr), 0);
}

TEST_F(PrivateProfilesTest, GetIntReadsLeadingDigits) {
    // Reading stops at the first character that is not a digit: 12ab gives 12, while -5 and abc
    // give 0. 70000 wraps at 16 bits to 4464. The default 9 comes back for a missing key or file,
    // not for a value without digits.
    WriteText(windows_ / "n.ini", "[S]\nn=42\nspaced =  7 \nneg=-5\ntext=abc\nmixed=12ab\nbig=70000\nempty=\n");
    const struct {
        const char* key;
        UINT expected;
    } cases[] = {{"n", 42}, {"spaced", 7}, {"neg", 0}, {"text", 0}, {"mixed", 12},
                 {"big", UINT(70000 % 65536)}, {"empty", 0}, {"missing", 9}};
    for (const auto& c : cases) EXPECT_EQ(profiles_.GetInt("S", c.key, 9, "n.ini"), c.expected) << c.key;
    EXPECT_EQ(profiles_.GetInt("S", "n", 9, "absent.ini"), 9u);
    EXPECT_EQ(profiles_.GetInt("S", nullptr, 9, "n.ini"), 9u);
}

// The colour profile writes 72 keys interleaved on its first run, and later
// runs replace the values where they stand.
TEST_F(PrivateProfilesTest, WritesKeepOrderAndReplaceInPlaceInTheWindowsDirectory) {
    for (int n = 1; n <= 36; ++n) {
        std::string name = "APINAME-" + std::to_string(n);
        std::string color = "APICOLOR-" + std::to_string(n);
        ASSERT_TRUE(profiles_.WriteString("KORVANE", name.c_str(), "none", "korvane.ini"));
        ASSERT_TRUE(profiles_.WriteString("KORVANE", color.c_str(), "none", "korvane.ini"));
    }
    ASSERT_TRUE(profiles_.WriteString("KORVANE", "APINAME-1", "Notepad", "KORVANE.INI"));
    // The section and key are matched without case, and the line keeps the spelling it was first
    // written with, as the expected text shows.
    ASSERT_TRUE(profiles_.WriteString("korvane", "apicolor-1", "16777215", "korvane.ini"));
    // An empty value keeps the key, with nothing after the equals sign; a null value would delete
    // it.
    ASSERT_TRUE(profiles_.WriteString("KORVANE", "APINAME-2", "", "korvane.ini"));

    std::string expected = "[KORVANE]\nAPINAME-1=Notepad\nAPICOLOR-1=16777215\nAPINAME-2=\nAPICOLOR-2=none\n";
    for (int n = 3; n <= 36; ++n) {
        expected += "APINAME-" + std::to_string(n) + "=none\nAPICOLOR-" + std::to_string(n) + "=none\n";
    }
    EXPECT_EQ(ReadText(windows_ / "korvane.ini"), expected);
    // One file, whatever the case of the name, and no temporary left beside it.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(windows_)) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(PrivateProfilesTest, NullValueDeletesKeyAndNullKeyDeletesSection) {
    WriteText(windows_ / "d.ini", "[A]\na=1\nb=2\n\n[B]\nc=3\n");
    EXPECT_TRUE(profiles_.WriteString("A", "a", nullptr, "d.ini"));
    EXPECT_EQ(ReadText(windows_ / "d.ini"), "[A]\nb=2\n\n[B]\nc=3\n");
    // b matches [B]. The blank line before that section belongs to [A] and stays.
    EXPECT_TRUE(profiles_.WriteString("b", nullptr, nullptr, "d.ini"));
    EXPECT_EQ(ReadText(windows_ / "d.ini"), "[A]\nb=2\n\n");
    // Deleting what is not there succeeds, and for a missing file it does so without making one.
    EXPECT_TRUE(profiles_.WriteString("A", "missing", nullptr, "d.ini"));
    EXPECT_TRUE(profiles_.WriteString("A", "k", nullptr, "never.ini"));
    EXPECT_FALSE(std::filesystem::exists(windows_ / "never.ini"));
}

TEST_F(PrivateProfilesTest, WriteRefusesBadArguments) {
    EXPECT_FALSE(profiles_.WriteString(nullptr, "k", "v", "w.ini"));
    // With nothing at all to write the call succeeds, yet makes no file, as the last check shows.
    EXPECT_TRUE(profiles_.WriteString(nullptr, nullptr, nullptr, "w.ini"));
    EXPECT_FALSE(profiles_.WriteString("S", "k", "v", nullptr));
    EXPECT_FALSE(profiles_.WriteString("S", "k", "two\nlines", "w.ini"));
    EXPECT_FALSE(profiles_.WriteString("S", "", "v", "w.ini"));
    EXPECT_FALSE(profiles_.WriteString("", "k", "v", "w.ini"));
    EXPECT_FALSE(std::filesystem::exists(windows_ / "w.ini"));
}

TEST_F(PrivateProfilesTest, NameWithDirectoryIsUsedAsGiven) {
    std::filesystem::path elsewhere = folder_ / "elsewhere" / "e.ini";
    std::filesystem::create_directories(elsewhere.parent_path());
    std::string dosName = elsewhere.string();
    std::replace(dosName.begin(), dosName.end(), '/', '\\');
    ASSERT_TRUE(profiles_.WriteString("S", "k", "v", dosName.c_str()));
    EXPECT_EQ(ReadText(elsewhere), "[S]\nk=v\n");
    EXPECT_FALSE(std::filesystem::exists(windows_ / "e.ini"));
    // A missing directory is not created for the write, so it fails.
    EXPECT_FALSE(profiles_.WriteString("S", "k", "v", (folder_ / "no" / "such" / "x.ini").c_str()));
}

// A profile that links to itself cannot be looked at: it reads as missing,
// and a write leaves it as it is and says so.
TEST_F(PrivateProfilesTest, AProfileThatCannotBeLookedAtReadsAsMissingAndIsLeftAlone) {
    std::filesystem::create_directories(windows_);
    // The target is relative to the link's own directory, so the link resolves to itself without
    // end.
    std::filesystem::create_symlink("loop.ini", windows_ / "loop.ini");
    char buffer[8];
    EXPECT_EQ(profiles_.GetString("S", "k", "none", buffer, sizeof buffer, "loop.ini"), 4);
    EXPECT_STREQ(buffer, "none");
    EXPECT_FALSE(profiles_.WriteString("S", "k", "v", "loop.ini"));
    EXPECT_TRUE(std::filesystem::is_symlink(windows_ / "loop.ini"));
}

TEST(PrivateProfilesWithoutWindowsDirectory, BareNamesReadAsMissingAndCannotBeWritten) {
    win16::PrivateProfiles profiles{std::filesystem::path()};
    char buffer[8];
    EXPECT_EQ(profiles.GetString("S", "k", "none", buffer, sizeof buffer, "x.ini"), 4);
    EXPECT_FALSE(profiles.WriteString("S", "k", "v", "x.ini"));
    // Without a Windows directory, a bare name must not turn into a file in the current directory.
    EXPECT_FALSE(std::filesystem::exists("x.ini"));
}

}  // namespace
