/*
 * Turns a script and its includes into one token list. ReadFile loads a file and splits it into
 * logical lines, ReadLines passes lines starting with # to Directive and tokenizes the others, and
 * an #include leads from Directive back into ReadFile. The symbol table, conditional stack, token
 * list and include depth are shared by all files read, so order counts: a preinclude must be read
 * before the script for the script's conditions to see its macros. Names in the tokens are not
 * replaced by their macro bodies here. Problems are thrown as CompileError.
 */
#include "preprocessor.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "expression.h"

namespace rc {

namespace {

constexpr int MaximumIncludeDepth = 32;

std::string Trim(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t");
    // Text made of blanks only must leave here, because substr would throw if it were given npos
    // as its start.
    if (first == std::string::npos) return {};
    std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Splits "name rest" after the '#' of a directive.
std::pair<std::string, std::string> SplitDirective(const std::string& text) {
    std::string body = Trim(text.substr(1));
    // The name stops at the first character that cannot belong to it, so "#include<a.h>" splits
    // into "include" and "<a.h>" without a space between them. A lone # gives two empty strings.
    std::size_t end = 0;
    while (end < body.size() && (std::isalnum(static_cast<unsigned char>(body[end])) || body[end] == '_')) ++end;
    return {body.substr(0, end), Trim(body.substr(end))};
}

std::string ReadName(const std::string& text, const SourceLocation& where, const std::string& directive) {
    std::size_t end = 0;
    while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) ++end;
    if (end == 0 || std::isdigit(static_cast<unsigned char>(text[0]))) {
        throw CompileError(where, "expected a name after #" + directive);
    }
    return text.substr(0, end);
}

bool IsHeaderName(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    return extension == ".h" || extension == ".hh" || extension == ".hpp";
}

}  // namespace

Preprocessor::Preprocessor(SymbolTable& symbols, std::vector<std::filesystem::path> includeDirectories)
    : symbols_(symbols), includeDirectories_(std::move(includeDirectories)) {}

void Preprocessor::ReadScript(const std::filesystem::path& file) {
    int lastLine = ReadFile(file, FileKind::Script, SourceLocation{file.string(), 0});
    endOfScript_ = SourceLocation{file.string(), lastLine};
}

void Preprocessor::ReadPreinclude(const std::string& name) {
    // The angled form has no including file to search beside, hence the empty path. Passing
    // FileKind::Script makes a missing file an error, since Include lets only headers skip an
    // angled name it cannot find.
    Include("<" + name + ">", SourceLocation{"<command line>", 0}, std::filesystem::path(), FileKind::Script);
}

int Preprocessor::ReadFile(const std::filesystem::path& file, FileKind kind, const SourceLocation& includedFrom) {
    // Gives a file reached through different spellings or links a single key, on which both
    // readOnce_ and dependencies_ rely.
    std::filesystem::path canonical = std::filesystem::weakly_canonical(file);
    // Has to come before depth_ is raised, because this return does not pass the decrement at the
    // end.
    if (readOnce_.count(canonical) != 0) return 0;
    if (++depth_ > MaximumIncludeDepth) throw CompileError(includedFrom, "includes nested too deeply");
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw CompileError(includedFrom, "cannot read '" + file.string() + "'");
    std::ostringstream text;
    text << stream.rdbuf();
    if (std::find(dependencies_.begin(), dependencies_.end(), canonical) == dependencies_.end()) {
        dependencies_.push_back(canonical);
    }
    std::size_t outerConditionals = conditionals_.size();
    std::vector<SourceLine> lines = SplitLogicalLines(text.str(), file.string());
    ReadLines(lines, file.string(), kind, canonical);
    if (conditionals_.size() != outerConditionals) {
        throw CompileError(conditionals_.back().where, "#if without #endif");
    }
    --depth_;
    return lines.empty() ? 1 : lines.back().number;
}

void Preprocessor::ReadLines(const std::vector<SourceLine>& lines, const std::string& fileName, FileKind kind,
                             const std::filesystem::path& file) {
    for (const SourceLine& line : lines) {
        SourceLocation where{fileName, line.number};
        std::string text = Trim(line.text);
        if (!text.empty() && text[0] == '#') {
            // The file is marked while it is still being read, so an include of itself further
            // down is already skipped.
            if (Directive(text, where, file, kind)) readOnce_.insert(file);
        } else if (kind == FileKind::Script && Active()) {
            // Headers and inactive branches never get here, so text in them that the lexer would
            // reject causes no error.
            std::vector<Token> tokens = Tokenize(text, where);
            tokens_.insert(tokens_.end(), tokens.begin(), tokens.end());
        }
    }
}

bool Preprocessor::Directive(const std::string& text, const SourceLocation& where, const std::filesystem::path& file,
                             FileKind kind) {
    auto [name, rest] = SplitDirective(text);
    // Conditionals are handled first, even in an inactive branch, to keep #if and #endif paired.
    // After that an inactive branch drops everything else, including #error and unknown
    // directives. An empty name is a # with no directive after it and does nothing.
    if (ConditionalDirective(name, rest, where) || !Active() || name.empty()) return false;
    if (name == "include") {
        Include(rest, where, file, kind);
    } else if (name == "define") {
        Define(rest, where);
    } else if (name == "undef") {
        symbols_.Undefine(ReadName(rest, where, name));
    } else if (name == "pragma") {
        return Trim(rest) == "once";
    } else if (name == "error") {
        throw CompileError(where, "#error " + rest);
    } else {
        throw CompileError(where, "unknown directive #" + name);
    }
    return false;
}

bool Preprocessor::ConditionalDirective(const std::string& name, const std::string& rest, const SourceLocation& where) {
    if (name == "if" || name == "ifdef" || name == "ifndef") {
        bool condition = false;
        // In an inactive branch the condition is not even read, so a malformed one is no error
        // there.
        if (Active()) {
            if (name == "if") {
                condition = EvaluateCondition(rest, where);
            } else {
                // The comparison flips the test for #ifndef: an undefined name gives false ==
                // false, which is true.
                condition = symbols_.IsDefined(ReadName(rest, where, name)) == (name == "ifdef");
            }
        }
        // Inside a branch that does not count, no branch of the nested #if
        // counts either: it is marked as taken already.
        conditionals_.push_back(Conditional{condition, condition || !Active(), false, where});
        return true;
    }
    if (name != "elif" && name != "else" && name != "endif") return false;
    if (conditionals_.empty()) throw CompileError(where, "#" + name + " without #if");
    Conditional& current = conditionals_.back();
    // Handled before the seenElse test, because #endif may follow #else.
    if (name == "endif") {
        conditionals_.pop_back();
        return true;
    }
    if (current.seenElse) throw CompileError(where, "#" + name + " after #else");
    current.seenElse = name == "else";
    // For "#if 0, #elif 1, #elif 1, #else" the first #elif is taken and sets branchTaken; the
    // second is then not evaluated and #else stays inactive. The same short circuit covers a group
    // nested in an inactive branch, whose branchTaken was set when it was pushed.
    bool take = !current.branchTaken && (name == "else" || EvaluateCondition(rest, where));
    current.active = take;
    current.branchTaken = current.branchTaken || take;
    return true;
}

bool Preprocessor::Active() const {
    // One inactive level switches off everything nested in it. With no #if open the stack is empty
    // and all_of gives true.
    return std::all_of(conditionals_.begin(), conditionals_.end(), [](const Conditional& c) { return c.active; });
}

bool Preprocessor::EvaluateCondition(const std::string& text, const SourceLocation& where) const {
    TokenCursor cursor(Tokenize(text, where), where);
    if (cursor.AtEnd()) throw CompileError(where, "#if without a condition");
    std::int64_t value = ExpressionEvaluator(cursor, symbols_, UnknownNames::CountAsZero).Evaluate();
    if (!cursor.AtEnd()) cursor.Fail(cursor.Peek(), "unexpected " + cursor.Peek().Describe() + " in #if");
    return value != 0;
}

void Preprocessor::Include(const std::string& rest, const SourceLocation& where, const std::filesystem::path& file,
                           FileKind kind) {
    // The length test keeps a single quote character from counting as both the opening and the
    // closing one.
    bool quoted = rest.size() >= 2 && rest.front() == '"' && rest.back() == '"';
    bool angled = rest.size() >= 2 && rest.front() == '<' && rest.back() == '>';
    if (!quoted && !angled) throw CompileError(where, "expected \"file\" or <file> after #include");
    std::string name = rest.substr(1, rest.size() - 2);
    std::vector<std::filesystem::path> candidates;
    // Only the quoted form looks beside the including file, and it does so before the include
    // path, so a local file hides one of the same name there.
    if (quoted && !file.empty()) candidates.push_back(file.parent_path() / name);
    for (const auto& directory : includeDirectories_) candidates.push_back(directory / name);
    for (const auto& candidate : candidates) {
        if (std::filesystem::is_regular_file(candidate)) {
            ReadFile(candidate, IsHeaderName(candidate) ? FileKind::Header : FileKind::Script, where);
            return;
        }
    }
    // Headers include the C library's headers (<stddef.h>), which are not on
    // the include path and hold nothing for resource scripts.
    if (angled && kind == FileKind::Header) return;
    throw CompileError(where, "cannot find include file '" + name + "'");
}

void Preprocessor::Define(const std::string& rest, const SourceLocation& where) {
    std::string name = ReadName(rest, where, "define");
    Macro macro;
    macro.where = where;
    // Only a parenthesis directly after the name makes a macro with arguments: "A(x) x" is one,
    // while "A (1)" is a constant with the body "(1)". In the first case the body keeps the
    // argument list, but SymbolTable refuses to evaluate such a macro.
    macro.functionLike = rest.size() > name.size() && rest[name.size()] == '(';
    macro.body = Trim(rest.substr(name.size()));
    symbols_.Define(name, std::move(macro));
}

}  // namespace rc
