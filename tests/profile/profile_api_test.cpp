// The profile and file functions as programs call them, on a booted desktop
// whose Windows directory is a temporary folder.
#include <chrono>
#include <cstring>
#include <string>

#include "support/platform_test.h"
#include "temporary_folder.h"

namespace {

// Drives the profile calls against real files: the tests write through the API, then check the
// text on disk or what the getters return. Names given without a path resolve into the configured
// Windows directory, so ReadText looks for the results there. Reading back in another case shows
// that section, key and file names match regardless of case.
class ProfileApiTest : public win16::testing::PlatformTest {
protected:
    std::filesystem::path WindowsDirectory() { return system().config().windowsDirectory; }
};

TEST_F(ProfileApiTest, BareNamesLiveInTheWindowsDirectory) {
    ASSERT_TRUE(WritePrivateProfileString("KORVANE", "APINAME-1", "none", "korvane.ini"));
    EXPECT_EQ(ReadText(WindowsDirectory() / "korvane.ini"), "[KORVANE]\nAPINAME-1=none\n");
    char buffer[30];
    EXPECT_EQ(GetPrivateProfileString("korvane", "apiname-1", "nine", buffer, sizeof buffer, "KORVANE.INI"), 4);
    EXPECT_STREQ(buffer, "none");
    // An absent key has its default copied and counted just like a stored value.
    EXPECT_EQ(GetPrivateProfileString("KORVANE", "APINAME-2", "nine", buffer, sizeof buffer, "korvane.ini"), 4);
    EXPECT_STREQ(buffer, "nine");
    ASSERT_TRUE(WritePrivateProfileString("KORVANE", "APICOLOR-1", "16777215", "korvane.ini"));
    // The result keeps the low 16 bits: 16777215 is 0xFFFFFF, so 0xFFFF, or 65535, comes back.
    EXPECT_EQ(GetPrivateProfileInt("KORVANE", "APICOLOR-1", 5, "korvane.ini"), UINT(16777215 % 65536));
}

// A setting written again as it stands leaves the file alone; one that
// differs replaces it.
TEST_F(ProfileApiTest, WritingTheSameValueAgainLeavesTheFileAlone) {
    const std::filesystem::path file = WindowsDirectory() / "korvane.ini";
    ASSERT_TRUE(WritePrivateProfileString("KORVANE", "APICOLOR-1", "255", "korvane.ini"));
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    // Backdated by an hour so that a rewrite shows in the time stamp, however quickly the calls
    // follow one another.
    std::filesystem::last_write_time(file, old);
    ASSERT_TRUE(WritePrivateProfileString("KORVANE", "APICOLOR-1", "255", "korvane.ini"));
    EXPECT_EQ(std::filesystem::last_write_time(file), old);
    ASSERT_TRUE(WritePrivateProfileString("KORVANE", "APICOLOR-1", "256", "korvane.ini"));
    EXPECT_NE(std::filesystem::last_write_time(file), old);
    EXPECT_EQ(ReadText(file), "[KORVANE]\nAPICOLOR-1=256\n");
}

TEST_F(ProfileApiTest, ProfileStringsGoToWinIni) {
    ASSERT_TRUE(WriteProfileString("Desktop", "Wallpaper", "(None)"));
    EXPECT_EQ(ReadText(WindowsDirectory() / "WIN.INI"), "[Desktop]\nWallpaper=(None)\n");
    char buffer[16];
    // The count leaves out the terminating null: six characters for (None).
    EXPECT_EQ(GetProfileString("DESKTOP", "wallpaper", "", buffer, sizeof buffer), 6);
    EXPECT_STREQ(buffer, "(None)");
}

TEST_F(ProfileApiTest, GetWindowsDirectoryCopiesOrAsksForMoreRoom) {
    std::string expected = std::filesystem::absolute(WindowsDirectory()).string();
    char buffer[512];
    EXPECT_EQ(GetWindowsDirectory(buffer, sizeof buffer), expected.size());
    EXPECT_EQ(std::string(buffer), expected);
    // Two bytes cannot hold the path, so the result is the room needed, terminating null included;
    // a successful copy counts the characters alone.
    EXPECT_EQ(GetWindowsDirectory(buffer, 2), expected.size() + 1);
}

}  // namespace
