// Splits one line of a desktop script into words. Words are separated by
// blanks; `#` outside quoted text starts a comment that runs to the end of the
// line; text in double quotes is one word, and a doubled quote inside it
// stands for one quote character.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace korvane::host {

struct Word {
    std::string text;
    // Quoted words are always text; bare words may also be keywords or numbers.
    bool quoted = false;
    // One-based column of the word's first character, for messages.
    int column = 1;
};

struct LexError {
    std::string message;
    // One-based column the problem was found at.
    int column = 0;
};

// The words of `line`, or the reason the line cannot be split.
std::variant<std::vector<Word>, LexError> SplitWords(std::string_view line);

}  // namespace korvane::host
