// The "ListBox" control: its messages, selection by mouse and keys, the
// notifications its parent hears, and the scroll bar of a long list.
#include <cstring>
#include <string>
#include <vector>

#include "dialog_test_support.h"

namespace win16::testing {
namespace {

// Drives a list box inside a test parent window through messages, mouse and keys, then checks its
// entries, selection, scroll position and pixels. Make builds the pair and clears the recorded
// messages; later calls work on the latest pair. Messages are sent on the worker, while clicks and
// keys arrive as raw input at points that Entry and InClient convert to screen coordinates.
// Notifications filters what the parent received, so tests clear that record before a step whose
// notifications they compare.
constexpr WORD kListId = 7;

class ListBoxTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        worker = &NewWorker();
    }
    // A parent window at (50, 50) with a list box of `height` pixels at
    // (10, 10) of its client area.
    void Make(DWORD style, INT height = 100) {
        Do(*worker, [&] {
            parent = CreateTestWindow("Parent", 50, 50, 300, 260);
            ShowWindow(parent, SW_SHOWNORMAL);
            list = CreateWindow("ListBox", "", WS_CHILD | WS_VISIBLE | WS_BORDER | style, 10, 10, 150, height, parent,
                                static_cast<HMENU>(kListId), 0, nullptr);
        });
        ASSERT_NE(list, 0);
        // Messages from creating and showing the windows are dropped, so the record starts with
        // the test's own actions.
        ReceivedMessages().clear();
    }
    // Sends on the worker's stack, where a text's address fits an LPARAM.
    LRESULT Send(UINT message, WPARAM wParam, const char* text) {
        LRESULT result = 0;
        Do(*worker, [&] {
            char buffer[256];
            // strncpy writes no terminator when the text fills the space, so the last byte is set
            // by hand; texts are cut at 255 characters.
            std::strncpy(buffer, text, sizeof buffer - 1);
            buffer[sizeof buffer - 1] = '\0';
            result = SendMessage(list, message, wParam, LPARAM_FROM_PTR(buffer));
        });
        return result;
    }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        LRESULT result = 0;
        Do(*worker, [&] { result = SendMessage(list, message, wParam, lParam); });
        return result;
    }
    void Add(std::initializer_list<const char*> texts) {
        for (const char* text : texts) Send(LB_ADDSTRING, 0, text);
    }
    std::string Text(INT index) {
        std::string text;
        Do(*worker, [&] {
            char buffer[256] = "unchanged";
            // The text is taken only if the list reports success, so a bad index yields an empty
            // string. A success that wrote nothing would show up as "unchanged".
            if (SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), LPARAM_FROM_PTR(buffer)) != LB_ERR) text = buffer;
        });
        return text;
    }
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (INT i = 0; i < Send(LB_GETCOUNT); ++i) texts.push_back(Text(i));
        return texts;
    }
    // The notification codes the parent heard from the list, in order.
    std::vector<WORD> Notifications() {
        std::vector<WORD> codes;
        // In 16-bit Windows WM_COMMAND carries the control's id in wParam, its window in the low
        // word of lParam and the notification code in the high word.
        for (const Received& r : ReceivedMessages())
            if (r.hwnd == parent && r.message == WM_COMMAND && r.wParam == kListId && LOWORD(r.lParam) == list)
                codes.push_back(HIWORD(r.lParam));
        return codes;
    }
    // The screen point of the middle of entry `row` (counted from the top
    // shown), with the system font's 16-pixel entries.
    POINT Entry(INT row) {
        POINT origin{0, 0};
        ClientToScreen(list, &origin);
        // Row 2, for example, lies 2 * 16 + 8 = 40 pixels below the top of the client area.
        return POINT{static_cast<INT>(origin.x + 40), static_cast<INT>(origin.y + row * 16 + 8)};
    }
    POINT InClient(INT x, INT y) {
        POINT point{x, y};
        ClientToScreen(list, &point);
        return point;
    }
    COLORREF ScreenPixel(POINT at) {
        const HDC hdc = GetDC(0);
        const COLORREF colour = GetPixel(hdc, at.x, at.y);
        ReleaseDC(0, hdc);
        return colour;
    }

    Worker* worker = nullptr;
    HWND parent = 0;
    HWND list = 0;
};

