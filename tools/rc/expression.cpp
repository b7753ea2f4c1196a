/*
 * Evaluates an expression while reading it, without building a tree. Evaluate enters at the
 * loosest operator, and control descends through one method per precedence level to Primary, which
 * goes back to the top for a parenthesis. A binary level takes its left operand from the next
 * tighter level, then folds in further operands from left to right until no operator of its own
 * follows. The levels share the cursor, so the order of the calls is the order in which tokens are
 * consumed. EvaluateOnto enters lower, at `|`, because that is where a starting value can be
 * merged with the terms.
 */
#include "expression.h"

namespace rc {

ExpressionEvaluator::ExpressionEvaluator(TokenCursor& cursor, const SymbolTable& symbols, UnknownNames unknownNames)
    : cursor_(cursor), symbols_(symbols), unknownNames_(unknownNames) {}

std::int64_t ExpressionEvaluator::Evaluate() { return LogicalOr(); }

// Entering at `|` means that `&&` and `||` are not read here unless they stand inside parentheses.
std::int64_t ExpressionEvaluator::EvaluateOnto(std::int64_t base) { return BitwiseOr(base); }

std::int64_t ExpressionEvaluator::LogicalOr() {
    std::int64_t value = LogicalAnd();
    while (cursor_.Accept("||")) {
        // The right side is read even when the left already decides the result, because evaluating
        // it is what moves the cursor past its tokens. An error in it, such as a division by zero,
        // is therefore still reported.
        std::int64_t right = LogicalAnd();
        value = (value != 0 || right != 0) ? 1 : 0;
    }
    return value;
}

std::int64_t ExpressionEvaluator::LogicalAnd() {
    std::int64_t value = BitwiseOr(0);
    while (cursor_.Accept("&&")) {
        std::int64_t right = BitwiseOr(0);
        value = (value != 0 && right != 0) ? 1 : 0;
    }
    return value;
}

std::int64_t ExpressionEvaluator::BitwiseOr(std::int64_t base) {
    std::int64_t value = base;
    do {
        // NOT is tested here before the tighter levels see it, since at the start of a term it
        // clears bits rather than giving a complement. With base 0x50000000, `NOT 0x10000000 | 2`
        // first leaves 0x40000000 and then gives 0x40000002. It takes a single unary operand, so a
        // longer one needs parentheses.
        if (cursor_.AcceptKeyword("NOT")) {
            value &= ~Unary();
        } else {
            value |= BitwiseXor();
        }
    } while (cursor_.Accept("|"));
    return value;
}

std::int64_t ExpressionEvaluator::BitwiseXor() {
    std::int64_t value = BitwiseAnd();
    while (cursor_.Accept("^")) value ^= BitwiseAnd();
    return value;
}

std::int64_t ExpressionEvaluator::BitwiseAnd() {
    std::int64_t value = Equality();
    while (cursor_.Accept("&")) value &= Equality();
    return value;
}

std::int64_t ExpressionEvaluator::Equality() {
    std::int64_t value = Relational();
    while (true) {
        if (cursor_.Accept("==")) {
            value = value == Relational();
        } else if (cursor_.Accept("!=")) {
            value = value != Relational();
        } else {
            return value;
        }
    }
}

std::int64_t ExpressionEvaluator::Relational() {
    // Comparisons yield 0 or 1 and chain from the left: `5 > 4 > 3` becomes `1 > 3`, which is 0.
    // Testing `<` before `<=` works because the lexer delivers `<=` as one token.
    std::int64_t value = Shift();
    while (true) {
        if (cursor_.Accept("<")) {
            value = value < Shift();
        } else if (cursor_.Accept(">")) {
            value = value > Shift();
        } else if (cursor_.Accept("<=")) {
            value = value <= Shift();
        } else if (cursor_.Accept(">=")) {
            value = value >= Shift();
        } else {
            return value;
        }
    }
}

std::int64_t ExpressionEvaluator::Shift() {
    std::int64_t value = Additive();
    while (true) {
        const Token& at = cursor_.Peek();
        bool left = cursor_.Accept("<<");
        if (!left && !cursor_.Accept(">>")) return value;
        std::int64_t count = Additive();
        if (count < 0 || count > 31) cursor_.Fail(at, "shift count out of range");
        // Shifting the unsigned form keeps a left shift of a negative value well defined; a right
        // shift fills the vacated bits with zeros.
        auto bits = static_cast<std::uint64_t>(value);
        value = static_cast<std::int64_t>(left ? bits << count : bits >> count);
    }
}

std::int64_t ExpressionEvaluator::Additive() {
    std::int64_t value = Multiplicative();
    while (true) {
        if (cursor_.Accept("+")) {
            value += Multiplicative();
        } else if (cursor_.Accept("-")) {
            value -= Multiplicative();
        } else {
            return value;
        }
    }
}

std::int64_t ExpressionEvaluator::Multiplicative() {
    std::int64_t value = Unary();
    while (true) {
        // Copied before the operator is consumed, so that a zero divisor is reported at the
        // operator.
        Token at = cursor_.Peek();
        if (cursor_.Accept("*")) {
            value *= Unary();
            continue;
        }
        bool divide = cursor_.Accept("/");
        if (!divide && !cursor_.Accept("%")) return value;
        std::int64_t divisor = Unary();
        if (divisor == 0) cursor_.Fail(at, "division by zero");
        value = divide ? value / divisor : value % divisor;
    }
}

std::int64_t ExpressionEvaluator::Unary() {
    // Recursion lets prefixes stack: `--5` arrives as two minus tokens and gives 5.
    if (cursor_.Accept("-")) return -Unary();
    if (cursor_.Accept("+")) return Unary();
    // A NOT that does not begin a term of `|` ends up here, as in `6 & NOT 2`, and is then a plain
    // complement: 6 & ~2 is 4.
    if (cursor_.Accept("~") || cursor_.AcceptKeyword("NOT")) return ~Unary();
    if (cursor_.Accept("!")) return Unary() == 0 ? 1 : 0;
    return Primary();
}

std::int64_t ExpressionEvaluator::Primary() {
    Token token = cursor_.Next();
    if (token.kind == TokenKind::Number) return static_cast<std::int64_t>(token.number);
    if (token.IsPunctuation("(")) {
        // A parenthesis starts over from 0; a base given to EvaluateOnto does not reach inside it.
        std::int64_t value = Evaluate();
        cursor_.Expect(")", "to close the parenthesis");
        return value;
    }
    if (token.kind == TokenKind::Identifier) {
        // In this mode a name without a definition is 0 and `defined` is an operator. In the other
        // mode `defined` is looked up like any other name.
        if (unknownNames_ == UnknownNames::CountAsZero) {
            if (token.text == "defined") return Defined();
            if (!symbols_.IsDefined(token.text)) return 0;
        }
        return symbols_.Value(token.text, token.where);
    }
    cursor_.Fail(token, "expected a number, found " + token.Describe());
}

std::int64_t ExpressionEvaluator::Defined() {
    // Both `defined NAME` and `defined(NAME)` are accepted. The name is looked up but not
    // evaluated, so a constant defined as 0 still gives 1.
    bool parenthesised = cursor_.Accept("(");
    Token name = cursor_.Next();
    if (name.kind != TokenKind::Identifier) cursor_.Fail(name, "expected a name after 'defined'");
    if (parenthesised) cursor_.Expect(")", "after the name in 'defined'");
    return symbols_.IsDefined(name.text) ? 1 : 0;
}

}  // namespace rc
