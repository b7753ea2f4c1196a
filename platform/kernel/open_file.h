// OpenFile's rules: which file a name means, what the mode asks for, and
// what goes into the OFSTRUCT.
//
// A bare name is looked for in the current directory, then in the Windows
// directory; a name with a directory part is taken as it is. OF_CREATE makes
// a bare name in the current directory. OF_PARSE only fills in the full
// name; OF_EXIST opens and closes again; OF_DELETE removes the file;
// OF_REOPEN takes the name from the OFSTRUCT. The sharing modes, OF_VERIFY
// and OF_PROMPT are accepted and change nothing here.
#pragma once

#include <filesystem>
#include <optional>

#include "kernel/file_table.h"

namespace win16 {

class FileOpener {
public:
    FileOpener(FileTable& files, std::filesystem::path windowsDirectory);

    // Returns the handle; for OF_EXIST the (closed) handle's number, for
    // OF_DELETE TRUE, for OF_PARSE 0; HFILE_ERROR on failure with the DOS
    // error code in info->nErrCode.
    HFILE Open(LPCSTR name, LPOFSTRUCT info, UINT mode);

    // Where the file of a bare or full name is found, or nothing.
    std::optional<std::filesystem::path> Search(LPCSTR name) const;

private:
    HFILE OpenFound(const std::filesystem::path& path, LPOFSTRUCT info, UINT mode);
    HFILE Create(const std::filesystem::path& path, LPOFSTRUCT info, UINT mode);
    HFILE Failure(LPOFSTRUCT info, UINT error);

    FileTable& files_;
    std::filesystem::path windowsDirectory_;
};

// The access that the low bits of an OpenFile or _lopen mode ask for;
// nothing for a mode that is none of read, write and read-write.
std::optional<FileAccess> AccessOfMode(UINT mode);

}  // namespace win16
