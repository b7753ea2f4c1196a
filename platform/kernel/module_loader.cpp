/*
 * Loads shared objects as modules together with their imports, and unloads them when their usage
 * count reaches zero. Load looks a name up, opens the file and recurses through its import list;
 * it does not run LibMain, but lists the new libraries for the caller to pass to RunLibMain.
 * modules_ owns the modules under their upper-case names, while instances_ maps both module and
 * instance handles to them. Release undoes one Load, and Unload then releases the imports in turn.
 */
#include "kernel/module_loader.h"

#include <dlfcn.h>

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cstring>

#include "kernel/text.h"

namespace win16 {

std::string UpperCase(std::string text) {
    // The unsigned char parameter matters: toupper is undefined for negative values, which a plain
    // char above 127 may have.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

Module::Module(std::string name, std::filesystem::path path, void* library, const MODULEDEF* definition,
               HMODULE handle)
    : name_(std::move(name)), path_(std::move(path)), library_(library), definition_(definition), handle_(handle) {}

FARPROC Module::FindExport(LPCSTR nameOrOrdinal) const {
    if (nameOrOrdinal == nullptr) return nullptr;
    const MODULEDEF& def = *definition_;
    for (WORD i = 0; i < def.nExports; ++i) {
        const EXPORTENTRY& entry = def.lpExports[i];
        // A pointer whose value fits in 16 bits is an ordinal and not a string, so it must never
        // be read through. The value 3 matches the entry with wOrdinal 3; a real string is
        // compared by name without regard to case.
        if (IS_INTRESOURCE(nameOrOrdinal)) {
            if (entry.wOrdinal == static_cast<WORD>(reinterpret_cast<std::uintptr_t>(nameOrOrdinal))) return entry.lpfn;
        } else if (entry.lpszName != nullptr && CompareIgnoringCase(entry.lpszName, nameOrOrdinal) == 0) {
            return entry.lpfn;
        }
    }
    return nullptr;
}

ModuleLoader::ModuleLoader(std::vector<std::filesystem::path> directories) : directories_(std::move(directories)) {}

ModuleLoader::~ModuleLoader() {
    // Whatever is still loaded when the desktop goes away is unloaded without
    // WEP, as when the power goes off.
    for (auto& [name, module] : modules_) dlclose(module->library_);
}

// "CALC" is sought as "calc.so", and the first directory that has it wins. The error code keeps an
// unreadable directory from throwing, so the search simply moves on. An empty path means not
// found.
std::filesystem::path ModuleLoader::Locate(const std::string& name) const {
    std::string file = name;
    std::transform(file.begin(), file.end(), file.begin(), [](unsigned char c) { return std::tolower(c); });
    file += ".so";
    for (const auto& directory : directories_) {
        std::filesystem::path candidate = directory / file;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return {};
}

LoadResult ModuleLoader::Load(const std::string& name) {
    std::vector<std::string> loading;
    return LoadRecursive(UpperCase(name), loading);
}

// `loading` holds the chain of modules whose imports are being loaded at the moment. The name must
// already be in upper case. On success the caller holds one use of the returned module and owes
// one Release.
LoadResult ModuleLoader::LoadRecursive(const std::string& name, std::vector<std::string>& loading) {
    LoadResult result;
    if (name.empty() || name.size() > 8 || name.find_first_of("/\\.") != std::string::npos) {
        result.error = "invalid module name \"" + name + "\"";
        return result;
    }
    // A module that is already present only gains a use and adds nothing to freshLibraries. If A
    // imports B and C, and C imports B too, B ends with a usage of 2 but is listed once.
    if (Module* existing = FindByName(name)) {
        ++existing->usage_;
        result.module = existing;
        return result;
    }
    // A module enters modules_ only after its imports, so a circle is invisible to the lookup
    // above. With A importing B and B importing A, the chain is A, B when A is asked for again,
    // and the load stops here.
    if (std::find(loading.begin(), loading.end(), name) != loading.end()) {
        result.error = "module " + name + " imports itself";
        return result;
    }
    std::filesystem::path path = Locate(name);
    if (path.empty()) {
        result.error = "cannot find module " + name;
        return result;
    }
    // Lazy binding: calls into imported modules resolve at their first call,
    // after the imports below have been loaded into the global scope.
    void* library = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr) {
        result.error = "cannot load module " + name + ": " + dlerror();
        return result;
    }
    auto* definition = static_cast<const MODULEDEF*>(dlsym(library, WIN16_MODULE_SYMBOL));
    // The name inside the file must agree with the one asked for, since that name becomes the key
    // in modules_.
    if (definition == nullptr || definition->lpszName == nullptr || UpperCase(definition->lpszName) != name) {
        dlclose(library);
        result.error = "file " + path.string() + " does not describe module " + name;
        return result;
    }

    loading.push_back(name);
    std::vector<Module*> imports;
    for (const LPCSTR* import = definition->lpImports; import != nullptr && *import != nullptr; ++import) {
        LoadResult imported = LoadRecursive(UpperCase(*import), loading);
        if (imported.module == nullptr) {
            // Gives back the imports loaded so far, so a failed load leaves no uses behind.
            for (Module* done : imports) Release(*done);
            dlclose(library);
            loading.pop_back();
            result.error = "cannot load " + name + ": " + imported.error;
            return result;
        }
        imports.push_back(imported.module);
        // Imports are added before the module itself, which gives the order in which LibMain has
        // to run: for A importing B the list is B, A.
        result.freshLibraries.insert(result.freshLibraries.end(), imported.freshLibraries.begin(),
                                     imported.freshLibraries.end());
    }
    loading.pop_back();

    if (definition->wKind == MODULE_LIBRARY) {
        // Libraries serve the calls of the modules that import them, so they
        // join the global scope; the second open only promotes the first.
        void* global = dlopen(path.c_str(), RTLD_LAZY | RTLD_GLOBAL | RTLD_NOLOAD);
        assert(global == library);
        // Drops only the extra reference taken by the second open. The first one stays until
        // Unload, and the global scope stays with it.
        dlclose(global);
    }
    auto handle = handles_.Allocate();
    assert(handle.has_value());
    auto module = std::make_unique<Module>(name, path, library, definition, *handle);
    module->usage_ = 1;
    module->imports_ = std::move(imports);
    Module* loaded = module.get();
    modules_[name] = std::move(module);
    // The module's own handle is entered as well, so ModuleOfInstance accepts either kind.
    // InstanceCount and OtherInstance therefore have to leave it out.
    instances_[loaded->handle_] = loaded;
    if (loaded->IsLibrary()) result.freshLibraries.push_back(loaded);
    result.module = loaded;
    return result;
}

void ModuleLoader::RunLibMain(Module& library) {
    if (library.libMainRun_) return;
    // Set before the call, so a nested call for the same library returns at once.
    library.libMainRun_ = true;
    const MODULEDEF& def = library.Definition();
    if (def.lpfnLibMain != nullptr) {
        static char emptyCommandLine[1] = "";
        def.lpfnLibMain(library.handle_, library.handle_, def.cbHeapSize, emptyCommandLine);
    }
}

// The last Release destroys the module, so the reference must not be used afterwards.
void ModuleLoader::Release(Module& module) {
    assert(module.usage_ > 0);
    if (--module.usage_ > 0) return;
    Unload(module);
}

void ModuleLoader::Unload(Module& module) {
    if (module.IsLibrary() && module.libMainRun_) {
        // WEP pairs with LibMain and runs first, while the library's code and its imports are
        // still loaded.
        if (auto wep = reinterpret_cast<WEPPROC>(module.FindExport("WEP"))) wep(0);
    }
    // The imports and the library handle are taken out beforehand because erasing from modules_
    // destroys the Module that holds them.
    std::vector<Module*> imports = std::move(module.imports_);
    for (auto it = instances_.begin(); it != instances_.end();) {
        it = it->second == &module ? instances_.erase(it) : std::next(it);
    }
    handles_.Free(module.handle_);
    void* library = module.library_;
    modules_.erase(module.name_);
    dlclose(library);
    // Imports go after the module that called them.
    for (auto it = imports.rbegin(); it != imports.rend(); ++it) Release(**it);
}

Module* ModuleLoader::FindByName(const std::string& name) const {
    auto it = modules_.find(UpperCase(name));
    return it == modules_.end() ? nullptr : it->second.get();
}

// Matches module handles only; ModuleOfInstance also takes instance handles.
Module* ModuleLoader::FindByHandle(HMODULE handle) const {
    for (const auto& [name, module] : modules_) {
        if (module->handle_ == handle) return module.get();
    }
    return nullptr;
}

// Instance and module handles come from one allocator, so their numbers cannot clash. The usage
// count is not raised, so an instance does not by itself keep its module loaded.
HINSTANCE ModuleLoader::NewInstance(Module& module) {
    auto handle = handles_.Allocate();
    assert(handle.has_value());
    instances_[*handle] = &module;
    return *handle;
}

void ModuleLoader::FreeInstance(HINSTANCE instance) {
    auto it = instances_.find(instance);
    // A module's own handle is refused here, since it is freed in Unload.
    if (it == instances_.end() || it->second->handle_ == instance) return;
    instances_.erase(it);
    handles_.Free(instance);
}

Module* ModuleLoader::ModuleOfInstance(HINSTANCE instanceOrModule) const {
    auto it = instances_.find(instanceOrModule);
    return it == instances_.end() ? nullptr : it->second;
}

// Finds an instance of the same module besides `except`, or 0 if there is none.
HINSTANCE ModuleLoader::OtherInstance(const Module& module, HINSTANCE except) const {
    for (const auto& [instance, owner] : instances_) {
        if (owner == &module && instance != except && instance != module.handle_) return instance;
    }
    return 0;
}

int ModuleLoader::InstanceCount(const Module& module) const {
    int count = 0;
    for (const auto& [instance, owner] : instances_) {
        if (owner == &module && instance != module.handle_) ++count;
    }
    return count;
}

}  // namespace win16

#include "kernel/resources.h"
#include "system/system.h"

namespace win16 {

// Each failed step gives an empty span: no desktop, an unknown handle, a module without resources,
// or no matching entry.
std::span<const std::uint8_t> LoadModuleResource(HINSTANCE instance, WORD type, LPCSTR name) {
    if (!System::Exists()) return {};
    Module* module = System::Current().modules().ModuleOfInstance(instance);
    if (module == nullptr || module->Definition().lpResources == nullptr) return {};
    const RESOURCEENTRY* entry = FindResourceEntry(module->Definition().lpResources, type, name);
    if (entry == nullptr) return {};
    const auto bytes = ResourceBytes(*entry);
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

}  // namespace win16
