// The tokens of resource scripts and of the headers they include.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "diagnostics.h"

namespace rc {

enum class TokenKind { Identifier, Number, String, Punctuation, End };

struct Token {
    TokenKind kind = TokenKind::End;
    // An identifier's name, a string's decoded bytes, a punctuator's
    // characters, or a number as written.
    std::string text;
    std::uint64_t number = 0;
    SourceLocation where;

    bool Is(TokenKind expected, std::string_view spelling) const { return kind == expected && text == spelling; }
    bool IsPunctuation(std::string_view spelling) const { return Is(TokenKind::Punctuation, spelling); }
    // Keywords of the script language are recognised without regard to case.
    bool IsKeyword(std::string_view keyword) const;
    std::string Describe() const;
};

}  // namespace rc
