// The KERNEL calls on modules and procedure addresses.
#include <cstring>
#include <sstream>

#include "kernel/module_loader.h"
#include "kernel/scheduler.h"
#include "system/system.h"
#include "win16/kernel.h"

using namespace win16;

namespace {

// Windows 3.1's LoadLibrary and WinExec answer a failure with a number
// below 32; 2 means the file was not found.
constexpr HINSTANCE kFileNotFound = 2;

// Reduces a DOS or host path to a bare module name: everything up to the last slash, backslash or
// colon goes, then everything from the first dot on. "C:\APPS\CALC.EXE" becomes "CALC".
std::string ModuleNameFromFile(LPCSTR file) {
    std::string name = file;
    const auto slash = name.find_last_of("/\\:");
    if (slash != std::string::npos) name = name.substr(slash + 1);
    const auto dot = name.find('.');
    if (dot != std::string::npos) name = name.substr(0, dot);
    return name;
}

}  // namespace

WIN16API FARPROC GetProcAddress(HINSTANCE hModule, LPCSTR lpszProcName) {
    Module* module = System::Current().modules().ModuleOfInstance(hModule);
    return module == nullptr ? nullptr : module->FindExport(lpszProcName);
}

// A lookup only: it loads nothing and leaves the usage count alone.
WIN16API HMODULE GetModuleHandle(LPCSTR lpszModuleName) {
    if (lpszModuleName == nullptr) return 0;
    Module* module = System::Current().modules().FindByName(ModuleNameFromFile(lpszModuleName));
    return module == nullptr ? 0 : module->Handle();
}

WIN16API INT GetModuleFileName(HINSTANCE hInstance, LPSTR lpszFileName, INT cbFileName) {
    Module* module = System::Current().modules().ModuleOfInstance(hInstance);
    if (module == nullptr || lpszFileName == nullptr || cbFileName <= 0) return 0;
    lstrcpyn(lpszFileName, module->Path().c_str(), cbFileName);
    // Measures what was stored, so a path cut to fit the buffer reports its shortened length.
    return lstrlen(lpszFileName);
}

WIN16API INT GetModuleUsage(HINSTANCE hInstance) {
    ModuleLoader& modules = System::Current().modules();
    Module* module = modules.ModuleOfInstance(hInstance);
    if (module == nullptr) return 0;
    // A loaded library answers 1 however often it was loaded; a program answers with its running
    // instances.
    return static_cast<INT>(module->IsLibrary() ? 1 : modules.InstanceCount(*module));
}

WIN16API HINSTANCE LoadLibrary(LPCSTR lpszLibFileName) {
    if (lpszLibFileName == nullptr) return kFileNotFound;
    ModuleLoader& modules = System::Current().modules();
    LoadResult loaded = modules.Load(ModuleNameFromFile(lpszLibFileName));
    if (loaded.module == nullptr) return kFileNotFound;
    // Load has already counted a use of the program, so it is given back. Libraries that came in
    // fresh with it go too, and since their LibMain has not run, Unload skips their WEP.
    if (!loaded.module->IsLibrary()) {
        modules.Release(*loaded.module);
        return kFileNotFound;
    }
    // The list has imports before their importers, so each LibMain finds the libraries it depends
    // on already initialised.
    for (Module* library : loaded.freshLibraries) modules.RunLibMain(*library);
    return loaded.module->Handle();
}

// Looks up module handles only, so a program's instance handle matches nothing here, and a
// program's module handle is ignored.
WIN16API void FreeLibrary(HINSTANCE hInstance) {
    ModuleLoader& modules = System::Current().modules();
    Module* module = modules.FindByHandle(hInstance);
    if (module != nullptr && module->IsLibrary()) modules.Release(*module);
}

// The first word names the program and the remainder is its command line, less one separating
// space: "CALC.EXE  a" passes " a".
WIN16API UINT WinExec(LPCSTR lpszCmdLine, UINT fuCmdShow) {
    if (lpszCmdLine == nullptr) return kFileNotFound;
    std::istringstream words(lpszCmdLine);
    std::string program;
    words >> program;
    std::string rest;
    std::getline(words, rest);
    if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
    const std::string error = System::Current().StartProgram(ModuleNameFromFile(program.c_str()), rest, fuCmdShow);
    // Results below 32 mean failure, so success needs a larger number.
    return error.empty() ? 33 : kFileNotFound;
}

// Every routine is reachable from every task on this platform, so the
// procedure instance of a routine is the routine itself.
WIN16API FARPROC MakeProcInstance(FARPROC lpProc, HINSTANCE /*hInstance*/) { return lpProc; }
WIN16API void FreeProcInstance(FARPROC /*lpProc*/) {}
