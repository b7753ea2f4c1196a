#include "kernel/low_memory.h"

#include <sys/mman.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "system/system.h"

namespace win16 {
namespace {

void* MapLowMemory(std::size_t size) {
    // MAP_32BIT keeps the address low, and anonymous pages arrive zeroed.
    void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0);
    return block == MAP_FAILED ? nullptr : block;
}

}  // namespace

void* TryAllocateLowMemory(std::size_t size) {
    if (System::Exists()) return System::Current().lowMemory().Allocate(size);
    return MapLowMemory(size);
}

void* AllocateLowMemory(std::size_t size) {
    void* block = TryAllocateLowMemory(size);
    if (block == nullptr) {
        std::fprintf(stderr, "win16: out of memory below 4 GB (%zu bytes)\n", size);
        std::abort();
    }
    return block;
}

void FreeLowMemory(void* block, std::size_t size) {
    if (System::Exists()) {
        System::Current().lowMemory().Free(block, size);
        return;
    }
    munmap(block, size);
}

LowMemoryPool::~LowMemoryPool() {
    for (std::size_t index = 0; index < free_.size(); ++index) {
        for (void* block : free_[index]) munmap(block, (index + 1) * kPage);
    }
}

void* LowMemoryPool::Allocate(std::size_t size) {
    const std::size_t pages = (size + kPage - 1) / kPage;
    if (pages == 0 || pages > kLargestPooledPages || free_[pages - 1].empty()) return MapLowMemory(size);
    // A pooled block was made zero again when it came back.
    void* block = free_[pages - 1].back();
    free_[pages - 1].pop_back();
    return block;
}

void LowMemoryPool::Free(void* block, std::size_t size) {
    const std::size_t pages = (size + kPage - 1) / kPage;
    if (pages == 0 || pages > kLargestPooledPages || free_[pages - 1].size() >= kKeptPerSize) {
        munmap(block, size);
        return;
    }
    // The owner had only its `size` bytes, and the rest of the pages is still
    // as zero as it was handed out: clearing those bytes makes the whole
    // block zero, where clearing its pages would cost a page for a record
    // of a few bytes.
    std::memset(block, 0, size);
    free_[pages - 1].push_back(block);
}

}  // namespace win16
