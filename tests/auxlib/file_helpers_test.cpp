// AUXLIB's file routines, called through the module's exports on a booted
// desktop, each case in a folder of its own that is also the current
// directory, so that bare names have a home there.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/loaded_module.h"
#include "support/platform_test.h"

namespace {

using FileBlock = INT (*)(LPSTR, WORD, WORD, LPSTR);
using FileClear = INT (*)(LPSTR, WORD);
using FileName = INT (*)(LPSTR);

// The stream is a temporary that is destroyed at the end of the statement, so the bytes are
// flushed and the file is closed before the routine under test opens it.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string, just like an empty one, so the tests ask
// the filesystem separately whether a file exists.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

class FileHelpersTest : public win16::testing::PlatformTest {
protected:
    // The working directory is saved before it is changed, since TearDown has to put it back. The
    // process id in the folder name keeps test processes running at the same time out of each
    // other's files.
    void SetUp() override {
        PlatformTest::SetUp();
        folder_ = std::filesystem::temp_directory_path() / ("auxlib-files-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
        fread = module.Symbol<FileBlock>("FREAD");
        fwrite = module.Symbol<FileBlock>("FWRITE");
        fclear = module.Symbol<FileClear>("FCLEAR");
        fexist = module.Symbol<FileName>("FEXIST");
        fcreat = module.Symbol<FileName>("FCREAT");
        // A missing export is a fatal failure here, so the test body is skipped instead of calling
        // through a null pointer.
        ASSERT_TRUE(fread && fwrite && fclear && fexist && fcreat);
    }
    void TearDown() override {
        // The process leaves the folder before it is deleted, so later tests start in a directory
        // that still exists. Removal reports through the error code, so a leftover file raises no
        // exception.
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        PlatformTest::TearDown();
    }

    std::filesystem::path Here(const std::string& name) const { return folder_ / name; }
    std::filesystem::path WindowsDirectory() { return system().config().windowsDirectory; }
    // No file handle may stay open after a routine returns: the next handle
    // _lcreat gives is the first the table hands out.
    void ExpectNoHandleLeft(const std::string& what) {
        // If a routine kept the first free handle open, say 5, this probe would get 6 and differ
        // from the remembered 5. Opening the probe again after both are closed checks the premise
        // that a freed handle is handed out again.
        HFILE probe = _lcreat("probe.tmp", 0);
        HFILE second = _lcreat("probe2.tmp", 0);
        _lclose(second);
        _lclose(probe);
        HFILE again = _lcreat("probe.tmp", 0);
        EXPECT_EQ(again, probe) << what;
        _lclose(again);
        EXPECT_EQ(probe, firstHandle_) << what << ": a file was left open";
    }
    // Call this just before the calls to be checked: it records which handle comes first while
    // nothing of theirs is open, and ExpectNoHandleLeft compares against it.
    void RememberFirstHandle() {
        HFILE probe = _lcreat("probe.tmp", 0);
        _lclose(probe);
        firstHandle_ = probe;
    }

    LoadedModule module{AUXLIB_PATH};
    // These members hide the C library functions of the same names, so a bare fread or fwrite in a
    // test body calls the module's export.
    FileBlock fread = nullptr;
    FileBlock fwrite = nullptr;
    FileClear fclear = nullptr;
    FileName fexist = nullptr;
    FileName fcreat = nullptr;

private:
    std::filesystem::path folder_;
    std::filesystem::path previous_;
    // Starts as the error value, which no valid probe equals, so a check made without
    // RememberFirstHandle fails.
    HFILE firstHandle_ = HFILE_ERROR;
};

TEST_F(FileHelpersTest, FreadReadsWhatLiesAtThePositionUpToTheEnd) {
    std::string fifty;
    // The letters run A to Z and then A to X, so offset 10 holds K and a read from a wrong
    // position shows in the bytes as well as in the count.
    for (int i = 0; i < 50; i++) fifty += char('A' + i % 26);
    WriteBytes(Here("data.bin"), fifty);
    struct ReadCase {
        const char* what;
        WORD wPos;
        WORD wSize;
        INT expected;
        std::string bytes;
    };
    // The expected count is the smaller of the size asked for and what remains: 100 bytes at 10 of
    // 50 gives 40. A position at or past the end gives 0, not an error.
    const ReadCase cases[] = {
        {"from the start without a seek", 0, 5, 5, "ABCDE"},
        {"100 bytes at 10 of a 50-byte file", 10, 100, 40, fifty.substr(10)},
        {"at the end", 50, 10, 0, ""},
        {"past the end", 60, 100, 0, ""},
        {"nothing asked for", 3, 0, 0, ""},
    };
    for (const ReadCase& c : cases) {
        char buffer[200] = {};
        EXPECT_EQ(fread((LPSTR) "data.bin", c.wPos, c.wSize, buffer), c.expected) << c.what;
        // The string is built from an explicit length because the routine is not expected to
        // terminate the buffer. The guard keeps a negative count from turning into a huge unsigned
        // length.
        EXPECT_EQ(std::string(buffer, c.expected > 0 ? c.expected : 0), c.bytes) << c.what;
    }
    char buffer[100];
    EXPECT_EQ(fread((LPSTR) "missing.bin", 0, 4, buffer), -1);
    RememberFirstHandle();
    // One successful and one failing read both run between the two handle checks, so either path
    // would show a file left open.
    fread((LPSTR) "data.bin", 10, 100, buffer);
    fread((LPSTR) "missing.bin", 0, 4, buffer);
    ExpectNoHandleLeft("after FREAD");
}

TEST_F(FileHelpersTest, FwriteReplacesBytesInPlaceAndCreatesAMissingFile) {
    WriteBytes(Here("ten.bin"), "0123456789");
    // Offsets 2 to 5 are replaced and 6789 stays behind them: writing into an existing file must
    // not truncate it.
    EXPECT_EQ(fwrite((LPSTR) "ten.bin", 2, 4, (LPSTR) "ABCD"), 4);
    EXPECT_EQ(ReadBytes(Here("ten.bin")), "01ABCD6789");
    EXPECT_EQ(fwrite((LPSTR) "ten.bin", 0, 2, (LPSTR) "xy"), 2);
    EXPECT_EQ(ReadBytes(Here("ten.bin")), "xyABCD6789");
    // Four bytes at offset 8 of a ten-byte file overwrite the last two and add two more, making
    // twelve.
    EXPECT_EQ(fwrite((LPSTR) "ten.bin", 8, 4, (LPSTR) "WXYZ"), 4) << "appends where it runs past the end";
    EXPECT_EQ(ReadBytes(Here("ten.bin")), "xyABCD67WXYZ");

    EXPECT_EQ(fwrite((LPSTR) "new.bin", 0, 3, (LPSTR) "abc"), 3);
    EXPECT_EQ(ReadBytes(Here("new.bin")), "abc");
    // A missing file is created, but a missing folder is not.
    EXPECT_EQ(fwrite((LPSTR) "no-such-folder/x.bin", 0, 3, (LPSTR) "abc"), -1);
    EXPECT_FALSE(std::filesystem::exists(Here("no-such-folder")));

    // The existence test finds the Windows directory's file, so nothing is
    // created here, and the open, which does not search, fails.
    WriteBytes(WindowsDirectory() / "elsewhere.bin", "0123");
    EXPECT_EQ(fwrite((LPSTR) "elsewhere.bin", 0, 2, (LPSTR) "ab"), -1);
    EXPECT_FALSE(std::filesystem::exists(Here("elsewhere.bin")));
    EXPECT_EQ(ReadBytes(WindowsDirectory() / "elsewhere.bin"), "0123");

    RememberFirstHandle();
    fwrite((LPSTR) "ten.bin", 2, 2, (LPSTR) "..");
    // This write fails after the name was found elsewhere, so the handle check covers that path
    // too.
    fwrite((LPSTR) "elsewhere.bin", 0, 2, (LPSTR) "ab");
    ExpectNoHandleLeft("after FWRITE");
}

TEST_F(FileHelpersTest, FclearEmptiesOrDeletes) {
    WriteBytes(Here("full.bin"), "some bytes");
    // Mode 1 keeps the file and cuts it to zero length, hence the separate checks for existence
    // and size.
    EXPECT_EQ(fclear((LPSTR) "full.bin", 1), 1);
    ASSERT_TRUE(std::filesystem::exists(Here("full.bin")));
    EXPECT_EQ(std::filesystem::file_size(Here("full.bin")), 0u);
    EXPECT_EQ(fclear((LPSTR) "made.bin", 1), 1) << "mode 1 creates a missing file";
    EXPECT_TRUE(std::filesystem::exists(Here("made.bin")));

    EXPECT_EQ(fclear((LPSTR) "full.bin", 0), 1);
    EXPECT_FALSE(std::filesystem::exists(Here("full.bin")));
    EXPECT_EQ(fclear((LPSTR) "full.bin", 0), -1) << "deleting a missing file";
    EXPECT_EQ(fclear((LPSTR) "made.bin", 7), 1) << "any mode but 1 deletes";
    EXPECT_FALSE(std::filesystem::exists(Here("made.bin")));
    // Mode 1 can create a file but not the folder it would lie in, and reports that as -1.
    EXPECT_EQ(fclear((LPSTR) "no-such-folder/x.bin", 1), -1);

    WriteBytes(Here("again.bin"), "x");
    RememberFirstHandle();
    fclear((LPSTR) "again.bin", 1);
    fclear((LPSTR) "again.bin", 0);
    ExpectNoHandleLeft("after FCLEAR");
}

TEST_F(FileHelpersTest, FexistSearchesTheCurrentAndTheWindowsDirectory) {
    // An empty file is enough, since only existence is asked about and not content.
    WriteBytes(Here("here.ini"), "");
    WriteBytes(WindowsDirectory() / "korvane.ini", "[KORVANE]\n");
    EXPECT_EQ(fexist((LPSTR) "here.ini"), 1);
    EXPECT_EQ(fexist((LPSTR) "korvane.ini"), 1) << "only in the Windows directory";
    EXPECT_EQ(fexist((LPSTR) "KORVANE.INI"), 1) << "names compare without regard to case";
    EXPECT_EQ(fexist((LPSTR) "absent.ini"), 0);
    // A full path is looked up as given. The temporary path lives until the end of the statement,
    // so its character pointer stays valid during the call.
    EXPECT_EQ(fexist((LPSTR) Here("here.ini").c_str()), 1);
    EXPECT_EQ(fexist((LPSTR) Here("absent.ini").c_str()), 0);
    RememberFirstHandle();
    fexist((LPSTR) "here.ini");
    ExpectNoHandleLeft("after FEXIST");
}

TEST_F(FileHelpersTest, FcreatMakesAnEmptyFile) {
    WriteBytes(Here("old.bin"), "old contents");
    // An existing file is not refused: its contents are dropped and the call still counts as a
    // success.
    EXPECT_EQ(fcreat((LPSTR) "old.bin"), 1);
    EXPECT_EQ(std::filesystem::file_size(Here("old.bin")), 0u);
    EXPECT_EQ(fcreat((LPSTR) "fresh.bin"), 1);
    EXPECT_TRUE(std::filesystem::exists(Here("fresh.bin")));
    // Failure is 0 here, whereas FWRITE and FCLEAR report it as -1.
    EXPECT_EQ(fcreat((LPSTR) "no-such-folder/x.bin"), 0);
    RememberFirstHandle();
    fcreat((LPSTR) "fresh.bin");
    ExpectNoHandleLeft("after FCREAT");
}

}  // namespace
