// OpenFile's search, modes and OFSTRUCT, through FileOpener with a temporary
// current directory and Windows directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "kernel/open_file.h"
#include "temporary_folder.h"

namespace {

// Tries FileOpener on a current directory and a Windows directory laid out under one temporary
// folder. both.txt lies in both with different contents and only.ini just in the second, so what a
// handle reads tells where the search ended. The opener returns handles of files_, through which
// the tests read, write and close, and reports path and error code in the OFSTRUCT. The current
// directory belongs to the whole process, so SetUp changes it and TearDown puts it back.
class OpenFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(current_);
        std::filesystem::create_directories(windows_);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(current_);
        WriteText(current_ / "both.txt", "current");
        WriteText(windows_ / "both.txt", "windows");
        WriteText(windows_ / "only.ini", "in windows");
        WriteText(current_ / "Mixed.TXT", "mixed");
    }
    // Runs before the members are destroyed, so the process is out of current_ when folder_ goes.
    void TearDown() override { std::filesystem::current_path(previous_); }

    // Uses up the handle: it is closed after one read of at most 64 bytes. A failed read gives a
    // text that matches none of the expected contents.
    std::string Contents(HFILE file) {
        char buffer[64];
        UINT count = files_.Read(file, buffer, sizeof buffer);
        files_.Close(file);
        return count == UINT(HFILE_ERROR) ? "<error>" : std::string(buffer, count);
    }

    // Members are initialised in this order: the paths need folder_, and opener_ needs files_ and
    // windows_, so it comes last.
    TemporaryFolder folder_;
    std::filesystem::path current_ = folder_ / "current";
    std::filesystem::path windows_ = folder_ / "windows";
    std::filesystem::path previous_;
    win16::FileTable files_;
    win16::FileOpener opener_{files_, windows_};
};

TEST_F(OpenFileTest, BareNamesAreSearchedInTheCurrentThenTheWindowsDirectory) {
    std::string dosPath = (windows_ / "only.ini").string();
    std::replace(dosPath.begin(), dosPath.end(), '/', '\\');
    // Case does not matter in the search, but szPathName gives the name as it is on disk. A name
    // found nowhere is reported under the current directory.
    const struct {
        std::string name;
        std::string contents;  // empty when the file is not found
        UINT error;
        std::filesystem::path pathName;
    } cases[] = {
        {"both.txt", "current", 0, current_ / "both.txt"},
        {"only.ini", "in windows", 0, windows_ / "only.ini"},
        {"ONLY.INI", "in windows", 0, windows_ / "only.ini"},
        {"mixed.txt", "mixed", 0, current_ / "Mixed.TXT"},
        {dosPath, "in windows", 0, windows_ / "only.ini"},
        {"nothere.txt", "", win16::ErrorFileNotFound, current_ / "nothere.txt"},
        {"sub/nothere.txt", "", win16::ErrorPathNotFound, current_ / "sub" / "nothere.txt"},
    };
    for (const auto& c : cases) {
        OFSTRUCT info;
        // Filled with junk so that a field Open fails to set cannot pass for a right one, above
        // all nErrCode, which must be 0 on success.
        std::memset(&info, 0x55, sizeof info);
        HFILE file = opener_.Open(c.name.c_str(), &info, OF_READ | OF_SHARE_DENY_WRITE);
        EXPECT_EQ(info.cBytes, sizeof(OFSTRUCT)) << c.name;
        EXPECT_EQ(info.fFixedDisk, 1) << c.name;
        EXPECT_EQ(info.nErrCode, c.error) << c.name;
        EXPECT_EQ(std::string(info.szPathName), c.pathName.string()) << c.name;
        if (c.contents.empty()) {
            EXPECT_EQ(file, HFILE_ERROR) << c.name;
        } else {
            EXPECT_EQ(Contents(file), c.contents) << c.name;
        }
    }
    EXPECT_EQ(files_.OpenCount(), 0u);
}

