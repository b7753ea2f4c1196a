// Dialogs from templates: the modal loop, the owner, the focus rule, the
// keyboard interface, dialog units, and the push button and static controls.
#include <vector>

#include "dialog_test_support.h"
#include "user/dialog.h"

namespace win16::testing {
namespace {

// Ids of the controls in the TestDlg template. The hidden one exists so that the Tab test can show
// it is passed over.
constexpr WORD kGo = 300, kFirst = 101, kSecond = 102, kHidden = 103;

// Carries the test's wishes to TestProcedure and the commands it received back. A dialog procedure
// is a plain function and cannot reach the fixture's members.
struct Log {
    std::vector<WPARAM> commands;
    std::vector<LPARAM> commandParams;
    bool focusSecond = false;  // WM_INITDIALOG focuses "Second" and returns FALSE
    bool focusLabel = false;   // WM_INITDIALOG focuses the label and returns FALSE
};
Log& TheLog() {
    static Log log;
    return log;
}

// Records each command; Escape's IDCANCEL ends the dialog with 42.
BOOL TestProcedure(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        // The flags are read while the dialog is being created, so a test must set them before it
        // calls Open. Returning FALSE keeps the focus set here; TRUE would let the dialog move it
        // to the first tab stop.
        if (TheLog().focusSecond) {
            SetFocus(GetDlgItem(hDlg, kSecond));
            return FALSE;
        }
        if (TheLog().focusLabel) {
            SetFocus(GetWindow(hDlg, GW_CHILD));
            return FALSE;
        }
        return TRUE;
    case WM_COMMAND:
        TheLog().commands.push_back(wParam);
        TheLog().commandParams.push_back(lParam);
        // A command's wParam is the bare control id; the control's handle and the notification
        // code travel in lParam. Only IDCANCEL ends the dialog, so a test can click several
        // buttons in one run and must finish with Escape.
        if (wParam == IDCANCEL) EndDialog(hDlg, 42);
        return TRUE;
    default:
        return FALSE;
    }
}

class DialogBoxTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The log is static and outlives each test, so commands and flags left by the one before
        // are cleared here.
        TheLog() = Log{};
        worker = &NewWorker();
        Do(*worker, [this] { library = LoadLibrary("TDLG"); });
        // LoadLibrary reports failure by a value below 32, not by zero alone.
        ASSERT_GE(library, 32);
    }
    // Opens TESTDLG modally over a new owner window; returns with it open.
    void Open() {
        Do(*worker, [this] {
            owner = CreateTestWindow("Owner", 50, 50, 400, 300);
            ShowWindow(owner, SW_SHOWNORMAL);
        });
        // This call stays in the modal loop until EndDialog, so the owner is made in a separate Do
        // before it, and `result` changes only once the dialog has closed.
        Do(*worker, [this] { result = DialogBox(library, "TestDlg", owner, TestProcedure); });
        dialog = FindDialog("Test Dialog");
        ASSERT_NE(dialog, 0);
    }
    HWND Item(WORD id) { return GetDlgItem(dialog, id); }

    Worker* worker = nullptr;
    HINSTANCE library = 0;
    HWND owner = 0;
    HWND dialog = 0;
    INT result = -100;
};

TEST_F(DialogBoxTest, EnterSendsTheDefaultButtonsIdAndEscapeCancels) {
    // With the focus on the label, no button takes Enter for itself, so the key goes to the
    // default button.
    TheLog().focusLabel = true;
    Open();
    ASSERT_EQ(GetFocus(), GetWindow(dialog, GW_CHILD));
    const HWND go = Item(kGo);
    Key(VK_RETURN);
    Key(VK_ESCAPE);
    EXPECT_EQ(TheLog().commands, (std::vector<WPARAM>{kGo, IDCANCEL}));
    EXPECT_EQ(TheLog().commandParams.front(), MAKELPARAM(go, BN_CLICKED));
    EXPECT_EQ(result, 42);
    EXPECT_FALSE(IsWindow(dialog));
}

