// The #define table of a compilation: names defined by the script, by the
// headers it includes and on the command line.
//
// A macro's body is kept as written and read only when the script uses the
// name, so that headers may define things that are not numbers (types,
// casts, function-like macros) as long as the script does not use them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "diagnostics.h"

namespace rc {

struct Macro {
    std::string body;
    bool functionLike = false;
    SourceLocation where;
};

class SymbolTable {
public:
    void Define(const std::string& name, Macro macro) { macros_[name] = std::move(macro); }
    void Undefine(const std::string& name) { macros_.erase(name); }
    bool IsDefined(const std::string& name) const { return macros_.count(name) != 0; }

    // The value of a numeric constant; a name that is not defined or not a
    // number fails with an error at `use`.
    std::int64_t Value(const std::string& name, const SourceLocation& use) const;
    // The value when `name` is a numeric constant, else nothing.
    std::optional<std::int64_t> TryValue(const std::string& name) const;
    // The text when `name` is defined as one string literal, else nothing.
    std::optional<std::string> StringValue(const std::string& name) const;

private:
    std::map<std::string, Macro> macros_;
    // Names being evaluated, to reject a macro that refers to itself.
    mutable std::set<std::string> evaluating_;
};

}  // namespace rc
