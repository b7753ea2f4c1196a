/*
 * Evaluates macros on demand by tokenizing the stored body each time its name is used. Value
 * throws when the body is no numeric constant, while TryValue and StringValue turn such failures
 * into an empty result, so callers can test a name without handling errors. The set evaluating_ is
 * shared by nested evaluations and filled through EvaluationGuard.
 */
#include "symbols.h"

#include "expression.h"
#include "lexer.h"

namespace rc {

namespace {

// Removes the name from the set being evaluated when the evaluation ends,
// also when it ends with an error.
class EvaluationGuard {
public:
    EvaluationGuard(std::set<std::string>& names, const std::string& name) : names_(names), name_(name) {
        names_.insert(name_);
    }
    ~EvaluationGuard() { names_.erase(name_); }

private:
    std::set<std::string>& names_;
    std::string name_;
};

}  // namespace

std::int64_t SymbolTable::Value(const std::string& name, const SourceLocation& use) const {
    auto found = macros_.find(name);
    if (found == macros_.end()) throw CompileError(use, "unknown name '" + name + "'");
    const Macro& macro = found->second;
    std::string definedAt = " (defined at " + macro.where.Describe() + ")";
    if (macro.functionLike) throw CompileError(use, "'" + name + "' is a macro with arguments" + definedAt);
    // With A defined as B and B as A, evaluating A leads to B and back to A, which is still in the
    // set, so the recursion ends here.
    if (evaluating_.count(name) != 0) throw CompileError(use, "'" + name + "' is defined in terms of itself");
    if (macro.body.find_first_not_of(" \t") == std::string::npos) {
        throw CompileError(use, "'" + name + "' has no value" + definedAt);
    }
    // Must follow the test above, or the name would find itself in the set.
    EvaluationGuard guard(evaluating_, name);
    try {
        TokenCursor cursor(Tokenize(macro.body, macro.where), macro.where);
        std::int64_t value = ExpressionEvaluator(cursor, *this, UnknownNames::Fail).Evaluate();
        // The whole body has to be one expression: "10 20" is rejected, not read as 10.
        if (!cursor.AtEnd()) cursor.Fail(cursor.Peek(), "unexpected " + cursor.Peek().Describe());
        return value;
    } catch (const CompileError& error) {
        // Problems inside the body are reported where the script used the name.
        throw CompileError(use, "'" + name + "' is not a numeric constant" + definedAt + ": " + error.reason());
    }
}

std::optional<std::int64_t> SymbolTable::TryValue(const std::string& name) const {
    if (!IsDefined(name)) return std::nullopt;
    try {
        // The location is left empty because the error carrying it is dropped.
        return Value(name, SourceLocation{});
    } catch (const CompileError&) {
        return std::nullopt;
    }
}

std::optional<std::string> SymbolTable::StringValue(const std::string& name) const {
    auto found = macros_.find(name);
    if (found == macros_.end() || found->second.functionLike) return std::nullopt;
    try {
        std::vector<Token> tokens = Tokenize(found->second.body, found->second.where);
        // Names are not followed here: a macro whose body is another macro's name gives nothing,
        // even if that one is a string.
        if (tokens.size() == 1 && tokens[0].kind == TokenKind::String) return tokens[0].text;
    } catch (const CompileError&) {
    }
    return std::nullopt;
}

}  // namespace rc
