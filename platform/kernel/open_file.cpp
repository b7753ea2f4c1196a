/*
 * Carries out an OpenFile request against a shared FileTable and reports the outcome in the
 * caller's OFSTRUCT. Open settles the name, resets the record and checks the access bits, then
 * goes one of three ways: it stores the parsed name, creates the file, or searches for an existing
 * one and hands it to OpenFound. Errors found once there is a record pass through Failure, which
 * pairs the code in nErrCode with HFILE_ERROR.
 */
#include "kernel/open_file.h"

#include <cstring>
#include <string>
#include <system_error>

#include "kernel/dos_names.h"

namespace win16 {

namespace {

constexpr UINT AccessBits = 0x0003;

std::filesystem::path Absolute(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // Normalizing works on the text alone, so "." and ".." are resolved even for a file that does
    // not exist yet.
    return error ? path : absolute.lexically_normal();
}

void StorePathName(LPOFSTRUCT info, const std::filesystem::path& path) {
    std::string text = Absolute(path).string();
    // One byte is kept for the terminator; a longer path is cut without an error.
    std::size_t count = std::min(text.size(), std::size_t(OFS_MAXPATHNAME - 1));
    std::memcpy(info->szPathName, text.data(), count);
    info->szPathName[count] = '\0';
}

}  // namespace

std::optional<FileAccess> AccessOfMode(UINT mode) {
    switch (mode & AccessBits) {
        case OF_READ: return FileAccess::Read;
        case OF_WRITE: return FileAccess::Write;
        case OF_READWRITE: return FileAccess::ReadWrite;
        // Both low bits set (3) match no access mode and end up here.
        default: return std::nullopt;
    }
}

// The table is held by reference, so it must outlive the opener.
FileOpener::FileOpener(FileTable& files, std::filesystem::path windowsDirectory)
    : files_(files), windowsDirectory_(std::move(windowsDirectory)) {}

HFILE FileOpener::Failure(LPOFSTRUCT info, UINT error) {
    info->nErrCode = error;
    return HFILE_ERROR;
}

std::optional<std::filesystem::path> FileOpener::Search(LPCSTR name) const {
    if (name == nullptr || name[0] == '\0') return std::nullopt;
    std::error_code error;
    if (!IsBareName(name)) {
        std::filesystem::path path = HostPath(name);
        if (std::filesystem::is_regular_file(path, error)) return path;
        return std::nullopt;
    }
    for (const std::filesystem::path& directory : {std::filesystem::current_path(error), windowsDirectory_}) {
        // Empty when the current directory cannot be read or no Windows directory was given.
        if (directory.empty()) continue;
        std::optional<std::filesystem::path> found = FindInDirectory(directory, name);
        // A folder with the wanted name does not end the search; the next directory is still
        // tried.
        if (found && std::filesystem::is_regular_file(*found, error)) return found;
    }
    return std::nullopt;
}

HFILE FileOpener::Open(LPCSTR name, LPOFSTRUCT info, UINT mode) {
    if (info == nullptr) return HFILE_ERROR;
    // OF_REOPEN reads the name that an earlier call stored in the record.
    char reopenName[OFS_MAXPATHNAME];
    // A copy is needed because StorePathName overwrites szPathName while `name` is still in use
    // below.
    if ((mode & OF_REOPEN) != 0) {
        std::memcpy(reopenName, info->szPathName, OFS_MAXPATHNAME);
        reopenName[OFS_MAXPATHNAME - 1] = '\0';
        name = reopenName;
    }
    info->cBytes = BYTE(sizeof(OFSTRUCT));
    info->fFixedDisk = 1;
    info->nErrCode = 0;
    std::memset(info->reserved, 0, sizeof info->reserved);
    if (name == nullptr || name[0] == '\0') return Failure(info, ErrorFileNotFound);
    // OpenFound dereferences AccessOfMode without a check and relies on this test.
    if (!AccessOfMode(mode)) return Failure(info, ErrorInvalidAccess);
    if ((mode & OF_PARSE) != 0) {
        StorePathName(info, HostPath(name));
        return 0;
    }
    if ((mode & OF_CREATE) != 0) return Create(HostPath(name), info, mode);
    std::optional<std::filesystem::path> found = Search(name);
    if (!found) {
        StorePathName(info, HostPath(name));
        std::filesystem::path parent = HostPath(name).parent_path();
        std::error_code error;
        // A path without a parent part is relative to the current directory, which counts as
        // existing.
        bool folderExists = parent.empty() || std::filesystem::is_directory(parent, error);
        return Failure(info, folderExists ? ErrorFileNotFound : ErrorPathNotFound);
    }
    StorePathName(info, *found);
    return OpenFound(*found, info, mode);
}

HFILE FileOpener::OpenFound(const std::filesystem::path& path, LPOFSTRUCT info, UINT mode) {
    // Deletion comes first, so with OF_EXIST also set the file is removed and never opened.
    if ((mode & OF_DELETE) != 0) {
        std::error_code error;
        if (!std::filesystem::remove(path, error)) return Failure(info, ErrorAccessDenied);
        return TRUE;
    }
    // An existence test still opens the file, so that a file that cannot be
    // read does not count as there.
    FileAccess access = (mode & OF_EXIST) != 0 ? FileAccess::Read : *AccessOfMode(mode);
    HFILE handle = files_.Open(path, access);
    if (handle == HFILE_ERROR) return Failure(info, files_.LastError());
    if ((mode & OF_EXIST) != 0) files_.Close(handle);
    return handle;
}

HFILE FileOpener::Create(const std::filesystem::path& path, LPOFSTRUCT info, UINT mode) {
    StorePathName(info, path);
    // A created file is opened for reading and writing unless only writing
    // was asked for.
    FileAccess access = (mode & AccessBits) == OF_WRITE ? FileAccess::Write : FileAccess::ReadWrite;
    HFILE handle = files_.Create(path, access, 0);
    if (handle == HFILE_ERROR) return Failure(info, files_.LastError());
    // The new file stays on disk; only its handle is closed.
    if ((mode & OF_EXIST) != 0) files_.Close(handle);
    return handle;
}

}  // namespace win16
