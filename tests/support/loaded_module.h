// Opens a built module directly, without the platform's loader, so that its
// pure routines can be called through their exported symbols. Calls into
// the platform bind lazily, so a routine that makes none runs without a
// desktop.
#pragma once

#include <dlfcn.h>

#include <string>

#include <gtest/gtest.h>

class LoadedModule {
public:
    explicit LoadedModule(const std::string& path) : handle_(dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL)) {
        EXPECT_NE(handle_, nullptr) << "cannot open " << path << ": " << dlerror();
    }
    ~LoadedModule() {
        if (handle_ != nullptr)
            dlclose(handle_);
    }
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    // The symbol `name` as a pointer of type T; a missing symbol fails the test.
    template <typename T>
    T Symbol(const char* name) const {
        void* address = handle_ != nullptr ? dlsym(handle_, name) : nullptr;
        EXPECT_NE(address, nullptr) << "no symbol " << name;
        return reinterpret_cast<T>(address);
    }

private:
    void* handle_;
};