TEST_F(DialogBoxTest, EnterOnAFocusedButtonAndDefIdChangesFollow) {
    Open();
    // A focused push button takes Enter ahead of the default one, so the first command is kFirst
    // although kGo is still the default in the template.
    Key(VK_TAB);  // to "First"
    Key(VK_RETURN);
    SendMessage(dialog, DM_SETDEFID, kSecond, 0);
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELONG(kSecond, DC_HASDEFID));
    // The low four bits of a button's style hold its kind. Setting a new default must change both
    // buttons, or two of them would be drawn as the default.
    EXPECT_EQ(GetWindowLong(Item(kSecond), GWL_STYLE) & 0x0F, BS_DEFPUSHBUTTON);
    EXPECT_EQ(GetWindowLong(Item(kGo), GWL_STYLE) & 0x0F, BS_PUSHBUTTON);
    // The focus goes back to the label so that the next Enter tests the new default id and not a
    // focused button.
    SetFocus(GetWindow(dialog, GW_CHILD));
    Key(VK_RETURN);
    EXPECT_EQ(TheLog().commands, (std::vector<WPARAM>{kFirst, kSecond}));
    Key(VK_ESCAPE);
}

TEST_F(DialogBoxTest, TheOwnerIsDisabledWhileTheDialogRunsAndActiveAfter) {
    Open();
    EXPECT_FALSE(IsWindowEnabled(owner));
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), owner);
    EXPECT_EQ(GetActiveWindow(), dialog);
    EXPECT_EQ(result, -100);  // DialogBox has not returned
    Key(VK_ESCAPE);
    EXPECT_EQ(result, 42);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(DialogBoxTest, MissingTemplatesAndModulesGiveMinusOne) {
    // The start values differ from the results expected below, so a call that did not run cannot
    // pass. The modal call reports failure as -1, the modeless one as a null handle.
    INT missing = 0, noModule = 0;
    Do(*worker, [&] {
        missing = DialogBox(library, "NoSuchDialog", 0, TestProcedure);
        noModule = DialogBox(0x7777, "TestDlg", 0, TestProcedure);
    });
    EXPECT_EQ(missing, -1);
    EXPECT_EQ(noModule, -1);
    HWND modeless = 1;
    Do(*worker, [&] { modeless = CreateDialog(library, "NoSuchDialog", 0, TestProcedure); });
    EXPECT_EQ(modeless, 0);
}

TEST_F(DialogBoxTest, TabAndShiftTabCycleThroughVisibleTabStops) {
    Open();
    // The focus goes Go, First, Second, then wraps to Go, and Shift+Tab wraps back to Second.
    std::vector<HWND> seen{GetFocus()};
    for (int i = 0; i < 3; ++i) {
        Key(VK_TAB);
        seen.push_back(GetFocus());
    }
    ShiftTab();
    seen.push_back(GetFocus());
    EXPECT_EQ(seen, (std::vector<HWND>{Item(kGo), Item(kFirst), Item(kSecond), Item(kGo), Item(kSecond)}));
    EXPECT_EQ(GetNextDlgTabItem(dialog, Item(kGo), TRUE), Item(kSecond));
    EXPECT_NE(Item(kHidden), 0);
    Key(VK_ESCAPE);
}

TEST_F(DialogBoxTest, FocusFollowsWhatInitDialogReturns) {
    Open();
    EXPECT_EQ(GetFocus(), Item(kGo));  // TRUE: the first tab stop
    // The first dialog has to end before Open is called again, as the worker is still inside its
    // DialogBox.
    Key(VK_ESCAPE);
    TheLog().focusSecond = true;
    Open();
    EXPECT_EQ(GetFocus(), Item(kSecond));  // FALSE: where the procedure put it
    Key(VK_ESCAPE);
}

