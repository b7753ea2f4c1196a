/*
 * Records what a CBT hook, a mouse hook and a window procedure see in one shared list, then checks
 * the order and content of the entries. The fixture registers the logged class and installs both
 * hooks from one worker; a test then creates windows or queues raw input and reads the list. The
 * list outlives a test, so SetUp empties it, and tests empty it again to drop the events of their
 * own preparation. The last test stacks further CBT hooks on the fixture's and checks how
 * CallNextHookEx walks down the chain.
 */
#include <functional>
#include <string>
#include <vector>

#include "kernel/clock.h"
#include "support/platform_test.h"
#include "user/input.h"

namespace win16::testing {
namespace {

// What the hooks and the recording window procedure saw, in one sequence.
struct Event {
    std::string kind;  // "cbt", "mouse" or "msg"
    INT code;
    // For a "msg" event this holds the message number, not the message's own wParam, so tests
    // compare it with WM_ constants.
    UINT wParam;
    // For a CBT activation this is the handle of the window active before; for a mouse event it is
    // the screen point packed by MAKELPARAM.
    LPARAM lParam;
    HWND hwnd;
    std::vector<INT> rect;  // the window's rectangle when a CBT hook ran
};
std::vector<Event>& Events() {
    static std::vector<Event> events;
    return events;
}
HHOOK cbtHook = 0;
HHOOK mouseHook = 0;

// Takes wParam as the window handle whatever the code, which fits the creation, destruction,
// min-max and activation codes the tests read. The rectangle is read before the event is passed
// on, so it shows where the window stood at that moment.
LRESULT CbtProc(INT code, WPARAM wParam, LPARAM lParam) {
    Event event{"cbt", code, wParam, lParam, static_cast<HWND>(wParam), WindowRectOf(wParam)};
    // The structure belongs to the hook call, so the handle in it is copied out now as a plain
    // number that can be compared later.
    if (code == HCBT_ACTIVATE) event.lParam = PTR_FROM_LPARAM(CBTACTIVATESTRUCT*, lParam)->hWndActive;
    Events().push_back(event);
    return CallNextHookEx(cbtHook, code, wParam, lParam);
}

LRESULT MouseProc(INT code, WPARAM wParam, LPARAM lParam) {
    const auto* info = PTR_FROM_LPARAM(MOUSEHOOKSTRUCT*, lParam);
    Events().push_back(Event{"mouse", code, wParam, MAKELPARAM(info->pt.x, info->pt.y), info->hwnd, {}});
    return CallNextHookEx(mouseHook, code, wParam, lParam);
}

LRESULT LoggingProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool interesting = message == WM_CREATE || message == WM_DESTROY || message == WM_ACTIVATE ||
                             (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
    if (interesting) Events().push_back(Event{"msg", 0, message, lParam, hwnd, {}});
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class HooksTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        Events().clear();
        worker = &NewWorker();
        Do(*worker, [] {
            WNDCLASS c{};
            c.style = CS_GLOBALCLASS | CS_DBLCLKS;
            c.lpfnWndProc = LoggingProcedure;
            c.lpszClassName = "Logged";
            RegisterClass(&c);
            cbtHook = SetWindowsHookEx(WH_CBT, CbtProc, 0, 0);
            mouseHook = SetWindowsHookEx(WH_MOUSE, MouseProc, 0, 0);
        });
    }
    HWND Create(const char* title, INT x, INT y, INT cx, INT cy) {
        HWND hwnd = 0;
        Do(*worker, [&] { hwnd = CreateWindow("Logged", title, WS_OVERLAPPEDWINDOW, x, y, cx, cy, 0, 0, 0, nullptr); });
        return hwnd;
    }
    // Only queues the event; nothing is delivered until Run. The clock moves 10 ms first, so
    // successive events carry rising times, which the double-click test depends on.
    void Raw(RawKind kind, INT x, INT y) {
        system().clock().Advance(10);
        RawEvent event{kind, Button::Left, POINT{x, y}};
        event.time = system().clock().Now();
        system().input().Queue(event);
    }
    void Click(INT x, INT y) {
        Raw(RawKind::MouseMove, x, y);
        Raw(RawKind::ButtonDown, x, y);
        Raw(RawKind::ButtonUp, x, y);
        Run();
    }
    // The events of one kind, as "code/wParam" strings.
    std::vector<Event> Only(const std::string& kind) {
        std::vector<Event> out;
        for (const Event& e : Events()) {
            if (e.kind == kind) out.push_back(e);
        }
        return out;
    }
    Worker* worker = nullptr;
};

TEST_F(HooksTest, CreationAndDestructionAreAnnouncedBeforeTheWindowHearsOfThem) {
    const HWND hwnd = Create("W", 10, 10, 200, 100);
    Do(*worker, [&] { DestroyWindow(hwnd); });
    std::vector<std::string> sequence;
    for (const Event& e : Events()) {
        if (e.hwnd != hwnd) continue;
        if (e.kind == "cbt") sequence.push_back("cbt " + std::to_string(e.code));
        else if (e.wParam == WM_CREATE) sequence.push_back("WM_CREATE");
        else if (e.wParam == WM_DESTROY) sequence.push_back("WM_DESTROY");
    }
    // Code 3 is HCBT_CREATEWND and code 4 is HCBT_DESTROYWND.
    EXPECT_EQ(sequence, (std::vector<std::string>{"cbt 3", "WM_CREATE", "cbt 4", "WM_DESTROY"}));
}

TEST_F(HooksTest, MinMaxAndActivationCodesCarryTheShowCommandAndSeeTheNewPlace) {
    const HWND first = Create("One", 10, 10, 200, 100);
    const HWND second = Create("Two", 50, 50, 200, 100);
    Do(*worker, [&] {
        ShowWindow(first, SW_SHOWNORMAL);
        ShowWindow(second, SW_SHOWNORMAL);
        // Cleared inside the same call, after both windows are shown, so that the rows start with
        // Two active and the first activations left out.
        Events().clear();
        ShowWindow(first, SW_MAXIMIZE);
        ShowWindow(first, SW_MINIMIZE);
        ShowWindow(first, SW_RESTORE);
        ShowWindow(second, SW_SHOWMINIMIZED);
    });
    struct Row {
        INT code;
        HWND hwnd;
        LPARAM lParam;  // the show command, or the window active before
    };
    std::vector<Row> rows;
    for (const Event& e : Only("cbt")) rows.push_back(Row{e.code, e.hwnd, e.lParam});
    // Each show command gives a min-max row and then an activation row, whose last value is the
    // window losing activation. Two is active at the start, so maximising One names Two there, and
    // minimising One then hands activation back to Two.
    const std::vector<Row> expected = {
        {HCBT_MINMAX, first, SW_MAXIMIZE}, {HCBT_ACTIVATE, first, second},
        {HCBT_MINMAX, first, SW_MINIMIZE}, {HCBT_ACTIVATE, second, first},
        {HCBT_MINMAX, first, SW_RESTORE},  {HCBT_ACTIVATE, first, second},
        {HCBT_MINMAX, second, SW_SHOWMINIMIZED}, {HCBT_ACTIVATE, second, first},
    };
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].code, expected[i].code);
        EXPECT_EQ(rows[i].hwnd, expected[i].hwnd);
        EXPECT_EQ(rows[i].lParam, expected[i].lParam);
    }
    // The window being maximised is already in its place when it is activated.
    EXPECT_EQ(Only("cbt")[1].rect, (std::vector<INT>{-4, -4, 644, 484}));
}

