// Global memory blocks: handles to blocks below 4 GB, so that a program can
// pass their addresses in an LPARAM.
#pragma once

#include <cstdint>
#include <map>

#include "kernel/handle_allocator.h"
#include "win16/types.h"

namespace win16 {

class GlobalMemory {
public:
    ~GlobalMemory();
    HGLOBAL Allocate(std::uint32_t size, bool zeroed);
    void* Lock(HGLOBAL handle);
    bool Unlock(HGLOBAL handle);
    bool Free(HGLOBAL handle);
    std::uint32_t Size(HGLOBAL handle) const;

private:
    struct Block {
        void* memory;
        std::uint32_t size;
        int locks;
    };
    std::map<HGLOBAL, Block> blocks_;
    HandleAllocator handles_{0x1000, 0xEFFF};
};

}  // namespace win16
