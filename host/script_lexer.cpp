#include "script_lexer.h"

namespace korvane::host {

namespace {

bool IsBlank(char character) { return character == ' ' || character == '\t' || character == '\r'; }

// Reads the quoted word starting at `position` (which holds the opening
// quote) and leaves `position` just past the closing quote.
std::variant<std::string, LexError> ReadQuoted(std::string_view line, std::size_t& position) {
    std::string text;
    ++position;
    while (position < line.size()) {
        char character = line[position];
        if (character != '"') {
            text.push_back(character);
            ++position;
            continue;
        }
        // A doubled quote stands for one quote; a single one ends the text.
        if (position + 1 < line.size() && line[position + 1] == '"') {
            text.push_back('"');
            position += 2;
            continue;
        }
        ++position;
        return text;
    }
    return LexError{"quoted text is not closed; expected a closing \""};
}

}  // namespace

std::variant<std::vector<Word>, LexError> SplitWords(std::string_view line) {
    std::vector<Word> words;
    std::size_t position = 0;
    if (std::size_t nul = line.find('\0'); nul != std::string_view::npos)
        return LexError{"a NUL byte in the line; a script is text", static_cast<int>(nul) + 1};
    while (position < line.size()) {
        char character = line[position];
        if (IsBlank(character)) {
            ++position;
            continue;
        }
        if (character == '#') break;
        Word word;
        word.column = static_cast<int>(position) + 1;
        if (character == '"') {
            auto quoted = ReadQuoted(line, position);
            if (auto* error = std::get_if<LexError>(&quoted); error && error->column == 0) error->column = word.column;
            if (auto* error = std::get_if<LexError>(&quoted)) return *error;
            word.text = std::get<std::string>(std::move(quoted));
            word.quoted = true;
            // Quoted text must stand alone, so that `"a"b` is not read as two words by accident.
            if (position < line.size() && !IsBlank(line[position]) && line[position] != '#')
                return LexError{"quoted text must be followed by a blank", static_cast<int>(position) + 1};
        } else {
            while (position < line.size() && !IsBlank(line[position]) && line[position] != '#') {
                if (line[position] == '"')
                    return LexError{"a quote inside a word; quote the whole text", static_cast<int>(position) + 1};
                word.text.push_back(line[position]);
                ++position;
            }
        }
        words.push_back(std::move(word));
    }
    return words;
}

}  // namespace korvane::host