TEST_F(ListBoxTest, KeepsItsEntriesInOrderOrSortedAndAnswersEveryQuestion) {
    Make(0);
    Add({"Notes", "accounts", "Mail"});
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Notes", "accounts", "Mail"}));
    EXPECT_EQ(Send(LB_INSERTSTRING, 1, "Clock"), 1);
    // Index -1 appends: four entries occupy 0 to 3, so the new one lands at 4.
    EXPECT_EQ(Send(LB_INSERTSTRING, static_cast<WPARAM>(-1), "Last"), 4);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Notes", "Clock", "accounts", "Mail", "Last"}));
    EXPECT_EQ(Send(LB_GETTEXTLEN, 2), 8);
    EXPECT_EQ(Send(LB_GETTEXTLEN, 5), LB_ERR);
    EXPECT_EQ(Text(5), "") << "no entry 5";

    EXPECT_EQ(Send(LB_GETCURSEL), LB_ERR);
    EXPECT_EQ(Send(LB_SETCURSEL, 3), 3);
    EXPECT_EQ(Send(LB_SETCURSEL, 9), LB_ERR);
    EXPECT_EQ(Send(LB_GETCURSEL), 3) << "a bad index leaves the selection";
    // LB_DELETESTRING answers how many entries remain. "Mail" was selected at 3 and moves up to 2
    // when entry 0 goes.
    EXPECT_EQ(Send(LB_DELETESTRING, 0), 4);
    EXPECT_EQ(Send(LB_GETCURSEL), 2) << "the selection stays on its entry";
    EXPECT_EQ(Send(LB_DELETESTRING, 2), 3);
    EXPECT_EQ(Send(LB_GETCURSEL), LB_ERR) << "deleting the selected entry selects nothing";

    EXPECT_EQ(Send(LB_SETITEMDATA, 1, 0x12345678L), 0);
    EXPECT_EQ(Send(LB_GETITEMDATA, 1), 0x12345678L);
    EXPECT_EQ(Send(LB_GETITEMDATA, 7), LB_ERR);
    EXPECT_EQ(Send(LB_RESETCONTENT), 0);
    EXPECT_EQ(Send(LB_GETCOUNT), 0);
    EXPECT_TRUE(Notifications().empty()) << "changes by message are not notified";

    // This makes a second parent and list, and the helpers now address these.
    Make(LBS_SORT);
    Add({"Notes", "accounts", "Mail", "clock", "Zebra"});
    // Sorting ignores case: by character code "accounts" would come after "Zebra".
    EXPECT_EQ(Texts(), (std::vector<std::string>{"accounts", "clock", "Mail", "Notes", "Zebra"}));
    EXPECT_EQ(Send(LB_ADDSTRING, 0, "Banks"), 1) << "LB_ADDSTRING answers where the entry went";
}

TEST_F(ListBoxTest, TheMouseAndTheKeysSelectAndTheParentHearsOfIt) {
    Make(LBS_NOTIFY);
    Add({"One", "Two", "Three", "Four"});
    Click(Entry(1));
    EXPECT_EQ(Send(LB_GETCURSEL), 1);
    EXPECT_EQ(GetFocus(), list);
    // The press gives the list the focus before it changes the selection, and the order of the
    // notifications shows it.
    EXPECT_EQ(Notifications(), (std::vector<WORD>{LBN_SETFOCUS, LBN_SELCHANGE}));

    ReceivedMessages().clear();
    Click(Entry(1));
    EXPECT_TRUE(Notifications().empty()) << "a click on the selected entry changes nothing";

    // A drag follows the pointer.
    Press(Entry(0));
    // Release first moves the pointer to row 3 and only then lifts the button, so the selection
    // has followed by the time the button comes up.
    Release(Entry(3));
    EXPECT_EQ(Send(LB_GETCURSEL), 3);

    ReceivedMessages().clear();
    Key(VK_UP);
    EXPECT_EQ(Send(LB_GETCURSEL), 2);
    Key(VK_HOME);
    EXPECT_EQ(Send(LB_GETCURSEL), 0);
    Key(VK_UP);
    EXPECT_EQ(Send(LB_GETCURSEL), 0) << "the top stops the arrow";
    Key(VK_END);
    EXPECT_EQ(Send(LB_GETCURSEL), 3);
    // The search starts after the selected "Four", wraps round and finds "Two" at 1; the next T
    // goes on to "Three" at 2.
    Key('T');
    EXPECT_EQ(Send(LB_GETCURSEL), 1) << "a letter goes round to the next entry starting with it";
    Key('T');
    EXPECT_EQ(Send(LB_GETCURSEL), 2);
    // Six keys give five notifications: the selection goes to 2, 0, 3, 1 and 2, and the Up pressed
    // at the top changes nothing.
    EXPECT_EQ(Notifications(), std::vector<WORD>(5, LBN_SELCHANGE));

    ReceivedMessages().clear();
    DoubleClick(Entry(0));
    EXPECT_EQ(Send(LB_GETCURSEL), 0);
    // The selection stood at 2, so the first click reports a change and the second press reports
    // the double click. The list already had the focus, so LBN_SETFOCUS does not appear again.
    EXPECT_EQ(Notifications(), (std::vector<WORD>{LBN_SELCHANGE, LBN_DBLCLK}));

    ReceivedMessages().clear();
    // Four entries end at 4 * 16 = 64 pixels, so y = 90 is inside the list but below them.
    Click(InClient(40, 90));
    EXPECT_EQ(Send(LB_GETCURSEL), 0) << "a click below the last entry selects nothing";
}

