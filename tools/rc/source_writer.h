// Writes the compiled resources as a C++ source file that defines the
// module's `Win16Resources` table, and the depfile that tells the build
// which files the output was made from.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "resource_model.h"

namespace rc {

std::string WriteResourceSource(const std::vector<CompiledResource>& resources, const std::string& scriptName);

// Make syntax: "output: input input ...", spaces in names escaped.
std::string WriteDepfile(const std::filesystem::path& output, const std::vector<std::filesystem::path>& inputs);

}  // namespace rc
