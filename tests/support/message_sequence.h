// Message-sequence tests: a logging window procedure and logging hooks write
// what really arrives into one log; a test then compares it with a table of
// expected rows, headed by the call that produces them. Tables are strict:
// every row must come, in order, and nothing else. A row leaves a parameter
// unchecked only where its value cannot be known (a time, a far pointer).
// A mismatch reports the position, the context and both sequences.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "win16.h"

namespace win16::testing {

enum class Source { Message, CbtHook, MouseHook };

// One expected row. `window` names the receiving window (Name() below), or
// the window a hook call is about; an empty name matches any window.
struct SequenceRow {
    Source source;
    UINT id;  // the message, or the hook code
    std::string window;
    std::optional<LONG> wParam = std::nullopt;
    std::optional<LONG> lParam = std::nullopt;
};

// Shorthands that read like the rows of a table.
SequenceRow Msg(UINT message, std::string window, std::optional<LONG> wParam = std::nullopt,
                std::optional<LONG> lParam = std::nullopt);
SequenceRow Cbt(UINT code, std::string window, std::optional<LONG> lParam = std::nullopt);
SequenceRow Mouse(UINT message, std::string window);

struct LoggedEvent {
    Source source;
    UINT id;
    HWND hwnd;
    WPARAM wParam;
    LPARAM lParam;
};

class SequenceLog {
public:
    static SequenceLog& Get();

    // Names a window for the tables; the log keeps only events of named
    // windows (and hook calls about them).
    void Name(HWND hwnd, const std::string& name);
    std::string NameOf(HWND hwnd) const;
    // Messages that tell nothing about the order of events and would only
    // pad the tables (hit tests, cursor shapes, painting, mouse moves).
    void Ignore(UINT message) { ignored_.insert(message); }
    void Watch(UINT message) { ignored_.erase(message); }

    void Record(Source source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam);
    void Clear() { events_.clear(); }
    const std::vector<LoggedEvent>& Events() const { return events_; }
    // Starts a new test: no names, the default set of ignored messages.
    void Reset();

    // What a logging window does with a message before DefWindowProc; a
    // value returned stands for the procedure's answer.
    using Reaction = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;
    void React(Reaction reaction) { reaction_ = std::move(reaction); }
    const Reaction& CurrentReaction() const { return reaction_; }

private:
    std::map<HWND, std::string> names_;
    std::set<UINT> ignored_;
    std::vector<LoggedEvent> events_;
    Reaction reaction_;
};

// The logging window class "Logged" (CS_DBLCLKS) and the logging CBT and
// mouse hooks, which pass every event along their chains.
void RegisterLoggedClass();
void InstallLoggingHooks();
void RemoveLoggingHooks();
LRESULT LoggingWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

std::string MessageName(UINT message);

// Compares the log with `expected`; `context` names the call being checked.
::testing::AssertionResult SequenceIs(const std::vector<SequenceRow>& expected, const std::string& context);

}  // namespace win16::testing
