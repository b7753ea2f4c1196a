// Turns the text of a script or header into logical lines (backslash
// continuations joined, comments removed) and lines into tokens.
#pragma once

#include <string>
#include <vector>

#include "token.h"

namespace rc {

struct SourceLine {
    int number = 0;    // the physical line on which the logical line starts
    std::string text;  // without comments
};

// Fails on a block comment that never ends.
std::vector<SourceLine> SplitLogicalLines(const std::string& text, const std::string& fileName);

// Fails on characters that belong to no token and on unterminated strings.
std::vector<Token> Tokenize(const std::string& text, const SourceLocation& where);

}  // namespace rc
