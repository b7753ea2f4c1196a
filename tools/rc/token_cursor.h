// Reading position in a list of tokens, with the checks the parsers share.
#pragma once

#include <string_view>
#include <vector>

#include "token.h"

namespace rc {

class TokenCursor {
public:
    // `endWhere` is reported when the tokens run out.
    TokenCursor(std::vector<Token> tokens, SourceLocation endWhere);

    const Token& Peek(std::size_t ahead = 0) const;
    Token Next();
    bool AtEnd() const { return Peek().kind == TokenKind::End; }

    // Consumes the token when it matches and says whether it did.
    bool Accept(std::string_view punctuation);
    bool AcceptKeyword(std::string_view keyword);

    void Expect(std::string_view punctuation, std::string_view context);
    void ExpectKeyword(std::string_view keyword, std::string_view context);
    // BEGIN or {, and END or }.
    void ExpectBlockStart(std::string_view context);
    bool AcceptBlockEnd();

    [[noreturn]] void Fail(const Token& at, const std::string& message) const;

private:
    std::vector<Token> tokens_;
    std::size_t position_ = 0;
    Token end_;
};

}  // namespace rc
