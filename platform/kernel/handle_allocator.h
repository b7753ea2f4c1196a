// Hands out 16-bit handles so that a freed handle is not given out again
// until the rest of the handle space has been used: a stale copy of a handle
// keeps naming nothing for as long as possible.
#pragma once

#include <bitset>
#include <cassert>
#include <cstdint>
#include <optional>

namespace win16 {

class HandleAllocator {
public:
    // Handles lie in [first, last]; values outside are never given out (0
    // and the special window values 0xFFFE and 0xFFFF among them).
    HandleAllocator(std::uint16_t first, std::uint16_t last) : first_(first), last_(last), next_(first) {
        assert(first > 0 && first <= last);
    }

    std::optional<std::uint16_t> Allocate() {
        const std::uint32_t span = static_cast<std::uint32_t>(last_) - first_ + 1;
        for (std::uint32_t tried = 0; tried < span; ++tried) {
            const std::uint16_t candidate = next_;
            next_ = candidate == last_ ? first_ : static_cast<std::uint16_t>(candidate + 1);
            if (!used_[candidate]) {
                used_[candidate] = true;
                return candidate;
            }
        }
        return std::nullopt;
    }

    void Free(std::uint16_t handle) {
        assert(used_[handle]);
        used_[handle] = false;
    }

    bool IsUsed(std::uint16_t handle) const { return used_[handle]; }

private:
    std::uint16_t first_;
    std::uint16_t last_;
    std::uint16_t next_;
    std::bitset<65536> used_;
};

}  // namespace win16
