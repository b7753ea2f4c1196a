// One table per behaviour: the call or the input, then the exact messages
// and hook calls that follow it, in order and nothing else. Two programs
// own one window each, so that an activation crossing between them shows
// WM_ACTIVATEAPP. Rows that leave a parameter open do so because its value
// is a far pointer or a time.
#include <string>
#include <vector>

#include "kernel/clock.h"
#include "support/message_sequence.h"
#include "support/platform_test.h"
#include "user/input.h"

namespace win16::testing {
namespace {

// Notes stands at the top left; Mail, shown last and active, covers the
// lower right part of it.
constexpr INT kNotesLeft = 20, kNotesTop = 20;
constexpr INT kMailLeft = 150, kMailTop = 60;
constexpr INT kWidth = 200, kHeight = 150;

class MessageSequenceTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        SequenceLog::Get().Reset();
        notesProgram = &NewWorker();
        mailProgram = &NewWorker();
        notes = Open(*notesProgram, "Notes", kNotesLeft, kNotesTop);
        mail = Open(*mailProgram, "Mail", kMailLeft, kMailTop);
        Do(*notesProgram, [] { InstallLoggingHooks(); });
        SequenceLog::Get().Name(notes, "notes");
        SequenceLog::Get().Name(mail, "mail");
        SequenceLog::Get().Clear();
    }
    void TearDown() override {
        Do(*notesProgram, [] { RemoveLoggingHooks(); });
        PlatformTest::TearDown();
    }

    HWND Open(Worker& program, const char* title, INT left, INT top) {
        HWND hwnd = 0;
        Do(program, [&] {
            RegisterLoggedClass();
            hwnd = CreateWindow("Logged", title, WS_OVERLAPPEDWINDOW, left, top, kWidth, kHeight, 0, 0, 0, nullptr);
            ShowWindow(hwnd, SW_SHOWNORMAL);
        });
        return hwnd;
    }

    void Raw(RawKind kind, INT x, INT y, WORD key = 0) {
        system().clock().Advance(10);
        RawEvent event{kind, Button::Left, POINT{x, y}, key};
        event.time = system().clock().Now();
        system().input().Queue(event);
    }
    void Press(INT x, INT y) {
        Raw(RawKind::MouseMove, x, y);
        Raw(RawKind::ButtonDown, x, y);
        Run();
    }
    void Release(INT x, INT y) {
        Raw(RawKind::ButtonUp, x, y);
        Run();
    }
    void Click(INT x, INT y) {
        Press(x, y);
        Release(x, y);
    }
    void Key(WORD key) {
        Raw(RawKind::KeyDown, 0, 0, key);
        Raw(RawKind::KeyUp, 0, 0, key);
        Run();
    }
    void KeyDown(WORD key) {
        Raw(RawKind::KeyDown, 0, 0, key);
        Run();
    }
    void KeyUp(WORD key) {
        Raw(RawKind::KeyUp, 0, 0, key);
        Run();
    }

    LONG TaskOf(Worker* program) const { return static_cast<LONG>(program->task->Handle()); }
    // What WM_MOVE and WM_SIZE tell of the window where it now stands.
    LONG ClientOrigin(HWND hwnd) const {
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        return MAKELPARAM(origin.x, origin.y);
    }
    LONG ClientSize(HWND hwnd) const {
        RECT client;
        GetClientRect(hwnd, &client);
        return MAKELPARAM(client.right, client.bottom);
    }
    // Mail's activation passing to Notes, which gets the focus.
    std::vector<SequenceRow> NotesActivated(LONG state, LONG mailWasIconic = 0) const {
        return {
            Cbt(HCBT_ACTIVATE, "notes", mail),
            Msg(WM_NCACTIVATE, "mail", FALSE),
            Msg(WM_ACTIVATE, "mail", WA_INACTIVE, MAKELPARAM(notes, mailWasIconic)),
            Msg(WM_ACTIVATEAPP, "mail", FALSE, TaskOf(notesProgram)),
            // Notes comes to the top.
            Msg(WM_WINDOWPOSCHANGING, "notes", 0),
            Msg(WM_WINDOWPOSCHANGED, "notes", 0),
            Msg(WM_ACTIVATEAPP, "notes", TRUE, TaskOf(mailProgram)),
            Msg(WM_NCACTIVATE, "notes", TRUE),
            Msg(WM_ACTIVATE, "notes", state, MAKELPARAM(mail, 0)),
        };
    }
    static std::vector<SequenceRow> Then(std::vector<SequenceRow> rows, const std::vector<SequenceRow>& more) {
        rows.insert(rows.end(), more.begin(), more.end());
        return rows;
    }

