// Reads a resource script and the files it includes, carries out the
// directives (#include, #define, #undef, #if and its kin, #pragma once,
// #error) and hands the remaining script text on as tokens.
//
// Included files named *.h, *.hh or *.hpp are headers: only their directives
// count, so that the C declarations in them are passed over and their
// #define lines supply constants. Other included files are script text.
#pragma once

#include <filesystem>
#include <set>
#include <vector>

#include "lexer.h"
#include "symbols.h"
#include "token.h"

namespace rc {

class Preprocessor {
public:
    Preprocessor(SymbolTable& symbols, std::vector<std::filesystem::path> includeDirectories);

    // Reads the resource script `file` as the main input.
    void ReadScript(const std::filesystem::path& file);
    // Reads a header found on the include path as if the script began with
    // #include <name>.
    void ReadPreinclude(const std::string& name);

    std::vector<Token> TakeTokens() { return std::move(tokens_); }
    // The last line of the main script, where a statement cut short ends.
    const SourceLocation& EndOfScript() const { return endOfScript_; }
    // Every file read so far, in the order first read.
    const std::vector<std::filesystem::path>& Dependencies() const { return dependencies_; }

private:
    enum class FileKind { Script, Header };
    struct Conditional {
        bool active;       // the lines of the current branch count
        bool branchTaken;  // some branch of this #if has counted already
        bool seenElse;
        SourceLocation where;
    };

    // Returns the number of the file's last line.
    int ReadFile(const std::filesystem::path& file, FileKind kind, const SourceLocation& includedFrom);
    void ReadLines(const std::vector<SourceLine>& lines, const std::string& fileName, FileKind kind,
                   const std::filesystem::path& file);
    // Returns true for #pragma once.
    bool Directive(const std::string& text, const SourceLocation& where, const std::filesystem::path& file,
                   FileKind kind);
    bool ConditionalDirective(const std::string& name, const std::string& rest, const SourceLocation& where);
    void Include(const std::string& rest, const SourceLocation& where, const std::filesystem::path& file,
                 FileKind kind);
    void Define(const std::string& rest, const SourceLocation& where);
    bool Active() const;
    bool EvaluateCondition(const std::string& text, const SourceLocation& where) const;

    SymbolTable& symbols_;
    std::vector<std::filesystem::path> includeDirectories_;
    std::vector<Token> tokens_;
    std::vector<std::filesystem::path> dependencies_;
    std::set<std::filesystem::path> readOnce_;
    std::vector<Conditional> conditionals_;
    SourceLocation endOfScript_;
    int depth_ = 0;
};

}  // namespace rc