TEST_F(OpenFileTest, ExistParseAndReopen) {
    OFSTRUCT info;
    HFILE exists = opener_.Open("only.ini", &info, OF_EXIST);
    EXPECT_NE(exists, HFILE_ERROR);
    EXPECT_EQ(files_.OpenCount(), 0u) << "OF_EXIST closes the file again";
    EXPECT_EQ(std::string(info.szPathName), (windows_ / "only.ini").string());
    // OF_REOPEN takes the path that the first call left in info, so no other Open may use info in
    // between.
    EXPECT_EQ(Contents(opener_.Open(nullptr, &info, OF_REOPEN | OF_READ)), "in windows");
    EXPECT_EQ(opener_.Open("absent.ini", &info, OF_EXIST), HFILE_ERROR);

    EXPECT_EQ(opener_.Open("new.txt", &info, OF_PARSE), 0);
    EXPECT_EQ(std::string(info.szPathName), (current_ / "new.txt").string());
    EXPECT_FALSE(std::filesystem::exists(current_ / "new.txt"));
    EXPECT_EQ(files_.OpenCount(), 0u);
}

TEST_F(OpenFileTest, CreateMakesBareNamesInTheCurrentDirectory) {
    OFSTRUCT info;
    HFILE file = opener_.Open("only.ini", &info, OF_CREATE | OF_READWRITE | OF_SHARE_EXCLUSIVE);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(files_.Write(file, "made", 4), 4);
    files_.Close(file);
    EXPECT_EQ(ReadText(current_ / "only.ini"), "made");
    // Creating does not search the Windows directory, so the file of that name there keeps its
    // contents.
    EXPECT_EQ(ReadText(windows_ / "only.ini"), "in windows");

    HFILE emptied = opener_.Open("both.txt", &info, OF_CREATE);
    ASSERT_NE(emptied, HFILE_ERROR);
    files_.Close(emptied);
    EXPECT_EQ(ReadText(current_ / "both.txt"), "");
    EXPECT_EQ(opener_.Open("no/such/dir.txt", &info, OF_CREATE), HFILE_ERROR);
    EXPECT_EQ(info.nErrCode, win16::ErrorPathNotFound);
}

TEST_F(OpenFileTest, DeleteRemovesTheFileFound) {
    OFSTRUCT info;
    // OF_DELETE does search: only.ini is not in the current directory, so the one in the Windows
    // directory goes and a second call finds nothing.
    EXPECT_EQ(opener_.Open("only.ini", &info, OF_DELETE), TRUE);
    EXPECT_FALSE(std::filesystem::exists(windows_ / "only.ini"));
    EXPECT_EQ(opener_.Open("only.ini", &info, OF_DELETE), HFILE_ERROR);
    EXPECT_EQ(info.nErrCode, win16::ErrorFileNotFound);
}

TEST_F(OpenFileTest, ReadWriteOpensAnExistingFileWithoutCuttingIt) {
    OFSTRUCT info;
    HFILE file = opener_.Open("both.txt", &info, OF_READWRITE);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(files_.Seek(file, 2, 0), 2);
    EXPECT_EQ(files_.Write(file, "RR", 2), 2);
    files_.Close(file);
    EXPECT_EQ(ReadText(current_ / "both.txt"), "cuRRent");
    HFILE writeOnly = opener_.Open("both.txt", &info, OF_WRITE);
    char buffer[4];
    EXPECT_EQ(files_.Read(writeOnly, buffer, 4), UINT(HFILE_ERROR));
    files_.Close(writeOnly);
}

TEST_F(OpenFileTest, BadArgumentsFail) {
    OFSTRUCT info;
    EXPECT_EQ(opener_.Open("both.txt", nullptr, OF_READ), HFILE_ERROR);
    EXPECT_EQ(opener_.Open(nullptr, &info, OF_READ), HFILE_ERROR);
    EXPECT_EQ(info.nErrCode, win16::ErrorFileNotFound);
    EXPECT_EQ(opener_.Open("", &info, OF_EXIST), HFILE_ERROR);
    // The two flags together make 3, which is not an access mode.
    EXPECT_EQ(opener_.Open("both.txt", &info, OF_WRITE | OF_READWRITE), HFILE_ERROR);
    EXPECT_EQ(info.nErrCode, win16::ErrorInvalidAccess);
    EXPECT_EQ(files_.OpenCount(), 0u);
}

}  // namespace