    Worker* notesProgram = nullptr;
    Worker* mailProgram = nullptr;
    HWND notes = 0;
    HWND mail = 0;
};

// The activation is done before the button message is delivered; the focus
// leaves Mail for Notes.
TEST_F(MessageSequenceTest, AClickActivatesTheWindowBeforeItGetsTheButton) {
    Click(60, 100);
    POINT inClient{60, 100};
    ScreenToClient(notes, &inClient);
    const LONG point = MAKELPARAM(inClient.x, inClient.y);
    std::vector<SequenceRow> expected = {Msg(WM_MOUSEACTIVATE, "notes", notes, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN))};
    EXPECT_TRUE(SequenceIs(Then(Then(expected, NotesActivated(WA_CLICKACTIVE)), {
                                    Msg(WM_KILLFOCUS, "mail", notes),
                                    Msg(WM_SETFOCUS, "notes", mail),
                                    Mouse(WM_LBUTTONDOWN, "notes"),
                                    Msg(WM_LBUTTONDOWN, "notes", MK_LBUTTON, point),
                                    Mouse(WM_LBUTTONUP, "notes"),
                                    Msg(WM_LBUTTONUP, "notes", 0, point),
                                }),
                           "a click on Notes' client area"));
}

// The window's answer to WM_MOUSEACTIVATE decides whether the click
// activates it and whether the press is delivered; the release always is.
TEST_F(MessageSequenceTest, TheAnswerToWmMouseActivateDecidesActivationAndDelivery) {
    struct Case {
        const char* name;
        LRESULT answer;
        bool activates;
        bool delivers;
    };
    const std::vector<Case> cases = {
        {"MA_ACTIVATEANDEAT", MA_ACTIVATEANDEAT, true, false},
        {"MA_NOACTIVATE", MA_NOACTIVATE, false, true},
        {"MA_NOACTIVATEANDEAT", MA_NOACTIVATEANDEAT, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Do(*mailProgram, [this] { SetActiveWindow(mail); });
        SequenceLog::Get().React([&c](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_MOUSEACTIVATE) return c.answer;
            return std::nullopt;
        });
        SequenceLog::Get().Clear();
        Click(60, 100);
        POINT inClient{60, 100};
        ScreenToClient(notes, &inClient);
        const LONG point = MAKELPARAM(inClient.x, inClient.y);
        std::vector<SequenceRow> expected = {Msg(WM_MOUSEACTIVATE, "notes", notes, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN))};
        if (c.activates)
            expected = Then(Then(expected, NotesActivated(WA_CLICKACTIVE)),
                            {Msg(WM_KILLFOCUS, "mail", notes), Msg(WM_SETFOCUS, "notes", mail)});
        if (c.delivers)
            expected = Then(expected, {Mouse(WM_LBUTTONDOWN, "notes"), Msg(WM_LBUTTONDOWN, "notes", MK_LBUTTON, point)});
        expected = Then(expected, {Mouse(WM_LBUTTONUP, "notes"), Msg(WM_LBUTTONUP, "notes", 0, point)});
        EXPECT_TRUE(SequenceIs(expected, std::string("a click answered with ") + c.name));
        EXPECT_EQ(GetActiveWindow(), c.activates ? notes : mail);
    }
    SequenceLog::Get().React(nullptr);
}

TEST_F(MessageSequenceTest, SetActiveWindowActivatesAsAClickDoes) {
    Do(*notesProgram, [this] { SetActiveWindow(notes); });
    EXPECT_TRUE(SequenceIs(Then(NotesActivated(WA_ACTIVE), {
                                    Msg(WM_KILLFOCUS, "mail", notes),
                                    Msg(WM_SETFOCUS, "notes", mail),
                                }),
                           "SetActiveWindow(notes)"));
}

