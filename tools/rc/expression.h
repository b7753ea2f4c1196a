// Integer expressions of scripts and of #if: C operators over numbers and
// #defined constants, plus NOT as resource scripts use it in styles.
#pragma once

#include <cstdint>

#include "symbols.h"
#include "token_cursor.h"

namespace rc {

enum class UnknownNames { Fail, CountAsZero };

class ExpressionEvaluator {
public:
    ExpressionEvaluator(TokenCursor& cursor, const SymbolTable& symbols, UnknownNames unknownNames);

    // Reads one expression and returns its value.
    std::int64_t Evaluate();
    // Reads a style expression whose terms are or-ed onto `base`; a term
    // written `NOT x` clears the bits of x instead, so `NOT WS_GROUP` removes
    // a bit that a statement sets by default.
    std::int64_t EvaluateOnto(std::int64_t base);

private:
    std::int64_t LogicalOr();
    std::int64_t LogicalAnd();
    std::int64_t BitwiseOr(std::int64_t base);
    std::int64_t BitwiseXor();
    std::int64_t BitwiseAnd();
    std::int64_t Equality();
    std::int64_t Relational();
    std::int64_t Shift();
    std::int64_t Additive();
    std::int64_t Multiplicative();
    std::int64_t Unary();
    std::int64_t Primary();
    std::int64_t Defined();

    TokenCursor& cursor_;
    const SymbolTable& symbols_;
    UnknownNames unknownNames_;
};

}  // namespace rc
