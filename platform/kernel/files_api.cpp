// The file functions of KERNEL. OpenFile's rules live in FileOpener and the
// handles in the desktop's FileTable; these calls turn the program's names
// into host paths and pass the rest on.
#include "kernel/dos_names.h"
#include "kernel/file_table.h"
#include "kernel/open_file.h"
#include "kernel/windows_directory.h"
#include "system/system.h"
#include "win16/kernel.h"

namespace {

win16::FileTable& Files() { return win16::System::Current().files(); }

// The share bits of an _lopen mode are accepted and not enforced.
constexpr INT ShareBits = 0x0070;

}  // namespace

WIN16API HFILE OpenFile(LPCSTR lpszFileName, LPOFSTRUCT lpOpenBuff, UINT fuMode) {
    return win16::FileOpener(Files(), win16::CurrentWindowsDirectory()).Open(lpszFileName, lpOpenBuff, fuMode);
}

WIN16API HFILE _lopen(LPCSTR lpszFileName, INT fnOpenMode) {
    std::optional<win16::FileAccess> access = win16::AccessOfMode(UINT(fnOpenMode & ~ShareBits));
    if (lpszFileName == nullptr || !access || (fnOpenMode & ~(ShareBits | 0x0003)) != 0) return HFILE_ERROR;
    return Files().Open(win16::HostPath(lpszFileName), *access);
}

WIN16API HFILE _lcreat(LPCSTR lpszFileName, INT fnAttribute) {
    if (lpszFileName == nullptr) return HFILE_ERROR;
    return Files().Create(win16::HostPath(lpszFileName), win16::FileAccess::ReadWrite, fnAttribute);
}

WIN16API LONG _llseek(HFILE hf, LONG lOffset, INT nOrigin) { return Files().Seek(hf, lOffset, nOrigin); }

WIN16API UINT _lread(HFILE hf, void* hpvBuffer, UINT cbBuffer) { return Files().Read(hf, hpvBuffer, cbBuffer); }

WIN16API UINT _lwrite(HFILE hf, const void* hpvBuffer, UINT cbBuffer) {
    return Files().Write(hf, hpvBuffer, cbBuffer);
}

WIN16API HFILE _lclose(HFILE hf) { return Files().Close(hf); }
