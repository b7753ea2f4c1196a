// The figures a script can set for what GetFreeSystemResources and
// GetFreeSpace report.
#pragma once

#include <cstdint>

namespace win16 {

struct SystemFigures {
    int freeResourcesPercent = 80;
    std::uint32_t freeSpaceBytes = 8u * 1024u * 1024u;
};

}  // namespace win16
