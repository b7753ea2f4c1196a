// Writes menus, dialogs and version information in the compiled layout that
// the platform reads (described at the top of platform/kernel/resources.cpp).
#pragma once

#include <cstdint>
#include <vector>

#include "kernel/resources.h"

namespace rc {

std::vector<std::uint8_t> WriteMenuTemplate(const win16::MenuTemplate& menu);
std::vector<std::uint8_t> WriteDialogTemplate(const win16::DialogTemplate& dialog);
std::vector<std::uint8_t> WriteVersionInfo(const win16::VersionInfo& info);

}  // namespace rc
