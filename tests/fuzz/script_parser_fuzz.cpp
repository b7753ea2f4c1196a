// Fuzz target: the host's script reader. Any text is either a script or a
// list of line errors; nothing else may happen.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "script_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const korvane::host::ScriptLine& line : korvane::host::ParseScript(text)) {
        if (line.number < 1) __builtin_trap();
    }
    return 0;
}
