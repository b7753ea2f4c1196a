// Memory below 4 GB for everything whose address travels in a 32-bit LPARAM:
// task stacks, records the platform passes by pointer, global memory blocks.
#pragma once

#include <cstddef>

namespace win16 {

// Maps `size` bytes of zeroed, read-write memory whose addresses fit in 32
// bits. Aborts when the system refuses, since no program could run without.
void* AllocateLowMemory(std::size_t size);
// The same, but answers nullptr when the low memory is used up, for callers
// that can fail cleanly (a task's stack, a global memory block).
void* TryAllocateLowMemory(std::size_t size);
void FreeLowMemory(void* block, std::size_t size);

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
