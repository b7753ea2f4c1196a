#include "kernel/global_memory.h"

#include <cstring>

#include "kernel/low_memory.h"
#include "kernel/system_figures.h"
#include "system/system.h"
#include "win16/kernel.h"

namespace win16 {

// Blocks live in pages of their own; a block of 0 bytes still gets one.
static std::size_t PagesFor(std::uint32_t size) { return (static_cast<std::size_t>(size) + 4095) / 4096 * 4096 + 4096; }

GlobalMemory::~GlobalMemory() {
    for (auto& [handle, block] : blocks_) FreeLowMemory(block.memory, PagesFor(block.size));
}

HGLOBAL GlobalMemory::Allocate(std::uint32_t size, bool /*zeroed*/) {
    // Fresh pages are zero already, so every block starts zeroed.
    if (size > 16u * 1024u * 1024u) return 0;
    void* memory = TryAllocateLowMemory(PagesFor(size));
    if (memory == nullptr) return 0;
    auto handle = handles_.Allocate();
    if (!handle) {
        FreeLowMemory(memory, PagesFor(size));
        return 0;
    }
    blocks_[*handle] = Block{memory, size, 0};
    return *handle;
}

void* GlobalMemory::Lock(HGLOBAL handle) {
    auto it = blocks_.find(handle);
    if (it == blocks_.end()) return nullptr;
    ++it->second.locks;
    return it->second.memory;
}

bool GlobalMemory::Unlock(HGLOBAL handle) {
    auto it = blocks_.find(handle);
    if (it == blocks_.end() || it->second.locks == 0) return false;
    return --it->second.locks > 0;
}

bool GlobalMemory::Free(HGLOBAL handle) {
    auto it = blocks_.find(handle);
    if (it == blocks_.end()) return false;
    FreeLowMemory(it->second.memory, PagesFor(it->second.size));
    blocks_.erase(it);
    handles_.Free(handle);
    return true;
}

std::uint32_t GlobalMemory::Size(HGLOBAL handle) const {
    auto it = blocks_.find(handle);
    return it == blocks_.end() ? 0 : it->second.size;
}

}  // namespace win16

using win16::System;

WIN16API HGLOBAL GlobalAlloc(UINT fuAlloc, DWORD cbAlloc) {
    return System::Current().memory().Allocate(cbAlloc, (fuAlloc & GMEM_ZEROINIT) != 0);
}
WIN16API void* GlobalLock(HGLOBAL hglb) { return System::Current().memory().Lock(hglb); }
WIN16API BOOL GlobalUnlock(HGLOBAL hglb) { return System::Current().memory().Unlock(hglb) ? TRUE : FALSE; }
// Returns 0 on success and the handle when it names no block.
WIN16API HGLOBAL GlobalFree(HGLOBAL hglb) { return System::Current().memory().Free(hglb) ? 0 : hglb; }
WIN16API DWORD GlobalSize(HGLOBAL hglb) { return System::Current().memory().Size(hglb); }
WIN16API DWORD GetFreeSpace(UINT /*fuFlags*/) { return System::Current().figures().freeSpaceBytes; }
// Data segments do not move on this platform; unlocking and locking one
// only has to be accepted.
WIN16API void UnlockSegment(UINT /*uSegment*/) {}
WIN16API void LockSegment(UINT /*uSegment*/) {}
