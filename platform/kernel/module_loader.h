// The loader: opens program and library modules by name, loads their imports
// first, runs each library's LIBMAIN once at its first load (dependencies
// first), resolves exports by name or ordinal, and runs WEP at the final
// unload.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "kernel/handle_allocator.h"
#include "win16/kernel.h"

namespace win16 {

class Module {
public:
    Module(std::string name, std::filesystem::path path, void* library, const MODULEDEF* definition,
           HMODULE handle);

    const std::string& Name() const { return name_; }
    const std::filesystem::path& Path() const { return path_; }
    const MODULEDEF& Definition() const { return *definition_; }
    HMODULE Handle() const { return handle_; }
    bool IsLibrary() const { return definition_->wKind == MODULE_LIBRARY; }

    // An export by name (without regard to case) or by ordinal
    // (MAKEINTRESOURCE); nullptr when there is none.
    FARPROC FindExport(LPCSTR nameOrOrdinal) const;

private:
    friend class ModuleLoader;

    std::string name_;
    std::filesystem::path path_;
    void* library_;
    const MODULEDEF* definition_;
    HMODULE handle_;
    int usage_ = 0;
    bool libMainRun_ = false;
    std::vector<Module*> imports_;
};

struct LoadResult {
    Module* module = nullptr;
    // Libraries loaded for the first time, in the order their LIBMAIN runs.
    std::vector<Module*> freshLibraries;
    std::string error;
};

class ModuleLoader {
public:
    explicit ModuleLoader(std::vector<std::filesystem::path> directories);
    ~ModuleLoader();

    // Loads `name` and, first, everything it imports; counts one use of each.
    LoadResult Load(const std::string& name);
    // Runs LIBMAIN of a freshly loaded library (once).
    void RunLibMain(Module& library);
    // Drops one use; at the last, runs WEP (libraries), unloads the module and
    // drops one use of each of its imports.
    void Release(Module& module);

    Module* FindByName(const std::string& name) const;
    Module* FindByHandle(HMODULE handle) const;

    // Program instances: every task of a program has an instance handle of
    // its own; a library's instance handle is its module handle.
    HINSTANCE NewInstance(Module& module);
    void FreeInstance(HINSTANCE instance);
    Module* ModuleOfInstance(HINSTANCE instanceOrModule) const;
    // Another running instance of the module, or 0.
    HINSTANCE OtherInstance(const Module& module, HINSTANCE except) const;
    int InstanceCount(const Module& module) const;

private:
    LoadResult LoadRecursive(const std::string& name, std::vector<std::string>& loading);
    std::filesystem::path Locate(const std::string& name) const;
    void Unload(Module& module);

    std::vector<std::filesystem::path> directories_;
    std::map<std::string, std::unique_ptr<Module>> modules_;  // by upper-case name
    std::map<HINSTANCE, Module*> instances_;
    HandleAllocator handles_{0x0100, 0xFEFF};
};

// The bytes of a resource of a module (RT_BITMAP, RT_MENU ...), found by name
// without regard to case or by MAKEINTRESOURCE id; empty when absent.
std::span<const std::uint8_t> LoadModuleResource(HINSTANCE instance, WORD type, LPCSTR name);

std::string UpperCase(std::string text);

}  // namespace win16
