// Where a piece of a resource script came from, and the error that stops the
// compiler with a message of the form `file:line: message`.
#pragma once

#include <stdexcept>
#include <string>

namespace rc {

struct SourceLocation {
    std::string file;
    int line = 0;

    std::string Describe() const { return file + ":" + std::to_string(line); }
};

class CompileError : public std::runtime_error {
public:
    CompileError(const SourceLocation& where, const std::string& reason)
        : std::runtime_error(where.Describe() + ": " + reason), reason_(reason) {}

    // The message without its location.
    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
};

}  // namespace rc
