/*
 * Walks a token list by index, giving parsers lookahead, optional matches and mandatory matches.
 * The Accept functions advance only on a match, and the Expect functions build on them, turning a
 * mismatch into a CompileError located at the token that did not fit.
 */
#include "token_cursor.h"

#include <string>

namespace rc {

TokenCursor::TokenCursor(std::vector<Token> tokens, SourceLocation endWhere) : tokens_(std::move(tokens)) {
    end_.kind = TokenKind::End;
    end_.where = std::move(endWhere);
}

const Token& TokenCursor::Peek(std::size_t ahead) const {
    // Looking past the last token yields end_, so callers need no bounds check and errors there
    // still have a location.
    return position_ + ahead < tokens_.size() ? tokens_[position_ + ahead] : end_;
}

Token TokenCursor::Next() {
    Token token = Peek();
    // At the end the position stays put, so further calls keep returning the end token.
    if (position_ < tokens_.size()) ++position_;
    return token;
}

bool TokenCursor::Accept(std::string_view punctuation) {
    if (!Peek().IsPunctuation(punctuation)) return false;
    ++position_;
    return true;
}

bool TokenCursor::AcceptKeyword(std::string_view keyword) {
    if (!Peek().IsKeyword(keyword)) return false;
    ++position_;
    return true;
}

void TokenCursor::Expect(std::string_view punctuation, std::string_view context) {
    if (!Accept(punctuation)) {
        // The failed Accept consumed nothing, so Peek() is still the offending token.
        Fail(Peek(), "expected '" + std::string(punctuation) + "' " + std::string(context) + ", found " +
                         Peek().Describe());
    }
}

void TokenCursor::ExpectKeyword(std::string_view keyword, std::string_view context) {
    if (!AcceptKeyword(keyword)) {
        Fail(Peek(), "expected " + std::string(keyword) + " " + std::string(context) + ", found " + Peek().Describe());
    }
}

void TokenCursor::ExpectBlockStart(std::string_view context) {
    if (!AcceptKeyword("BEGIN") && !Accept("{")) {
        Fail(Peek(), "expected BEGIN or { " + std::string(context) + ", found " + Peek().Describe());
    }
}

// The opening form is not remembered, so a block begun with BEGIN may also close with }.
bool TokenCursor::AcceptBlockEnd() { return AcceptKeyword("END") || Accept("}"); }

void TokenCursor::Fail(const Token& at, const std::string& message) const { throw CompileError(at.where, message); }

}  // namespace rc
