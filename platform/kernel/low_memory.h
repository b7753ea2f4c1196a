// Memory below 4 GB for everything whose address travels in a 32-bit LPARAM:
// task stacks, records the platform passes by pointer, global memory blocks.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace win16 {

// Maps `size` bytes of zeroed, read-write memory whose addresses fit in 32
// bits. Aborts when the system refuses, since no program could run without.
// While a desktop runs, blocks come from and go back to its pool.
void* AllocateLowMemory(std::size_t size);
// The same, but answers nullptr when the low memory is used up, for callers
// that can fail cleanly (a task's stack, a global memory block).
void* TryAllocateLowMemory(std::size_t size);
void FreeLowMemory(void* block, std::size_t size);

// Keeps freed blocks of a few pages for the next allocation of the same
// size. Records passed by pointer live for one call each, and mapping and
// unmapping a page for every one of them costs more than the call itself.
// A block is whole pages, so a pooled block and a freshly mapped one are
// interchangeable: either may be unmapped directly.
class LowMemoryPool {
public:
    LowMemoryPool() = default;
    ~LowMemoryPool();
    LowMemoryPool(const LowMemoryPool&) = delete;
    LowMemoryPool& operator=(const LowMemoryPool&) = delete;

    // nullptr when the low memory is used up.
    void* Allocate(std::size_t size);
    void Free(void* block, std::size_t size);

private:
    static constexpr std::size_t kPage = 4096;
    static constexpr std::size_t kLargestPooledPages = 16;
    static constexpr std::size_t kKeptPerSize = 32;
    // Free blocks of 1 to kLargestPooledPages pages, by their page count - 1.
    std::array<std::vector<void*>, kLargestPooledPages> free_;
};

// A record kept in low memory for as long as the object lives, so that its
// address can be handed to a program in an LPARAM.
template <typename Record>
class LowRecord {
public:
    LowRecord() : record_(new (AllocateLowMemory(sizeof(Record))) Record{}) {}
    ~LowRecord() {
        record_->~Record();
        FreeLowMemory(record_, sizeof(Record));
    }
    LowRecord(const LowRecord&) = delete;
    LowRecord& operator=(const LowRecord&) = delete;

    Record* operator->() { return record_; }
    Record& operator*() { return *record_; }
    Record* get() { return record_; }

private:
    Record* record_;
};

}  // namespace win16
