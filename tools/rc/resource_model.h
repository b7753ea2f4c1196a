// What the compiler produces: the resources of a script, each with its type,
// its name and the bytes that go into the module.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "diagnostics.h"

namespace rc {

// A resource is named either by a string (matched without regard to case)
// or by a number.
struct ResourceName {
    std::optional<std::string> text;
    std::uint16_t number = 0;

    bool SameAs(const ResourceName& other) const;
    // How templates refer to the resource: the text, or "#n".
    std::string Reference() const;
};

struct CompiledResource {
    std::uint16_t type = 0;
    ResourceName name;
    std::vector<std::uint8_t> data;
    SourceLocation where;
};

}  // namespace rc
