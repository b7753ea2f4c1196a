/*
 * Keeps a map from small handles to host descriptors and does the file calls on them. Open and
 * Create get a descriptor from the host and pass it to Register, which pairs it with a handle.
 * Seek, Read, Write and Close start with Find, which turns the handle back into its entry.
 * Failures leave their code in lastError_; only a successful Register resets it to 0, so a
 * successful read or seek leaves an earlier error standing.
 */
#include "kernel/file_table.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win16 {

namespace {

int OpenFlags(FileAccess access) {
    switch (access) {
        case FileAccess::Read: return O_RDONLY;
        case FileAccess::Write: return O_WRONLY;
        case FileAccess::ReadWrite: return O_RDWR;
    }
    return O_RDONLY;
}

bool CanRead(FileAccess access) { return access != FileAccess::Write; }
bool CanWrite(FileAccess access) { return access != FileAccess::Read; }

}  // namespace

FileTable::~FileTable() {
    for (const auto& [handle, file] : open_) ::close(file.descriptor);
}

HFILE FileTable::Fail(UINT error) {
    lastError_ = error;
    return HFILE_ERROR;
}

// A missing file and a missing folder both arrive as ENOENT, so the parent folder is looked up to
// tell them apart. For "/w/a/b.txt" the result is 2 if /w/a exists and 3 if it does not. A bare
// name has an empty parent, which counts as existing.
UINT FileTable::ErrorFromErrno(int error, const std::filesystem::path& path) const {
    switch (error) {
        case ENOENT: {
            std::error_code ignored;
            bool folderExists = path.parent_path().empty() || std::filesystem::is_directory(path.parent_path(), ignored);
            return folderExists ? ErrorFileNotFound : ErrorPathNotFound;
        }
        case ENOTDIR: return ErrorPathNotFound;
        case EMFILE:
        case ENFILE: return ErrorTooManyOpenFiles;
        default: return ErrorAccessDenied;
    }
}

// Takes over the descriptor: it is stored under the lowest unused handle, or closed here when 5 to
// 254 are all taken. With 5 and 7 open the next file gets 6.
HFILE FileTable::Register(int descriptor, FileAccess access) {
    for (HFILE handle = FirstHandle; handle <= LastHandle; ++handle) {
        if (open_.count(handle) == 0) {
            open_[handle] = OpenEntry{descriptor, access};
            lastError_ = 0;
            return handle;
        }
    }
    ::close(descriptor);
    return Fail(ErrorTooManyOpenFiles);
}

// The pointer leads into the map and holds until that entry is erased.
FileTable::OpenEntry* FileTable::Find(HFILE file) {
    auto found = open_.find(file);
    if (found == open_.end()) {
        lastError_ = ErrorInvalidHandle;
        return nullptr;
    }
    return &found->second;
}

HFILE FileTable::Open(const std::filesystem::path& path, FileAccess access) {
    if (path.empty()) return Fail(ErrorFileNotFound);
    int descriptor = ::open(path.c_str(), OpenFlags(access) | O_CLOEXEC);
    if (descriptor < 0) return Fail(ErrorFromErrno(errno, path));
    struct stat status {};
    // The host lets a directory be opened for reading, so the type is checked on the descriptor
    // itself.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return Fail(ErrorAccessDenied);
    }
    return Register(descriptor, access);
}

HFILE FileTable::Create(const std::filesystem::path& path, FileAccess access, INT attribute) {
    if (path.empty() || attribute < 0 || attribute > 7) return Fail(ErrorAccessDenied);
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return Fail(ErrorAccessDenied);
    int descriptor = ::open(path.c_str(), OpenFlags(access) | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0) return Fail(ErrorFromErrno(errno, path));
    // The read-only attribute applies to later opens; this handle may still write.
    if ((attribute & 1) != 0) ::fchmod(descriptor, 0444);
    return Register(descriptor, access);
}

LONG FileTable::Seek(HFILE file, LONG offset, INT origin) {
    OpenEntry* open = Find(file);
    if (open == nullptr) return -1;
    // Any origin other than 0, 1 or 2 becomes -1, which no SEEK constant uses.
    int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : -1;
    if (whence < 0) {
        lastError_ = ErrorInvalidAccess;
        return -1;
    }
    off_t position = ::lseek(open->descriptor, offset, whence);
    // The result has to fit a signed 32-bit LONG, with negative values kept for failure.
    if (position < 0 || position > 0x7FFFFFFF) {
        lastError_ = ErrorAccessDenied;
        return -1;
    }
    return LONG(position);
}

UINT FileTable::Read(HFILE file, void* buffer, UINT count) {
    OpenEntry* open = Find(file);
    if (open == nullptr) return UINT(HFILE_ERROR);
    if (!CanRead(open->access) || (buffer == nullptr && count != 0)) return UINT(Fail(ErrorAccessDenied));
    // One host read may deliver less than asked, so the loop goes on until count is reached or a
    // read returns 0. For a 100-byte file and a count of 512, the reads give 100 and 0, and the
    // result is 100.
    std::size_t total = 0;
    while (total < count) {
        ssize_t got = ::read(open->descriptor, static_cast<char*>(buffer) + total, count - total);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return UINT(Fail(ErrorAccessDenied));
        if (got == 0) break;
        total += std::size_t(got);
    }
    return UINT(total);
}

UINT FileTable::Write(HFILE file, const void* buffer, UINT count) {
    OpenEntry* open = Find(file);
    if (open == nullptr) return UINT(HFILE_ERROR);
    if (!CanWrite(open->access) || (buffer == nullptr && count != 0)) return UINT(Fail(ErrorAccessDenied));
    // After a seek to 100 in a 300-byte file this leaves 100 bytes; after a seek to 500 it leaves
    // 500.
    if (count == 0) {
        off_t position = ::lseek(open->descriptor, 0, SEEK_CUR);
        if (position < 0 || ::ftruncate(open->descriptor, position) != 0) return UINT(Fail(ErrorAccessDenied));
        return 0;
    }
    std::size_t total = 0;
    while (total < count) {
        ssize_t put = ::write(open->descriptor, static_cast<const char*>(buffer) + total, count - total);
        if (put < 0 && errno == EINTR) continue;
        // A write that makes no progress counts as a failure, or the loop could spin forever.
        if (put <= 0) return UINT(Fail(ErrorAccessDenied));
        total += std::size_t(put);
    }
    return UINT(total);
}

HFILE FileTable::Close(HFILE file) {
    OpenEntry* open = Find(file);
    if (open == nullptr) return HFILE_ERROR;
    ::close(open->descriptor);
    // Erasing the entry invalidates `open` and makes the number available to Register again.
    open_.erase(file);
    return 0;
}

}  // namespace win16
