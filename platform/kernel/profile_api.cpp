// The profile functions of KERNEL and GetWindowsDirectory. The rules live in
// PrivateProfiles; these calls supply the desktop's Windows directory.
#include <cstring>
#include <string>

#include "kernel/profile.h"
#include "kernel/windows_directory.h"
#include "win16/kernel.h"

namespace {

// WIN.INI holds what GetProfileString and WriteProfileString read and write.
constexpr const char* SystemProfile = "WIN.INI";

win16::PrivateProfiles Profiles() { return win16::PrivateProfiles(win16::CurrentWindowsDirectory()); }

}  // namespace

WIN16API INT GetPrivateProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault,
                                     LPSTR lpszReturnBuffer, INT cbReturnBuffer, LPCSTR lpszFilename) {
    return Profiles().GetString(lpszSection, lpszEntry, lpszDefault, lpszReturnBuffer, cbReturnBuffer, lpszFilename);
}

WIN16API UINT GetPrivateProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, INT nDefault, LPCSTR lpszFilename) {
    return Profiles().GetInt(lpszSection, lpszEntry, nDefault, lpszFilename);
}

WIN16API BOOL WritePrivateProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszString,
                                        LPCSTR lpszFilename) {
    return Profiles().WriteString(lpszSection, lpszEntry, lpszString, lpszFilename);
}

WIN16API INT GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault, LPSTR lpszReturnBuffer,
                              INT cbReturnBuffer) {
    return Profiles().GetString(lpszSection, lpszEntry, lpszDefault, lpszReturnBuffer, cbReturnBuffer, SystemProfile);
}

WIN16API BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszString) {
    return Profiles().WriteString(lpszSection, lpszEntry, lpszString, SystemProfile);
}

// Copies the directory when it fits with its terminator and returns its
// length; returns the size needed, copying nothing, when it does not fit.
WIN16API UINT GetWindowsDirectory(LPSTR lpszSysPath, UINT cbSysPath) {
    std::string directory = win16::CurrentWindowsDirectory().string();
    if (directory.empty() || directory.size() >= 0xFFFF) return 0;
    if (lpszSysPath == nullptr || directory.size() + 1 > cbSysPath) return UINT(directory.size() + 1);
    std::memcpy(lpszSysPath, directory.c_str(), directory.size() + 1);
    return UINT(directory.size());
}
