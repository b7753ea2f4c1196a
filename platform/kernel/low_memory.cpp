#include "kernel/low_memory.h"

#include <sys/mman.h>

#include <cstdio>
#include <cstdlib>
#include <new>

namespace win16 {

void* TryAllocateLowMemory(std::size_t size) {
    void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0);
    return block == MAP_FAILED ? nullptr : block;
}

void* AllocateLowMemory(std::size_t size) {
    void* block = TryAllocateLowMemory(size);
    if (block == nullptr) {
        std::fprintf(stderr, "win16: out of memory below 4 GB (%zu bytes)\n", size);
        std::abort();
    }
    return block;
}

void FreeLowMemory(void* block, std::size_t size) { munmap(block, size); }

}  // namespace win16