// An activated icon takes the focus from the window that had it and holds
// none itself; the click that activated it opens its system menu when the
// button comes up where it went down.
TEST_F(MessageSequenceTest, AClickOnAnIconActivatesItWithoutFocusAndOpensItsSystemMenu) {
    Do(*notesProgram, [this] { ShowWindow(notes, SW_SHOWMINNOACTIVE); });
    SequenceLog::Get().Clear();
    RECT icon;
    GetWindowRect(notes, &icon);
    const POINT at{static_cast<INT>(icon.left + 16), static_cast<INT>(icon.top + 16)};
    const LONG point = MAKELPARAM(at.x, at.y);
    Click(at.x, at.y);
    const HMENU systemMenu = GetSystemMenu(notes, FALSE);
    std::vector<SequenceRow> expected =
        Then({Msg(WM_MOUSEACTIVATE, "notes", notes, MAKELPARAM(HTCAPTION, WM_LBUTTONDOWN))}, NotesActivated(WA_CLICKACTIVE));
    expected.back() = Msg(WM_ACTIVATE, "notes", WA_CLICKACTIVE, MAKELPARAM(mail, 1));
    EXPECT_TRUE(SequenceIs(Then(expected, {
                                    Msg(WM_KILLFOCUS, "mail", 0),
                                    Mouse(WM_NCLBUTTONDOWN, "notes"),
                                    Msg(WM_NCLBUTTONDOWN, "notes", HTCAPTION, point),
                                    Msg(WM_SYSCOMMAND, "notes", SC_MOVE | HTCAPTION, point),
                                    Cbt(HCBT_MOVESIZE, "notes"),
                                    // The move loop has the mouse.
                                    Mouse(WM_LBUTTONUP, "notes"),
                                    Msg(WM_SYSCOMMAND, "notes", SC_MOUSEMENU | HTSYSMENU, point),
                                    Msg(WM_INITMENU, "notes", systemMenu, 0),
                                    Msg(WM_INITMENUPOPUP, "notes", systemMenu, MAKELPARAM(0, 1)),
                                }),
                           "a click on Notes' icon"));
    EXPECT_EQ(GetFocus(), 0);
    // Escape ends the menu; the key's release, after it, is the icon's.
    SequenceLog::Get().Clear();
    Key(VK_ESCAPE);
    EXPECT_TRUE(SequenceIs({Msg(WM_MENUSELECT, "notes", 0, MAKELPARAM(0xFFFF, 0)), Msg(WM_SYSKEYUP, "notes", VK_ESCAPE)},
                           "Escape"));
    EXPECT_EQ(GetActiveWindow(), notes);
}

// Raised without activation, Notes paints what Mail covered, frame and
// client, and nothing reaches Mail.
TEST_F(MessageSequenceTest, ARaisedWindowPaintsWhatCameIntoView) {
    for (UINT message : {WM_NCPAINT, WM_ERASEBKGND, WM_PAINT}) SequenceLog::Get().Watch(message);
    Do(*notesProgram, [this] { SetWindowPos(notes, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); });
    EXPECT_TRUE(SequenceIs({Msg(WM_WINDOWPOSCHANGING, "notes", 0), Msg(WM_WINDOWPOSCHANGED, "notes", 0),
                            // BeginPaint erases, inside WM_PAINT.
                            Msg(WM_NCPAINT, "notes"), Msg(WM_PAINT, "notes"), Msg(WM_ERASEBKGND, "notes")},
                           "SetWindowPos(notes, HWND_TOP, SWP_NOACTIVATE)"));
    EXPECT_EQ(GetActiveWindow(), mail);
}