TEST_F(DialogBoxTest, ButtonsClickOnReleaseInsideAndOnTheSpaceBar) {
    Open();
    const HWND first = Item(kFirst);
    Press(Centre(first));
    EXPECT_EQ(SendMessage(first, BM_GETSTATE, 0, 0) & 0x0004, 0x0004);  // pushed while held
    EXPECT_EQ(GetFocus(), first);
    Release(Centre(first));
    RECT r;
    GetWindowRect(first, &r);
    // The second press is let go 30 pixels right of the button. It must add no command, so the
    // list below holds one click from the mouse and one from the space bar.
    Press(Centre(first));
    Release(POINT{static_cast<INT>(r.right + 30), r.top});  // released outside: no click
    EXPECT_EQ(SendMessage(first, BM_GETSTATE, 0, 0) & 0x0004, 0);
    SetFocus(Item(kSecond));
    Key(VK_SPACE);
    EXPECT_EQ(TheLog().commands, (std::vector<WPARAM>{kFirst, kSecond}));
    EXPECT_EQ(TheLog().commandParams.front(), MAKELPARAM(first, BN_CLICKED));
    Key(VK_ESCAPE);
}

TEST_F(DialogBoxTest, TemplatesAreLaidOutInDialogUnitsOfTheSystemFont) {
    Open();
    TEXTMETRIC metrics{};
    const HDC hdc = GetDC(0);
    // Four horizontal units make one average character width and eight vertical ones a character
    // height, so the system font must be selected before measuring. At 9 by 16 pixels, the client
    // area of 160 by 80 units is 360 by 160 pixels.
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    GetTextMetrics(hdc, &metrics);
    ReleaseDC(0, hdc);
    RECT client;
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, 160 * metrics.tmAveCharWidth / 4);
    EXPECT_EQ(client.bottom, 80 * metrics.tmHeight / 8);
    RECT expected{104, 50, 104 + 40, 50 + 14};
    MapDialogRect(dialog, &expected);
    RECT item;
    GetWindowRect(Item(kSecond), &item);
    POINT origin{0, 0};
    ClientToScreen(dialog, &origin);
    EXPECT_EQ(item.left - origin.x, expected.left);
    EXPECT_EQ(item.top - origin.y, expected.top);
    // Place and width are converted apart, each truncated on its own. Here both divide by four, so
    // at 9 pixels 234 + 90 equals the 324 that MapDialogRect gives for the right edge at 144
    // units.
    EXPECT_EQ(item.right - origin.x, 104 * metrics.tmAveCharWidth / 4 + 40 * metrics.tmAveCharWidth / 4);
    EXPECT_EQ(GetWindowLong(dialog, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME, WS_EX_DLGMODALFRAME);
    // Relative to the owner's client area.
    POINT ownerOrigin{0, 0};
    ClientToScreen(owner, &ownerOrigin);
    RECT outer;
    GetWindowRect(dialog, &outer);
    EXPECT_EQ(outer.left - ownerOrigin.x, 20 * metrics.tmAveCharWidth / 4);
    Key(VK_ESCAPE);
}

