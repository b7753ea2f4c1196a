// The file functions as programs call them, on a booted desktop whose
// Windows directory is a temporary folder.
#include <cstring>
#include <string>

#include "support/platform_test.h"
#include "temporary_folder.h"

namespace {

// Calls the file functions by their global names on the desktop that the base fixture sets up, so
// paths, modes and handles pass through the layer that programs use. Files go into the Windows
// directory named by the desktop's config.
class FilesApiTest : public win16::testing::PlatformTest {
protected:
    std::filesystem::path WindowsDirectory() { return system().config().windowsDirectory; }
};

TEST_F(FilesApiTest, OpenFileFindsBareNamesInTheWindowsDirectory) {
    WriteText(WindowsDirectory() / "korvane.ini", "[KORVANE]\n");
    OFSTRUCT info;
    EXPECT_NE(OpenFile("korvane.ini", &info, OF_EXIST), HFILE_ERROR);
    // szPathName holds a full path, so the directory from the config is made absolute before
    // comparing.
    EXPECT_EQ(std::string(info.szPathName), (std::filesystem::absolute(WindowsDirectory()) / "korvane.ini").string());
    EXPECT_EQ(OpenFile("absent-file.ini", &info, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(info.nErrCode, 2);
}

TEST_F(FilesApiTest, LowLevelFileCallsRoundTrip) {
    std::string path = (WindowsDirectory() / "data.bin").string();
    HFILE created = _lcreat(path.c_str(), 0);
    ASSERT_NE(created, HFILE_ERROR);
    EXPECT_EQ(_lwrite(created, "0123456789", 10), 10);
    EXPECT_EQ(_lclose(created), 0);
    HFILE file = _lopen(path.c_str(), READ_WRITE | OF_SHARE_DENY_NONE);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(_llseek(file, 2, 0), 2);
    // Two bytes at offset 2 replace the digits 2 and 3; _lopen has kept the rest.
    EXPECT_EQ(_lwrite(file, "AB", 2), 2);
    EXPECT_EQ(_llseek(file, 0, 0), 0);
    char buffer[16] = {};
    EXPECT_EQ(_lread(file, buffer, sizeof buffer), 10);
    EXPECT_EQ(std::string(buffer, 10), "01AB456789");
    EXPECT_EQ(_lclose(file), 0);
    EXPECT_EQ(_lclose(file), HFILE_ERROR);
    EXPECT_EQ(_lopen(nullptr, READ), HFILE_ERROR);
    // 3 is none of the access modes READ, WRITE and READ_WRITE, which are 0 to 2.
    EXPECT_EQ(_lopen(path.c_str(), 3), HFILE_ERROR);
    EXPECT_EQ(_lread(HFILE(99), buffer, 4), UINT(HFILE_ERROR));
}

}  // namespace