// Alt+Space opens the system menu, Down and Return choose Move: the choice
// comes once the menu is closed, and no key the menu used reaches the
// window as a character.
TEST_F(MessageSequenceTest, TheMenuLoopFromAltSpaceToAChosenCommand) {
    const HMENU systemMenu = GetSystemMenu(mail, FALSE);
    const LONG altDown = 1 | (1L << 29);
    KeyDown(VK_MENU);
    Key(VK_SPACE);
    KeyUp(VK_MENU);
    EXPECT_TRUE(SequenceIs({Msg(WM_SYSKEYDOWN, "mail", VK_MENU, altDown),
                            Msg(WM_SYSKEYDOWN, "mail", VK_SPACE, altDown),
                            Msg(WM_SYSCHAR, "mail", ' ', altDown),
                            Msg(WM_SYSCOMMAND, "mail", SC_KEYMENU, ' '),
                            Msg(WM_INITMENU, "mail", systemMenu, 0),
                            Msg(WM_INITMENUPOPUP, "mail", systemMenu, MAKELPARAM(0, 1)),
                            // Restore is grey while the window is as it was opened.
                            Msg(WM_MENUSELECT, "mail", SC_RESTORE, MAKELPARAM(MF_HILITE | MF_GRAYED, systemMenu))},
                           "Alt+Space"));
    SequenceLog::Get().Clear();
    Key(VK_DOWN);
    Key(VK_RETURN);
    EXPECT_TRUE(SequenceIs({Msg(WM_MENUSELECT, "mail", SC_MOVE, MAKELPARAM(MF_HILITE, systemMenu)),
                            Msg(WM_MENUSELECT, "mail", 0, MAKELPARAM(0xFFFF, 0)),
                            Msg(WM_SYSCOMMAND, "mail", SC_MOVE, 0),
                            Cbt(HCBT_MOVESIZE, "mail"),
                            // The keyboard move loop now runs; Return's release reaches the window.
                            Msg(WM_KEYUP, "mail", VK_RETURN)},
                           "Down, Return"));
    Key(VK_ESCAPE);
}

TEST_F(MessageSequenceTest, TheMoveLoopPlacesTheWindowOnceWhenTheButtonComesUp) {
    const LONG pressed = MAKELPARAM(kMailLeft + 100, kMailTop + 10);
    Press(kMailLeft + 100, kMailTop + 10);
    EXPECT_TRUE(SequenceIs({Mouse(WM_NCLBUTTONDOWN, "mail"), Msg(WM_NCLBUTTONDOWN, "mail", HTCAPTION, pressed),
                            Msg(WM_SYSCOMMAND, "mail", SC_MOVE | HTCAPTION, pressed), Cbt(HCBT_MOVESIZE, "mail")},
                           "the button pressed on Mail's caption"));
    SequenceLog::Get().Clear();
    Raw(RawKind::MouseMove, kMailLeft + 90, kMailTop + 30);
    Release(kMailLeft + 90, kMailTop + 30);
    EXPECT_TRUE(SequenceIs({Mouse(WM_LBUTTONUP, "mail"), Msg(WM_WINDOWPOSCHANGING, "mail", 0),
                            Msg(WM_WINDOWPOSCHANGED, "mail", 0), Msg(WM_MOVE, "mail", 0, ClientOrigin(mail))},
                           "dragged 10 left and 20 down, released"));
    EXPECT_EQ(WindowRectOf(mail), (std::vector<INT>{140, 80, 340, 230}));
}

// The minimise box tracks the button with nothing sent; released over the
// box it minimises the window, and the activation passes on.
TEST_F(MessageSequenceTest, TheMinimiseBoxActsWhenTheButtonComesUpOverIt) {
    RECT r;
    GetWindowRect(mail, &r);
    const INT x = static_cast<INT>(r.right - 30), y = static_cast<INT>(r.top + 10);
    Press(x, y);
    EXPECT_TRUE(SequenceIs({Mouse(WM_NCLBUTTONDOWN, "mail"), Msg(WM_NCLBUTTONDOWN, "mail", HTREDUCE, MAKELPARAM(x, y))},
                           "the button pressed on the minimise box"));
    SequenceLog::Get().Clear();
    Release(x, y);
    const std::vector<SequenceRow> minimised = {
        Mouse(WM_LBUTTONUP, "mail"),
        Msg(WM_SYSCOMMAND, "mail", SC_MINIMIZE, 0),
        Cbt(HCBT_MINMAX, "mail", SW_MINIMIZE),
        Msg(WM_WINDOWPOSCHANGING, "mail", 0),
        Msg(WM_WINDOWPOSCHANGED, "mail", 0),
        Msg(WM_MOVE, "mail", 0, ClientOrigin(mail)),
        Msg(WM_SIZE, "mail", SIZE_MINIMIZED, ClientSize(mail)),
        Msg(WM_KILLFOCUS, "mail", 0),
    };
    std::vector<SequenceRow> expected = Then(minimised, NotesActivated(WA_ACTIVE, 1));
    expected.push_back(Msg(WM_SETFOCUS, "notes", 0));
    EXPECT_TRUE(SequenceIs(expected, "released over the box"));
}