TEST_F(DialogBoxTest, DialogItemTextAndIds) {
    Open();
    SetDlgItemText(dialog, kFirst, "Renamed");
    char text[32] = "x";
    EXPECT_EQ(GetDlgItemText(dialog, kFirst, text, sizeof(text)), 7);
    EXPECT_STREQ(text, "Renamed");
    // An id with no control returns 0 and also empties the buffer, so the text of the earlier call
    // does not linger.
    EXPECT_EQ(GetDlgItemText(dialog, 999, text, sizeof(text)), 0);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(GetDlgCtrlID(Item(kGo)), kGo);
    EXPECT_EQ(SendDlgItemMessage(dialog, kGo, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(SendDlgItemMessage(dialog, kFirst, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    EXPECT_EQ(SendMessage(GetWindow(dialog, GW_CHILD), WM_GETDLGCODE, 0, 0), DLGC_STATIC);
    Key(VK_ESCAPE);
}

TEST_F(DialogBoxTest, StaticsShowTheirIconAndShapes) {
    HWND shapes = 0;
    Do(*worker, [&] { shapes = CreateDialog(library, "Shapes", 0, TestProcedure); });
    ASSERT_NE(shapes, 0);
    EXPECT_TRUE(IsWindowVisible(shapes));
    RECT icon;
    GetClientRect(GetDlgItem(shapes, 1), &icon);
    EXPECT_EQ(icon.right, GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(icon.bottom, GetSystemMetrics(SM_CYICON));
    const HDC hdc = GetDC(0);
    // The offsets count from the control's top left corner on the screen, because the device
    // context is the screen's. Item 4 is read at its edge and inside, which tells a frame from a
    // filled rectangle.
    const auto pixelAt = [&](WORD id, INT dx, INT dy) {
        RECT r;
        GetWindowRect(GetDlgItem(shapes, id), &r);
        return GetPixel(hdc, static_cast<INT>(r.left + dx), static_cast<INT>(r.top + dy));
    };
    EXPECT_EQ(pixelAt(2, 5, 5), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(pixelAt(3, 5, 5), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(pixelAt(4, 0, 5), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(pixelAt(4, 5, 5), GetSysColor(COLOR_WINDOW));
    ReleaseDC(0, hdc);
    // CreateDialog runs no modal loop, so the dialog is destroyed directly instead of being ended
    // with Escape.
    Do(*worker, [&] { DestroyWindow(shapes); });
}

// A template placed where the dialog's edges meet the ends of the 16-bit
// range, on the screen by DS_ABSALIGN or in an owner's client area: the
// dialog stands at the 16-bit sums of the origin, its place, its frame and
// its size, as it would had they been added in 16 bits.
TEST_F(DialogBoxTest, ADialogAtTheRangesEndsStandsAtTheSixteenBitSumsOfItsParts) {
    // `rect` holds left, top, right and bottom after wrapping. For x = 14551 and cx = 20, the left
    // edge is 32739 and the width 45 + 2, and 32786 wraps to -32750.
    struct Case {
        const char* what;
        INT x, y, cx, cy;  // dialog units
        std::vector<INT> rect;
        INT ownerX = 0;  // the owner's client area's left edge; 0: no owner
    };
    // The system font's base units are 9 by 16 pixels: n units across are
    // 9n/4 pixels, truncated, and n units down 2n pixels; the border adds 1
    // pixel on each side.
    const Case cases[] = {
        {"ordinary", 10, 20, 30, 40, {22, 40, 91, 122}},
        {"far edges past the right and bottom ends", 14551, 16375, 20, 10, {32739, 32750, -32750, -32764}},
        {"a near edge past the right end", 14570, 0, 10, 10, {-32754, 0, -32730, 22}},
        {"at the low end", -14560, -16384, 5, 5, {-32760, -32768, -32747, -32756}},
        {"in an owner near the right end", 40, 0, 10, 10, {-32746, 0, -32722, 22}, 32700},
    };
    DialogTemplate t;
    // The expected rectangles are worked out from these base units, so other units stop the test
    // here.
    ASSERT_EQ(DialogBaseUnits(t).x, 9);
    ASSERT_EQ(DialogBaseUnits(t).y, 16);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without DS_ABSALIGN the place counts from the owner's client area: 32700 + 90 is 32790,
        // which wraps to -32746.
        t.style = WS_POPUP | WS_BORDER | (c.ownerX == 0 ? DS_ABSALIGN : 0);
        t.x = c.x;
        t.y = c.y;
        t.cx = c.cx;
        t.cy = c.cy;
        Do(*worker, [&] {
            const HWND dialogOwner = c.ownerX == 0 ? 0 : CreateTestWindow("Owner", c.ownerX, 0, 50, 50, WS_POPUP);
            const HWND hwnd = CreateDialogFromTemplate(t, library, dialogOwner, TestProcedure, 0, DialogShow::Hidden);
            ASSERT_NE(hwnd, 0);
            EXPECT_EQ(WindowRectOf(hwnd), c.rect);
            // The dialog goes before its owner, since destroying an owner destroys the windows it
            // owns as well.
            DestroyWindow(hwnd);
            if (dialogOwner != 0) DestroyWindow(dialogOwner);
        });
    }
}

}  // namespace
}  // namespace win16::testing