TEST_F(ListBoxTest, WithoutNotifyTheParentHearsNothing) {
    Make(0);
    Add({"One", "Two"});
    Click(Entry(1));
    DoubleClick(Entry(0));
    Key(VK_DOWN);
    EXPECT_EQ(Send(LB_GETCURSEL), 1);
    EXPECT_TRUE(Notifications().empty());
}

TEST_F(ListBoxTest, ALongListScrollsWithItsScrollBar) {
    // 98 pixels inside the border hold six whole entries of 16.
    Make(WS_VSCROLL | LBS_NOTIFY, 100);
    Add({"A0", "A1", "A2", "A3", "A4"});
    RECT client;
    GetClientRect(list, &client);
    // Near the right edge and clear of the short texts, this point shows either the list's
    // background or the scroll bar's shaft.
    const POINT barPoint = InClient(static_cast<INT>(client.right - 8), 50);
    EXPECT_EQ(ScreenPixel(barPoint), GetSysColor(COLOR_WINDOW)) << "a list that fits shows no scroll bar";

    // Twelve entries with six in view make 12 - 6 = 6 the largest top index, the limit checked
    // below.
    Add({"A5", "A6", "A7", "A8", "A9", "B0", "B1"});
    EXPECT_EQ(ScreenPixel(barPoint), GetSysColor(COLOR_SCROLLBAR)) << "the shaft";
    EXPECT_EQ(Send(LB_GETTOPINDEX), 0);

    const POINT downArrow = InClient(static_cast<INT>(client.right - 8), static_cast<INT>(client.bottom - 8));
    const POINT upArrow = InClient(static_cast<INT>(client.right - 8), 8);
    Click(downArrow);
    EXPECT_EQ(Send(LB_GETTOPINDEX), 1);
    Click(upArrow);
    Click(upArrow);
    EXPECT_EQ(Send(LB_GETTOPINDEX), 0) << "the top stops at the first entry";
    // This point is above the down arrow and below the thumb, which is at the top of its travel. A
    // page is five entries, one less than the view holds, so one old entry stays visible.
    Click(InClient(static_cast<INT>(client.right - 8), static_cast<INT>(client.bottom - 24)));
    EXPECT_EQ(Send(LB_GETTOPINDEX), 5) << "the shaft below the thumb scrolls a page";
    Click(downArrow);
    EXPECT_EQ(Send(LB_GETTOPINDEX), 6) << "the last entry stands at the foot";
    Click(downArrow);
    EXPECT_EQ(Send(LB_GETTOPINDEX), 6);
    EXPECT_EQ(Send(LB_GETCURSEL), LB_ERR) << "scrolling selects nothing";

    // The thumb dragged to the top brings the first entry back.
    Press(InClient(static_cast<INT>(client.right - 8), static_cast<INT>(client.bottom - 17 - 8)));
    Release(InClient(static_cast<INT>(client.right - 8), 0));
    EXPECT_EQ(Send(LB_GETTOPINDEX), 0);

    // The keys keep the selection in view.
    Click(Entry(0));
    Key(VK_END);
    EXPECT_EQ(Send(LB_GETCURSEL), 11);
    // The list scrolls just far enough: entry 11 at the foot of six rows puts 11 - 5 = 6 at the
    // top.
    EXPECT_EQ(Send(LB_GETTOPINDEX), 6);
    Key(VK_PRIOR);
    // Page Up moves five entries, from 11 to 6. Entry 6 is already the top row, so only the Up
    // that follows has to scroll.
    EXPECT_EQ(Send(LB_GETCURSEL), 6);
    Key(VK_UP);
    EXPECT_EQ(Send(LB_GETTOPINDEX), 5);
    EXPECT_EQ(Send(LB_SETCURSEL, 0), 0);
    EXPECT_EQ(Send(LB_GETTOPINDEX), 0) << "LB_SETCURSEL scrolls to its entry";
}

}  // namespace
}  // namespace win16::testing
