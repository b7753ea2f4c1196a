#include "kernel/low_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace win16 {
namespace {

bool AllZero(const void* block, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(block);
    for (std::size_t i = 0; i < size; ++i)
        if (bytes[i] != 0) return false;
    return true;
}

// An owner writes the bytes it asked for; a block comes back zero however
// few of its page those were and whatever size the next owner asks for.
TEST(LowMemoryPoolTest, AFreedBlockIsHandedOutAgainZeroedAndBelowFourGigabytes) {
    LowMemoryPool pool;
    for (const std::size_t size : {std::size_t{1}, std::size_t{100}, std::size_t{4000}, std::size_t{4096}}) {
        SCOPED_TRACE(size);
        void* first = pool.Allocate(size);
        ASSERT_LT(reinterpret_cast<std::uintptr_t>(first), std::uintptr_t{1} << 32);
        std::memset(first, 0xAB, size);
        pool.Free(first, size);
        // Any size within the same page count reuses the block.
        void* second = pool.Allocate(4096 - size + 1);
        EXPECT_EQ(second, first);
        EXPECT_TRUE(AllZero(second, 4096));
        pool.Free(second, 4096 - size + 1);
    }
}

TEST(LowMemoryPoolTest, BlocksOfOtherPageCountsAreNotMixedUp) {
    LowMemoryPool pool;
    void* onePage = pool.Allocate(10);
    pool.Free(onePage, 10);
    // 5000 bytes need two pages, 8192 bytes, so the freed single page cannot serve.
    void* twoPages = pool.Allocate(5000);
    EXPECT_NE(twoPages, onePage);
    std::memset(twoPages, 0xCD, 8192);  // the whole of it is writable
    pool.Free(twoPages, 5000);
    // One byte rounds up to one page and 8192 bytes are exactly two, so each request gets back the
    // block of its own size.
    EXPECT_EQ(pool.Allocate(1), onePage);
    EXPECT_EQ(pool.Allocate(8192), twoPages);
}

}  // namespace
}  // namespace win16
