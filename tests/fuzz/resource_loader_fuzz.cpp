// Fuzz target: the readers of compiled resources (menu and dialog templates,
// version information). The first byte chooses the reader; the rest are the
// resource's bytes, which a module could hold in any shape.
#include <cstddef>
#include <cstdint>
#include <span>

#include "kernel/resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::span<const BYTE> bytes(data + 1, size - 1);
    switch (data[0] % 3) {
    case 0: (void)win16::ParseMenuTemplate(bytes); break;
    case 1: (void)win16::ParseDialogTemplate(bytes); break;
    default: (void)win16::ParseVersionInfo(bytes); break;
    }
    return 0;
}
