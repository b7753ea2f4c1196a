// The open files of the desktop: HFILE handles over host file descriptors.
//
// Handles are small numbers from 5 up (0 to 4 belong to DOS's standard
// devices); a closed handle's number is given out again, lowest first, as
// DOS does. Each failure returns the API's failure value and leaves a DOS
// error code in LastError(), which OpenFile reports in OFSTRUCT.nErrCode.
#pragma once

#include <filesystem>
#include <map>

#include "win16/kernel.h"

namespace win16 {

enum class FileAccess { Read, Write, ReadWrite };

// DOS error codes.
constexpr UINT ErrorFileNotFound = 2;
constexpr UINT ErrorPathNotFound = 3;
constexpr UINT ErrorTooManyOpenFiles = 4;
constexpr UINT ErrorAccessDenied = 5;
constexpr UINT ErrorInvalidHandle = 6;
constexpr UINT ErrorInvalidAccess = 12;

class FileTable {
public:
    static constexpr HFILE FirstHandle = 5;
    static constexpr HFILE LastHandle = 254;

    FileTable() = default;
    ~FileTable();
    FileTable(const FileTable&) = delete;
    FileTable& operator=(const FileTable&) = delete;

    // Opens an existing regular file.
    HFILE Open(const std::filesystem::path& path, FileAccess access);
    // Creates the file, or empties an existing one, and opens it. The
    // attribute 1 makes the file read-only for later opens.
    HFILE Create(const std::filesystem::path& path, FileAccess access, INT attribute);
    // Returns the new position from the start, or -1.
    LONG Seek(HFILE file, LONG offset, INT origin);
    // Returns the count read, which is less at the end of the file, or
    // (UINT)HFILE_ERROR.
    UINT Read(HFILE file, void* buffer, UINT count);
    // Returns the count written, or (UINT)HFILE_ERROR. Writing 0 bytes cuts
    // the file (or lengthens it) to the current position.
    UINT Write(HFILE file, const void* buffer, UINT count);
    // Returns 0, or HFILE_ERROR for a handle that is not open.
    HFILE Close(HFILE file);

    bool IsOpen(HFILE file) const { return open_.count(file) != 0; }
    std::size_t OpenCount() const { return open_.size(); }
    UINT LastError() const { return lastError_; }

private:
    struct OpenEntry {
        int descriptor;
        FileAccess access;
    };

    HFILE Register(int descriptor, FileAccess access);
    OpenEntry* Find(HFILE file);
    HFILE Fail(UINT error);
    UINT ErrorFromErrno(int error, const std::filesystem::path& path) const;

    std::map<HFILE, OpenEntry> open_;
    UINT lastError_ = 0;
};

}  // namespace win16
