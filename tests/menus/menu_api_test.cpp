// The menu API on a fresh desktop: building menus, their state by command
// and by position, attaching them to windows and what that does to the
// client area, and destruction with the window.
#include <functional>
#include <string>
#include <vector>

#include "support/platform_test.h"
#include "user/menu.h"
#include "user/user_internal.h"
#include "win16.h"

namespace win16::testing {
namespace {

// Adds nothing to PlatformTest but a suite name of its own; the tests make their menu calls inside
// Do on a worker.
class MenuApiTest : public PlatformTest {};

// The API's -1 held in a 16-bit UINT: GetMenuItemCount(0x7777) gives -1, and the cast to UINT
// makes it 0xFFFF.
constexpr UINT kNoItem = 0xFFFF;

// The bar "&File" (Open 101, a checked Save 102, a separator, a greyed
// Quit 103, "&Recent" with One 111) and "&Help" (About 201).
struct SampleMenu {
    // Plain copies of the handles. Once appended, the pop-ups belong to the menu above them, so
    // destroying `bar` takes the other three along and leaves these values stale.
    HMENU bar, file, recent, help;
};

// Gives File the positions the tests count on: 0 Open, 1 Save, 2 separator, 3 Quit, 4 Recent. A
// new item anywhere but at the end shifts them, and any new item changes the expected count of 5.
// Append results are not checked here; a failed one shows up in the counts.
SampleMenu BuildSample() {
    SampleMenu m{CreateMenu(), CreatePopupMenu(), CreatePopupMenu(), CreatePopupMenu()};
    AppendMenu(m.recent, MF_STRING, 111, "&One");
    AppendMenu(m.file, MF_STRING, 101, "&Open");
    AppendMenu(m.file, MF_STRING | MF_CHECKED, 102, "&Save");
    AppendMenu(m.file, MF_SEPARATOR, 0, nullptr);
    AppendMenu(m.file, MF_STRING | MF_GRAYED, 103, "&Quit");
    // With MF_POPUP the third argument is the sub-menu's handle, not a command id, which is why
    // such an item answers kNoItem when asked for its id.
    AppendMenu(m.file, MF_POPUP, m.recent, "&Recent");
    AppendMenu(m.help, MF_STRING, 201, "&About");
    AppendMenu(m.bar, MF_POPUP, m.file, "&File");
    AppendMenu(m.bar, MF_POPUP, m.help, "&Help");
    return m;
}

struct QueryCase {
    const char* what;
    // Takes the sample as a parameter because the table is built before the worker has created any
    // menu.
    std::function<UINT(const SampleMenu&)> query;
    // Handle values are not known in advance, so the File sub-menu row compares handles inside the
    // query and expects 1 for true.
    UINT expected;
};

TEST_F(MenuApiTest, QueriesAnswerByCommandAndByPosition) {
    // Queries by command start at the bar and go down through the pop-ups: 111 is found two levels
    // below. The state of a pop-up item carries its item count in the high byte, so File with 5
    // items gives 0x0500 combined with MF_POPUP.
    const std::vector<QueryCase> table = {
        {"items on the bar", [](const SampleMenu& m) { return static_cast<UINT>(GetMenuItemCount(m.bar)); }, 2},
        {"items in File", [](const SampleMenu& m) { return static_cast<UINT>(GetMenuItemCount(m.file)); }, 5},
        {"id of a pop-up item", [](const SampleMenu& m) { return GetMenuItemID(m.bar, 0); }, kNoItem},
        {"id of Open", [](const SampleMenu& m) { return GetMenuItemID(m.file, 0); }, 101},
        {"id past the end", [](const SampleMenu& m) { return GetMenuItemID(m.file, 5); }, kNoItem},
        {"sub-menu File", [](const SampleMenu& m) { return static_cast<UINT>(GetSubMenu(m.bar, 0) == m.file); }, 1},
        {"sub-menu of a command", [](const SampleMenu& m) { return static_cast<UINT>(GetSubMenu(m.file, 0)); }, 0},
        {"state of Open", [](const SampleMenu& m) { return GetMenuState(m.bar, 101, MF_BYCOMMAND); }, 0},
        {"state of Save", [](const SampleMenu& m) { return GetMenuState(m.bar, 102, MF_BYCOMMAND); }, MF_CHECKED},
        {"state of Quit", [](const SampleMenu& m) { return GetMenuState(m.file, 3, MF_BYPOSITION); }, MF_GRAYED},
        {"state of the separator", [](const SampleMenu& m) { return GetMenuState(m.file, 2, MF_BYPOSITION); },
         MF_SEPARATOR},
        {"state of a nested command", [](const SampleMenu& m) { return GetMenuState(m.bar, 111, MF_BYCOMMAND); }, 0},
        {"state of a pop-up", [](const SampleMenu& m) { return GetMenuState(m.bar, 0, MF_BYPOSITION); },
         (5u << 8) | MF_POPUP},
        {"state of no such command", [](const SampleMenu& m) { return GetMenuState(m.bar, 999, MF_BYCOMMAND); },
         kNoItem},
        {"count of no menu", [](const SampleMenu&) { return static_cast<UINT>(GetMenuItemCount(0x7777)); }, kNoItem},
    };
    Worker& worker = NewWorker();
    Do(worker, [&] {
        const SampleMenu menu = BuildSample();
        // The queries change nothing, so one sample serves the whole table, and a failing row is
        // named by `what` without stopping the rest.
        for (const QueryCase& c : table) EXPECT_EQ(c.query(menu), c.expected) << c.what;
    });
}

// The steps build on each other: each state left behind is what a later call must report as the
// previous one, so their order matters.
TEST_F(MenuApiTest, CheckAndEnableReturnThePreviousState) {
    Worker& worker = NewWorker();
    Do(worker, [&] {
        const SampleMenu m = BuildSample();
        EXPECT_EQ(CheckMenuItem(m.bar, 101, MF_BYCOMMAND | MF_CHECKED), static_cast<BOOL>(MF_UNCHECKED));
        EXPECT_EQ(GetMenuState(m.bar, 101, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
        // Position 0 of File is the same item as command 101 from the bar, so it reports the check
        // mark set two lines above.
        EXPECT_EQ(CheckMenuItem(m.file, 0, MF_BYPOSITION | MF_UNCHECKED), static_cast<BOOL>(MF_CHECKED));
        EXPECT_EQ(GetMenuState(m.bar, 101, MF_BYCOMMAND), 0u);
        // MF_BYCOMMAND is zero, so leaving it out still searches by command; -1 tells a missing
        // item from one that was unchecked, which is 0.
        EXPECT_EQ(CheckMenuItem(m.bar, 999, MF_CHECKED), static_cast<BOOL>(-1));
        EXPECT_EQ(EnableMenuItem(m.bar, 103, MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
        EXPECT_EQ(EnableMenuItem(m.bar, 201, MF_GRAYED), static_cast<BOOL>(MF_ENABLED));
        // About was greyed through the bar and is read through its own pop-up. It stays greyed for
        // the combined check below.
        EXPECT_EQ(GetMenuState(m.help, 0, MF_BYPOSITION), static_cast<UINT>(MF_GRAYED));
        // Checking keeps the greying, and the other way round.
        CheckMenuItem(m.help, 201, MF_CHECKED);
        EXPECT_EQ(GetMenuState(m.help, 201, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED | MF_CHECKED));
    });
}

TEST_F(MenuApiTest, BadRequestsFail) {
    Worker& worker = NewWorker();
    Do(worker, [&] {
        const HMENU menu = CreateMenu();
        EXPECT_NE(menu, 0);
        EXPECT_FALSE(AppendMenu(0x7777, MF_STRING, 1, "x"));
        EXPECT_FALSE(AppendMenu(menu, MF_STRING, 1, nullptr));
        EXPECT_FALSE(AppendMenu(menu, MF_BITMAP, 1, "x"));
        // A menu inside itself would give searches and destruction, which both go down into
        // pop-ups, a loop without end.
        EXPECT_FALSE(AppendMenu(menu, MF_POPUP, menu, "self"));
        EXPECT_FALSE(AppendMenu(menu, MF_POPUP, 0x7777, "nothing"));
        // Shows that none of the refused appends left a partial item behind. Position 0 is then
        // past the end for GetSubMenu too.
        EXPECT_EQ(GetMenuItemCount(menu), 0);
        EXPECT_EQ(GetSubMenu(menu, 0), 0);
        EXPECT_EQ(LoadMenu(0, "NOSUCHMENU"), 0);
        EXPECT_TRUE(DestroyMenu(menu));
        // The first call has ended the handle, so the second names no menu.
        EXPECT_FALSE(DestroyMenu(menu));
    });
}

TEST_F(MenuApiTest, DestroyingAMenuDestroysItsPopups) {
    Worker& worker = NewWorker();
    Do(worker, [&] {
        const SampleMenu m = BuildSample();
        EXPECT_TRUE(DestroyMenu(m.bar));
        // An existing empty menu would count 0, so -1 proves the handle itself is gone. `recent`
        // hangs below `file`, which shows that destruction goes deeper than one level.
        for (HMENU gone : {m.bar, m.file, m.recent, m.help}) EXPECT_EQ(GetMenuItemCount(gone), -1);
    });
}

TEST_F(MenuApiTest, AMenuBarTakesItsPlaceAboveTheClientArea) {
    RegisterTestClass();
    Worker& worker = NewWorker();
    Do(worker, [&] {
        const DWORD style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
        const SampleMenu m = BuildSample();
        const HWND hwnd = CreateWindow("Test", "Framed", style, 0, 24, 201, 300, 0, m.bar, 0, nullptr);
        // Inside the lambda a failed ASSERT leaves only the lambda, skipping the checks that need
        // the window.
        ASSERT_NE(hwnd, 0);
        EXPECT_EQ(GetMenu(hwnd), m.bar);
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        EXPECT_EQ(origin.x, 1);
        // Window top 24, then 20 for border and caption, 18 for the bar and 1 for the line under
        // it: 63.
        EXPECT_EQ(origin.y, 24 + 20 + 18 + 1);
        // Without the bar the client area moves up by the bar and its line.
        EXPECT_TRUE(SetMenu(hwnd, 0));
        // ClientToScreen converts the point in place, so it has to start from zero again.
        origin = POINT{0, 0};
        ClientToScreen(hwnd, &origin);
        EXPECT_EQ(origin.y, 24 + 20);
        // Putting the bar back shows that detaching did not destroy it. It must be attached at the
        // end, since DestroyWindow is expected to take it along; the refused 0x7777 must not
        // displace it.
        EXPECT_TRUE(SetMenu(hwnd, m.bar));
        EXPECT_FALSE(SetMenu(hwnd, 0x7777));
        // A window's menus go with it.
        const HMENU system = GetSystemMenu(hwnd, FALSE);
        // Nine counts the two separators, the same full list as the first row of the next test,
        // though this window has neither a sizing frame nor a maximise box.
        EXPECT_EQ(GetMenuItemCount(system), 9);
        DestroyWindow(hwnd);
        EXPECT_EQ(GetMenuItemCount(m.bar), -1);
        EXPECT_EQ(GetMenuItemCount(m.file), -1);
        EXPECT_EQ(GetMenuItemCount(system), -1);
    });
}

TEST_F(MenuApiTest, TheSystemMenuHasTheItemsTheStylesAllow) {
    RegisterTestClass();
    struct StyleCase {
        DWORD style;
        // Expected ids by position, with 0 standing for a separator.
        std::vector<UINT> ids;
    };
    const std::vector<StyleCase> table = {
        {WS_OVERLAPPEDWINDOW, {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0, SC_CLOSE, 0, SC_TASKLIST}},
        {WS_POPUP | WS_CAPTION | WS_SYSMENU, {SC_MOVE, 0, SC_CLOSE, 0, SC_TASKLIST}},
    };
    Worker& worker = NewWorker();
    Do(worker, [&] {
        for (const StyleCase& c : table) {
            const HWND hwnd = CreateTestWindow("System", 10, 10, 200, 150, c.style);
            const HMENU menu = GetSystemMenu(hwnd, FALSE);
            EXPECT_EQ(GetSystemMenu(hwnd, FALSE), menu) << "the same menu each time";
            std::vector<UINT> ids;
            // Reads the ids through the public calls in item order, so a missing, extra or
            // misplaced item makes the vectors differ.
            for (INT pos = 0; pos < GetMenuItemCount(menu); ++pos) ids.push_back(GetMenuItemID(menu, pos));
            EXPECT_EQ(ids, c.ids) << std::hex << c.style;
            // A window at its normal size cannot be restored.
            if (c.ids[0] == SC_RESTORE) EXPECT_EQ(GetMenuState(menu, SC_RESTORE, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
            DestroyWindow(hwnd);
        }
    });
}

// The bar's items lie side by side from the bar's left edge, in 16-bit
// coordinates like the window's, and run on past a bar too narrow for them:
// a window moved anywhere on the plane has its items where OffsetRect moves
// them to, their far edges past the range's end included.
TEST_F(MenuApiTest, TheBarsItemsMoveWithTheirWindowInSixteenBitCoordinates) {
    struct Case {
        const char* what;
        INT x, y;
    };
    const Case cases[] = {
        {"left and up", -200, -100},
        {"the window at the right end, its items past it", 32737, 0},
        {"the window at the bottom end", 0, 32467},
        {"at the low ends", -32767, -32768},
    };
    RegisterTestClass();
    Worker& worker = NewWorker();
    Do(worker, [&] {
        const SampleMenu m = BuildSample();
        const HWND hwnd = CreateWindow("Test", "Framed", WS_CAPTION | WS_SYSMENU, 0, 0, 30, 300, 0, m.bar, 0, nullptr);
        ASSERT_NE(hwnd, 0);
        const auto barItems = [&] {
            std::vector<RECT> rects;
            for (const MenuItemView& item : ViewMenusOf(*LookupWindow(hwnd))) rects.push_back(item.rect);
            return rects;
        };
        const std::vector<RECT> atOrigin = barItems();
        ASSERT_EQ(atOrigin.size(), 2u);
        ASSERT_LT(atOrigin[0].left, atOrigin[0].right);
        ASSERT_EQ(atOrigin[0].right, atOrigin[1].left);
        ASSERT_GT(atOrigin[1].right, 30);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            SetWindowPos(hwnd, 0, c.x, c.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            const std::vector<RECT> moved = barItems();
            ASSERT_EQ(moved.size(), atOrigin.size());
            for (std::size_t index = 0; index < moved.size(); ++index) {
                RECT expected = atOrigin[index];
                OffsetRect(&expected, c.x, c.y);
                EXPECT_EQ((std::vector<INT>{moved[index].left, moved[index].top, moved[index].right,
                                            moved[index].bottom}),
                          (std::vector<INT>{expected.left, expected.top, expected.right, expected.bottom}))
                    << "item " << index;
            }
        }
        DestroyWindow(hwnd);
    });
}

}  // namespace
}  // namespace win16::testing
