// The HFILE table: handles, reads and writes, seeks, and every bad handle.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kernel/file_table.h"
#include "temporary_folder.h"

namespace {

using win16::FileAccess;
using win16::FileTable;

// Checks FileTable against real files, each test with its own temporary folder and its own table,
// so handle numbers start afresh. Handles from Create or Open go into Read, Write, Seek and Close;
// the results show in the returned counts and positions, in LastError and OpenCount, and in the
// bytes left on disk. Failed reads and writes give HFILE_ERROR as a UINT, a failed Seek gives -1.
TEST(FileTable, WriteSeekReadRoundTrip) {
    TemporaryFolder folder;
    FileTable files;
    HFILE file = files.Create(folder / "a.bin", FileAccess::ReadWrite, 0);
    ASSERT_GE(file, FileTable::FirstHandle);
    EXPECT_EQ(files.Write(file, "hello world", 11), 11);
    EXPECT_EQ(files.Seek(file, 0, 0), 0);
    char buffer[32] = {};
    EXPECT_EQ(files.Read(file, buffer, 5), 5);
    EXPECT_EQ(std::string(buffer, 5), "hello");
    // Origin 1 counts from the position, 5 + 1 = 6, and origin 2 on the next line from the end, 11
    // - 5 = 6.
    EXPECT_EQ(files.Seek(file, 1, 1), 6);
    EXPECT_EQ(files.Seek(file, -5, 2), 6);
    EXPECT_EQ(files.Read(file, buffer, sizeof buffer), 5);
    EXPECT_EQ(std::string(buffer, 5), "world");
    EXPECT_EQ(files.Read(file, buffer, sizeof buffer), 0);
    EXPECT_EQ(files.Close(file), 0);
    EXPECT_EQ(files.OpenCount(), 0u);
    EXPECT_EQ(ReadText(folder / "a.bin"), "hello world");
}

TEST(FileTable, ClosedHandlesAreGivenOutAgainLowestFirst) {
    TemporaryFolder folder;
    WriteText(folder / "f", "x");
    FileTable files;
    HFILE first = files.Open(folder / "f", FileAccess::Read);
    HFILE second = files.Open(folder / "f", FileAccess::Read);
    HFILE third = files.Open(folder / "f", FileAccess::Read);
    EXPECT_EQ(first, 5);
    EXPECT_EQ(second, 6);
    EXPECT_EQ(third, 7);
    EXPECT_EQ(files.Close(second), 0);
    // Handle 6 is free between 5 and 7, so the next open must take it and not go on to 8.
    EXPECT_EQ(files.Open(folder / "f", FileAccess::Read), second);
}

TEST(FileTable, UnknownHandlesFailEverywhere) {
    TemporaryFolder folder;
    FileTable files;
    HFILE closed = files.Create(folder / "c", FileAccess::ReadWrite, 0);
    files.Close(closed);
    char buffer[4];
    // Numbers below the first handle, one already closed, one never given out and a negative one
    // must all fail alike.
    for (HFILE handle : {HFILE(0), HFILE(4), closed, HFILE(99), HFILE(-1)}) {
        EXPECT_EQ(files.Seek(handle, 0, 0), -1) << handle;
        EXPECT_EQ(files.Read(handle, buffer, 4), UINT(HFILE_ERROR)) << handle;
        EXPECT_EQ(files.Write(handle, "abcd", 4), UINT(HFILE_ERROR)) << handle;
        EXPECT_EQ(files.Close(handle), HFILE_ERROR) << handle;
        EXPECT_EQ(files.LastError(), win16::ErrorInvalidHandle) << handle;
    }
}

TEST(FileTable, AccessModesAndBadArgumentsAreEnforced) {
    TemporaryFolder folder;
    WriteText(folder / "f", "0123456789");
    FileTable files;
    HFILE reader = files.Open(folder / "f", FileAccess::Read);
    HFILE writer = files.Open(folder / "f", FileAccess::Write);
    char buffer[4];
    EXPECT_EQ(files.Write(reader, "x", 1), UINT(HFILE_ERROR));
    EXPECT_EQ(files.Read(writer, buffer, 1), UINT(HFILE_ERROR));
    EXPECT_EQ(files.Read(reader, nullptr, 4), UINT(HFILE_ERROR));
    // Origins are 0, 1 and 2 only, and a seek to before the start fails too.
    EXPECT_EQ(files.Seek(reader, 0, 3), -1);
    EXPECT_EQ(files.Seek(reader, -1, 0), -1);
    EXPECT_EQ(files.Read(reader, buffer, 0), 0);
    // writer was opened for writing, so this also shows that Open with write access does not empty
    // the file.
    EXPECT_EQ(ReadText(folder / "f"), "0123456789");
}

TEST(FileTable, WritingNothingCutsTheFileAtThePosition) {
    TemporaryFolder folder;
    WriteText(folder / "f", "0123456789");
    FileTable files;
    HFILE file = files.Open(folder / "f", FileAccess::ReadWrite);
    EXPECT_EQ(files.Seek(file, 4, 0), 4);
    // A write of no bytes sets the end of the file to the position, 4 here, so 0123 is left and
    // the other six digits go.
    EXPECT_EQ(files.Write(file, "", 0), 0);
    files.Close(file);
    EXPECT_EQ(ReadText(folder / "f"), "0123");
}

TEST(FileTable, OpenFailuresCarryDosErrorCodes) {
    TemporaryFolder folder;
    std::filesystem::create_directories(folder / "folder");
    FileTable files;
    // A missing last part of the path and a missing folder on the way to it have different codes,
    // and a folder in place of a file counts as access denied.
    const struct {
        std::filesystem::path path;
        UINT error;
    } cases[] = {
        {folder / "missing", win16::ErrorFileNotFound},
        {folder / "no" / "such", win16::ErrorPathNotFound},
        {folder / "folder", win16::ErrorAccessDenied},
        {std::filesystem::path(), win16::ErrorFileNotFound},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(files.Open(c.path, FileAccess::Read), HFILE_ERROR) << c.path;
        EXPECT_EQ(files.LastError(), c.error) << c.path;
    }
    EXPECT_EQ(files.Create(folder / "no" / "such", FileAccess::ReadWrite, 0), HFILE_ERROR);
    EXPECT_EQ(files.LastError(), win16::ErrorPathNotFound);
    EXPECT_EQ(files.Create(folder / "folder", FileAccess::ReadWrite, 0), HFILE_ERROR);
    EXPECT_EQ(files.OpenCount(), 0u);
}

TEST(FileTable, CreateEmptiesAnExistingFileAndKeepsTheReadOnlyAttribute) {
    TemporaryFolder folder;
    WriteText(folder / "f", "old contents");
    FileTable files;
    HFILE file = files.Create(folder / "f", FileAccess::ReadWrite, 0);
    ASSERT_NE(file, HFILE_ERROR);
    files.Close(file);
    EXPECT_EQ(ReadText(folder / "f"), "");
    HFILE readOnly = files.Create(folder / "r", FileAccess::ReadWrite, 1);
    ASSERT_NE(readOnly, HFILE_ERROR);
    // The attribute must not bind the handle that made the file: it can still write, and the
    // missing write permission is checked after Close.
    EXPECT_EQ(files.Write(readOnly, "ok", 2), 2);
    files.Close(readOnly);
    auto permissions = std::filesystem::status(folder / "r").permissions();
    EXPECT_EQ(permissions & std::filesystem::perms::owner_write, std::filesystem::perms::none);
    EXPECT_EQ(files.Create(folder / "bad", FileAccess::ReadWrite, 8), HFILE_ERROR);
}

TEST(FileTable, HandlesRunOutAfterTheLastNumber) {
    TemporaryFolder folder;
    WriteText(folder / "f", "x");
    FileTable files;
    std::size_t opened = 0;
    while (files.Open(folder / "f", FileAccess::Read) != HFILE_ERROR) ++opened;
    // The first and the last number are both usable, hence the + 1.
    EXPECT_EQ(opened, std::size_t(FileTable::LastHandle - FileTable::FirstHandle + 1));
    EXPECT_EQ(files.LastError(), win16::ErrorTooManyOpenFiles);
    EXPECT_EQ(files.Close(FileTable::LastHandle), 0);
    // With the table full, the one handle given back is the one this Open must return.
    EXPECT_EQ(files.Open(folder / "f", FileAccess::Read), FileTable::LastHandle);
}

}  // namespace