TEST_F(HooksTest, TheMouseHookSeesEachMouseMessageOnceBeforeTheWindowAndTheDesktopForTheBackground) {
    const HWND hwnd = Create("W", 100, 100, 200, 100);
    Do(*worker, [&] { ShowWindow(hwnd, SW_SHOWNORMAL); });
    Events().clear();
    Click(400, 300);  // the empty background
    Click(150, 150);  // the client area
    std::vector<std::string> seen;
    for (const Event& e : Events()) {
        // Only the order between the mouse hook and the window is compared here, so CBT calls are
        // left out.
        if (e.kind == "cbt") continue;
        std::string who = e.hwnd == GetDesktopWindow() ? "desktop" : e.hwnd == hwnd ? "window" : "other";
        seen.push_back(e.kind + " " + who + " " + std::to_string(e.wParam));
    }
    // 512, 513 and 514 are WM_MOUSEMOVE, WM_LBUTTONDOWN and WM_LBUTTONUP. The desktop rows have no
    // "msg" partner because LoggingProcedure serves only windows of the "Logged" class.
    const std::vector<std::string> expected = {
        "mouse desktop 512", "mouse desktop 513", "mouse desktop 514",
        "mouse window 512",  "msg window 512",    "mouse window 513",
        "msg window 513",    "mouse window 514",  "msg window 514",
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(Only("mouse")[1].lParam, MAKELPARAM(400, 300));
}

TEST_F(HooksTest, DoubleClicksNeedTheClassStyleTheTimeAndTheDistance) {
    const HWND hwnd = Create("W", 100, 100, 200, 100);
    Do(*worker, [&] { ShowWindow(hwnd, SW_SHOWNORMAL); });
    // Returns the button messages the window got since the last call and empties the list, so each
    // expectation covers only the clicks just before it. Entries from the mouse hook are not
    // counted.
    auto buttons = [&] {
        std::vector<UINT> out;
        for (const Event& e : Only("msg")) {
            if (e.wParam != WM_MOUSEMOVE) out.push_back(e.wParam);
        }
        Events().clear();
        return out;
    };
    Events().clear();
    Click(150, 150);
    // This press follows the first by 30 ms, three events of 10 ms each, and lies 1 and 2 pixels
    // away, so it counts as a double click.
    Click(151, 152);
    EXPECT_EQ(buttons(), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
    // This press is close to the double click before it in time and place, yet a plain
    // WM_LBUTTONDOWN is expected: a double click does not begin another.
    Click(150, 150);
    system().clock().Advance(600);
    Click(150, 150);
    EXPECT_EQ(buttons(), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}));
    // Without this pause the next press would pair with the last one and become a double click
    // itself.
    system().clock().Advance(600);
    Click(150, 150);
    // The time is short enough here; the 4 pixels sideways alone make it a plain press.
    Click(154, 150);
    EXPECT_EQ(buttons(), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

// Hook procedures that note their calls and pass the event on with the
// handle a case chooses, installed on top of the fixture's own hooks.
std::vector<std::string>& ChainCalls() {
    static std::vector<std::string> calls;
    return calls;
}
// Handles in the order of installation, so front() is the oldest and back() the newest. The cases'
// functions read it while a hook runs, so it must stay filled as long as the chain hooks are
// installed.
std::vector<HHOOK> chainHandles;
std::function<HHOOK()> handleToPass;

// Notes its name only for HCBT_CREATEWND but passes every code on, so other CBT events during a
// case leave no entries. handleToPass must be set before any of these hooks can run.
LRESULT ChainLink(const char* name, INT code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) ChainCalls().push_back(name);
    // A runaway chain would overflow the stack; stop long before.
    if (ChainCalls().size() > 16) return 0;
    return CallNextHookEx(handleToPass(), code, wParam, lParam);
}
// A hook procedure receives nothing that tells which link it is, so each name needs a function of
// its own.
LRESULT FirstLink(INT code, WPARAM wParam, LPARAM lParam) { return ChainLink("first", code, wParam, lParam); }
LRESULT SecondLink(INT code, WPARAM wParam, LPARAM lParam) { return ChainLink("second", code, wParam, lParam); }

struct ChainCase {
    const char* name;
    std::vector<HOOKPROC> installed;  // in the order of installation
    // Called anew in every hook call, because the handles do not exist yet when the table is
    // built.
    std::function<HHOOK()> passed;
    std::vector<std::string> calls;   // newest first, then the fixture's hook
};

TEST_F(HooksTest, CallNextHookExGoesOnFromTheRunningHookWhateverHandleItIsGiven) {
    // In the third case, going on from the passed handle would jump from the newest link straight
    // to the fixture's hook, losing "second" and "first". In the first case, it would bring the
    // older link back to itself again and again.
    const std::vector<ChainCase> cases = {
        {"installed twice, passing the newest handle", {FirstLink, FirstLink},
         [] { return chainHandles.back(); }, {"first", "first", "fixture"}},
        {"installed twice, passing the oldest handle", {FirstLink, FirstLink},
         [] { return chainHandles.front(); }, {"first", "first", "fixture"}},
        {"passing an older hook's handle skips nothing", {FirstLink, SecondLink, SecondLink},
         [] { return chainHandles.front(); }, {"second", "second", "first", "fixture"}},
        {"passing no hook's handle", {SecondLink, FirstLink}, [] { return HHOOK{0}; },
         {"first", "second", "fixture"}},
    };
    for (const ChainCase& chain : cases) {
        SCOPED_TRACE(chain.name);
        handleToPass = chain.passed;
        Do(*worker, [&] {
            for (HOOKPROC procedure : chain.installed) chainHandles.push_back(SetWindowsHookEx(WH_CBT, procedure, 0, 0));
        });
        Events().clear();
        ChainCalls().clear();
        const HWND hwnd = Create("W", 10, 10, 100, 100);
        // The fixture's hook writes to Events() rather than ChainCalls(), so its entry is added
        // here; a chain that never reached it lacks "fixture".
        for (const Event& e : Only("cbt"))
            if (e.code == HCBT_CREATEWND && e.hwnd == hwnd) ChainCalls().push_back("fixture");
        EXPECT_EQ(ChainCalls(), chain.calls);
        Do(*worker, [&] {
            // The links go before the window does, so its destruction meets only the fixture's
            // hook, and before the handles are cleared, since front() and back() need a filled
            // list.
            for (HHOOK handle : chainHandles) UnhookWindowsHookEx(handle);
            DestroyWindow(hwnd);
        });
        chainHandles.clear();
    }
}

}  // namespace
}  // namespace win16::testing
