// Suggestions for a name that was mistyped: the known names close to it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvane::host {

// The names among `known` that `word` is probably a slip for (a letter or
// two wrong, missing or extra, or the start of the name), compared without
// regard to case, closest first.
std::vector<std::string> CloseNames(std::string_view word, const std::vector<std::string>& known);

// " (did you mean A or B?)" for the close names, or nothing when none is close.
std::string DidYouMean(std::string_view word, const std::vector<std::string>& known);

}  // namespace korvane::host
