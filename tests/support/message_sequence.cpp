/*
 * Records window messages and hook calls in one shared log and compares that log with a table of
 * expected rows. The logging window procedure and the two hooks feed the log, which drops whatever
 * concerns unnamed windows or ignored messages. A test resets the log, names its windows, makes a
 * call and then compares; the comparison walks both lists in step and prints them side by side
 * where they part. Hooks must be installed before the calls whose hook events are wanted.
 */
#include "support/message_sequence.h"

#include <sstream>

namespace win16::testing {

namespace {

// The hook procedures need these handles to pass a call along the chain; 0 means not installed.
HHOOK cbtHook = 0;
HHOOK mouseHook = 0;

struct NamedValue {
    UINT value;
    const char* name;
};

// Used only to make failure texts readable. A message without a row here is still logged and
// compared, and prints as its number.
constexpr NamedValue kMessageNames[] = {
    {WM_NULL, "WM_NULL"}, {WM_CREATE, "WM_CREATE"}, {WM_DESTROY, "WM_DESTROY"}, {WM_MOVE, "WM_MOVE"},
    {WM_SIZE, "WM_SIZE"}, {WM_ACTIVATE, "WM_ACTIVATE"}, {WM_SETFOCUS, "WM_SETFOCUS"},
    {WM_KILLFOCUS, "WM_KILLFOCUS"}, {WM_ENABLE, "WM_ENABLE"}, {WM_SETTEXT, "WM_SETTEXT"},
    {WM_GETTEXT, "WM_GETTEXT"}, {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"}, {WM_PAINT, "WM_PAINT"},
    {WM_CLOSE, "WM_CLOSE"}, {WM_QUERYENDSESSION, "WM_QUERYENDSESSION"}, {WM_QUIT, "WM_QUIT"},
    {WM_QUERYOPEN, "WM_QUERYOPEN"}, {WM_ERASEBKGND, "WM_ERASEBKGND"}, {WM_ENDSESSION, "WM_ENDSESSION"},
    {WM_SHOWWINDOW, "WM_SHOWWINDOW"}, {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"}, {WM_CANCELMODE, "WM_CANCELMODE"},
    {WM_SETCURSOR, "WM_SETCURSOR"}, {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"},
    {WM_CHILDACTIVATE, "WM_CHILDACTIVATE"}, {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"},
    {WM_PAINTICON, "WM_PAINTICON"}, {WM_ICONERASEBKGND, "WM_ICONERASEBKGND"},
    {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"}, {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
    {WM_NCCREATE, "WM_NCCREATE"}, {WM_NCDESTROY, "WM_NCDESTROY"}, {WM_NCCALCSIZE, "WM_NCCALCSIZE"},
    {WM_NCHITTEST, "WM_NCHITTEST"}, {WM_NCPAINT, "WM_NCPAINT"}, {WM_NCACTIVATE, "WM_NCACTIVATE"},
    {WM_GETDLGCODE, "WM_GETDLGCODE"}, {WM_NCMOUSEMOVE, "WM_NCMOUSEMOVE"},
    {WM_NCLBUTTONDOWN, "WM_NCLBUTTONDOWN"}, {WM_NCLBUTTONUP, "WM_NCLBUTTONUP"},
    {WM_NCLBUTTONDBLCLK, "WM_NCLBUTTONDBLCLK"}, {WM_NCRBUTTONDOWN, "WM_NCRBUTTONDOWN"},
    {WM_NCRBUTTONUP, "WM_NCRBUTTONUP"}, {WM_KEYDOWN, "WM_KEYDOWN"}, {WM_KEYUP, "WM_KEYUP"},
    {WM_CHAR, "WM_CHAR"}, {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"}, {WM_SYSKEYUP, "WM_SYSKEYUP"},
    {WM_SYSCHAR, "WM_SYSCHAR"}, {WM_INITDIALOG, "WM_INITDIALOG"}, {WM_COMMAND, "WM_COMMAND"},
    {WM_SYSCOMMAND, "WM_SYSCOMMAND"}, {WM_TIMER, "WM_TIMER"}, {WM_INITMENU, "WM_INITMENU"},
    {WM_INITMENUPOPUP, "WM_INITMENUPOPUP"}, {WM_MENUSELECT, "WM_MENUSELECT"}, {WM_ENTERIDLE, "WM_ENTERIDLE"},
    {WM_MOUSEMOVE, "WM_MOUSEMOVE"}, {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"}, {WM_LBUTTONUP, "WM_LBUTTONUP"},
    {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"}, {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"}, {WM_RBUTTONUP, "WM_RBUTTONUP"},
    {WM_PARENTNOTIFY, "WM_PARENTNOTIFY"}, {WM_ENTERMENULOOP, "WM_ENTERMENULOOP"},
    {WM_EXITMENULOOP, "WM_EXITMENULOOP"},
};

constexpr NamedValue kCbtNames[] = {
    {HCBT_MOVESIZE, "HCBT_MOVESIZE"}, {HCBT_MINMAX, "HCBT_MINMAX"}, {HCBT_QS, "HCBT_QS"},
    {HCBT_CREATEWND, "HCBT_CREATEWND"}, {HCBT_DESTROYWND, "HCBT_DESTROYWND"}, {HCBT_ACTIVATE, "HCBT_ACTIVATE"},
    {HCBT_CLICKSKIPPED, "HCBT_CLICKSKIPPED"}, {HCBT_KEYSKIPPED, "HCBT_KEYSKIPPED"},
    {HCBT_SYSCOMMAND, "HCBT_SYSCOMMAND"}, {HCBT_SETFOCUS, "HCBT_SETFOCUS"},
};

// The first entry with the value wins; an unlisted value prints in hex, so 1024 becomes "0x400".
template <std::size_t N>
std::string NameIn(const NamedValue (&table)[N], UINT value) {
    for (const NamedValue& entry : table)
        if (entry.value == value) return entry.name;
    std::ostringstream out;
    out << "0x" << std::hex << value;
    return out.str();
}

// The window a hook call is about.
HWND HookWindow(INT code, WPARAM wParam) {
    switch (code) {
    case HCBT_CREATEWND:
    case HCBT_DESTROYWND:
    case HCBT_ACTIVATE:
    case HCBT_MINMAX:
    case HCBT_MOVESIZE:
    case HCBT_SETFOCUS:
        // For these codes wParam is the window handle. The other codes yield 0, which Record()
        // drops unless a test has named handle 0.
        return static_cast<HWND>(wParam);
    default:
        return 0;
    }
}

// Logs the call before the rest of the chain sees it, and returns the chain's answer so that
// logging neither allows nor blocks anything. For an activation the logged lParam is a window
// handle instead of a far pointer, which a table could not predict; the chain still gets the
// original lParam.
LRESULT LoggingCbtHook(INT code, WPARAM wParam, LPARAM lParam) {
    LPARAM logged = lParam;
    // The window active before is what an activation's record tells.
    if (code == HCBT_ACTIVATE) logged = PTR_FROM_LPARAM(const CBTACTIVATESTRUCT*, lParam)->hWndActive;
    SequenceLog::Get().Record(Source::CbtHook, static_cast<UINT>(code), HookWindow(code, wParam), wParam, logged);
    return CallNextHookEx(cbtHook, code, wParam, lParam);
}

// The hook's data is rearranged into the log's fields: the mouse message becomes the id, the
// hit-test code the wParam, and the point the lParam with x in the low word. A point (10, 20) is
// thus logged as 20 * 65536 + 10 = 1310730.
LRESULT LoggingMouseHook(INT code, WPARAM wParam, LPARAM lParam) {
    const auto* info = PTR_FROM_LPARAM(const MOUSEHOOKSTRUCT*, lParam);
    SequenceLog::Get().Record(Source::MouseHook, wParam, info->hwnd, info->wHitTestCode,
                              MAKELPARAM(info->pt.x, info->pt.y));
    return CallNextHookEx(mouseHook, code, wParam, lParam);
}

std::string Describe(Source source, UINT id) {
    switch (source) {
    case Source::Message: return MessageName(id);
    case Source::CbtHook: return "cbt " + NameIn(kCbtNames, id);
    case Source::MouseHook: return "mouse " + MessageName(id);
    }
    return "?";
}

std::string Describe(const LoggedEvent& event) {
    std::ostringstream out;
    out << Describe(event.source, event.id) << " " << SequenceLog::Get().NameOf(event.hwnd) << " w=" << event.wParam
        << " l=" << event.lParam;
    return out.str();
}

// A "*" marks what the row leaves unchecked. Numbers are decimal, as in the text for a logged
// event, so the two can be compared by eye.
std::string Describe(const SequenceRow& row) {
    std::ostringstream out;
    out << Describe(row.source, row.id) << " " << (row.window.empty() ? "*" : row.window);
    out << " w=" << (row.wParam ? std::to_string(*row.wParam) : "*");
    out << " l=" << (row.lParam ? std::to_string(*row.lParam) : "*");
    return out.str();
}

// Windows are compared by name, looked up now and not when the event was recorded, so renaming a
// window between the call and the check changes the result. A row's -1 matches a 16-bit wParam of
// 65535 because the row's value is cast first.
bool Matches(const SequenceRow& row, const LoggedEvent& event) {
    if (row.source != event.source || row.id != event.id) return false;
    if (!row.window.empty() && row.window != SequenceLog::Get().NameOf(event.hwnd)) return false;
    // Parameters compare as the 16 or 32 bits the message carries.
    if (row.wParam && static_cast<WPARAM>(*row.wParam) != event.wParam) return false;
    if (row.lParam && static_cast<LPARAM>(*row.lParam) != event.lParam) return false;
    return true;
}

}  // namespace

SequenceRow Msg(UINT message, std::string window, std::optional<LONG> wParam, std::optional<LONG> lParam) {
    return SequenceRow{Source::Message, message, std::move(window), wParam, lParam};
}

// The wParam stays unchecked: for the codes that get logged it is the window itself, which the
// name already covers.
SequenceRow Cbt(UINT code, std::string window, std::optional<LONG> lParam) {
    return SequenceRow{Source::CbtHook, code, std::move(window), std::nullopt, lParam};
}

SequenceRow Mouse(UINT message, std::string window) {
    return SequenceRow{Source::MouseHook, message, std::move(window), std::nullopt, std::nullopt};
}

// One log for the whole process, because window procedures and hooks are plain functions with no
// argument through which a test could hand them its own.
SequenceLog& SequenceLog::Get() {
    static SequenceLog log;
    return log;
}

// The log outlives each test, and a later desktop may hand out the same handles again, so names
// and events must both go. Before the first call nothing is ignored, as the default set is filled
// in here.
void SequenceLog::Reset() {
    names_.clear();
    events_.clear();
    reaction_ = nullptr;
    ignored_ = {WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE, WM_NCMOUSEMOVE, WM_PAINT, WM_NCPAINT, WM_ERASEBKGND,
                WM_GETTEXT, WM_GETTEXTLENGTH, WM_GETMINMAXINFO, WM_NCCALCSIZE, WM_CTLCOLOR, WM_ICONERASEBKGND,
                WM_PAINTICON, WM_GETDLGCODE, WM_NULL};
}

// Only events after this call are kept, so messages sent while CreateWindow is still running are
// missed unless something names the handle earlier. Naming a handle again replaces its name.
void SequenceLog::Name(HWND hwnd, const std::string& name) { names_[hwnd] = name; }

std::string SequenceLog::NameOf(HWND hwnd) const {
    if (hwnd == 0) return "none";
    auto it = names_.find(hwnd);
    return it == names_.end() ? "#" + std::to_string(hwnd) : it->second;
}

// The ignored set holds message numbers, so it must not be applied to CBT codes, which overlap
// them: HCBT_MOVESIZE is 0, the same as WM_NULL, and would vanish by default. Mouse hook ids are
// messages, so the set does apply to those.
void SequenceLog::Record(Source source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam) {
    if (!names_.contains(hwnd)) return;
    if (source != Source::CbtHook && ignored_.contains(id)) return;
    events_.push_back(LoggedEvent{source, id, hwnd, wParam, lParam});
}

// The message is recorded before it is acted on, so messages sent from inside the reaction or
// DefWindowProc follow the one that caused them.
LRESULT LoggingWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    SequenceLog& log = SequenceLog::Get();
    log.Record(Source::Message, message, hwnd, wParam, lParam);
    if (log.CurrentReaction()) {
        // An empty answer falls through to DefWindowProc; a value skips it. The stored function is
        // called in place, so a reaction must not replace itself through React() or Reset() while
        // it runs.
        if (auto answer = log.CurrentReaction()(hwnd, message, wParam, lParam)) return *answer;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void RegisterLoggedClass() {
    WNDCLASS c{};
    // Without CS_DBLCLKS the second press of a double click would arrive as a plain button-down
    // message.
    c.style = CS_GLOBALCLASS | CS_DBLCLKS;
    c.lpfnWndProc = LoggingWindowProcedure;
    c.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    c.hCursor = LoadCursor(0, IDC_ARROW);
    c.lpszClassName = "Logged";
    RegisterClass(&c);
}

// Task 0 hooks every task, not just the caller's. Each call overwrites the stored handles, so pair
// it with RemoveLoggingHooks().
void InstallLoggingHooks() {
    cbtHook = SetWindowsHookEx(WH_CBT, LoggingCbtHook, 0, 0);
    mouseHook = SetWindowsHookEx(WH_MOUSE, LoggingMouseHook, 0, 0);
}

void RemoveLoggingHooks() {
    UnhookWindowsHookEx(cbtHook);
    UnhookWindowsHookEx(mouseHook);
    cbtHook = mouseHook = 0;
}

std::string MessageName(UINT message) { return NameIn(kMessageNames, message); }

::testing::AssertionResult SequenceIs(const std::vector<SequenceRow>& expected, const std::string& context) {
    const std::vector<LoggedEvent>& actual = SequenceLog::Get().Events();
    // Ends as the index of the first mismatch, or as the length of the shorter list. With 3 rows
    // expected and 5 events that begin with them it stops at 3, and only event 3 gets the ">"
    // mark. The log is left as it is, so clear it before the next call to be checked.
    std::size_t position = 0;
    while (position < expected.size() && position < actual.size() && Matches(expected[position], actual[position]))
        ++position;
    if (position == expected.size() && position == actual.size()) return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << context << ": the sequences part at row " << position << "\n  expected:\n";
    for (std::size_t i = 0; i < expected.size(); ++i)
        failure << (i == position ? "  > " : "    ") << i << " " << Describe(expected[i]) << "\n";
    failure << "  actual:\n";
    for (std::size_t i = 0; i < actual.size(); ++i)
        failure << (i == position ? "  > " : "    ") << i << " " << Describe(actual[i]) << "\n";
    return failure;
}

}  // namespace win16::testing