TEST_F(MessageSequenceTest, TheMinimiseBoxDoesNothingWhenTheButtonComesUpElsewhere) {
    RECT r;
    GetWindowRect(mail, &r);
    Press(static_cast<INT>(r.right - 30), static_cast<INT>(r.top + 10));
    SequenceLog::Get().Clear();
    Raw(RawKind::MouseMove, 250, 150);
    Release(250, 150);
    EXPECT_TRUE(SequenceIs({Mouse(WM_LBUTTONUP, "mail")}, "released over the client area"));
    EXPECT_FALSE(IsIconic(mail));
}

// From the keyboard the first arrow picks the border and moves nothing; the
// next moves it, and Return places the window once.
TEST_F(MessageSequenceTest, KeyboardSizingPicksTheBorderWithTheFirstArrow) {
    Do(*mailProgram, [this] { PostMessage(mail, WM_SYSCOMMAND, SC_SIZE, 0); });
    EXPECT_TRUE(SequenceIs({Msg(WM_SYSCOMMAND, "mail", SC_SIZE, 0), Cbt(HCBT_MOVESIZE, "mail")}, "SC_SIZE"));
    SequenceLog::Get().Clear();
    Key(VK_LEFT);
    Key(VK_LEFT);
    Key(VK_RETURN);
    EXPECT_TRUE(SequenceIs({Msg(WM_KEYUP, "mail", VK_LEFT), Msg(WM_KEYUP, "mail", VK_LEFT),
                            Msg(WM_WINDOWPOSCHANGING, "mail", 0), Msg(WM_WINDOWPOSCHANGED, "mail", 0),
                            Msg(WM_MOVE, "mail", 0, ClientOrigin(mail)), Msg(WM_SIZE, "mail", SIZE_RESTORED, ClientSize(mail)),
                            Msg(WM_KEYUP, "mail", VK_RETURN)},
                           "Left, Left, Return"));
    EXPECT_EQ(WindowRectOf(mail), (std::vector<INT>{142, 60, 350, 210}));
}

// Every program is asked, front to back. One that refuses stops the asking,
// and each program asked is told the session goes on; when all agree, each
// is told the session ends.
TEST_F(MessageSequenceTest, EndingTheSessionAsksEveryProgramThenTellsThemAll) {
    struct Case {
        const char* name;
        bool notesAgrees;
        std::vector<SequenceRow> expected;
    };
    const std::vector<Case> cases = {
        {"Notes refuses", false,
         {Msg(WM_QUERYENDSESSION, "mail", 0, 0), Msg(WM_QUERYENDSESSION, "notes", 0, 0),
          Msg(WM_ENDSESSION, "mail", FALSE, 0), Msg(WM_ENDSESSION, "notes", FALSE, 0)}},
        {"all agree", true,
         {Msg(WM_QUERYENDSESSION, "mail", 0, 0), Msg(WM_QUERYENDSESSION, "notes", 0, 0),
          Msg(WM_ENDSESSION, "mail", TRUE, 0), Msg(WM_ENDSESSION, "notes", TRUE, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SequenceLog::Get().Clear();
        SequenceLog::Get().React([this, &c](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_QUERYENDSESSION && hwnd == notes && !c.notesAgrees) return 0;
            return std::nullopt;
        });
        bool ended = !c.notesAgrees;
        system().RunOnSystemTask([&] { ended = system().EndSession(); });
        Run();
        EXPECT_TRUE(SequenceIs(c.expected, "EndSession"));
        EXPECT_EQ(ended, c.notesAgrees);
    }
    SequenceLog::Get().React(nullptr);
}

}  // namespace
}  // namespace win16::testing
