// Text helpers shared by the platform: ASCII case folding as Windows 3.1's
// string functions do it for the characters programs use in names.
#pragma once

#include <string>
#include <string_view>

namespace win16 {

int CompareIgnoringCase(std::string_view left, std::string_view right);
bool EqualIgnoringCase(std::string_view left, std::string_view right);

}  // namespace win16
