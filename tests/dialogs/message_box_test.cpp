// MessageBox: its caption, its buttons and what Enter and Escape answer.
#include "dialog_test_support.h"

namespace win16::testing {
namespace {

// Opens message boxes on a worker and answers them from the test body with keys and clicks.
// MessageBox returns only once its box is answered, so the tests start it through Do, find the
// open box by its caption, act on it and then check what has changed. The worker's lambdas write
// into the test's own locals, which is how an answer gets back to the checks.
struct BoxCase {
    const char* name;
    UINT style;
    WORD key;
    // What MessageBox returns after the key, or -100 when the key must leave the box open: result
    // starts at -100 and keeps it until the call returns.
    INT expected;
    int buttons;
};

class MessageBoxTest : public DialogTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxTest, KeysAnswerAsTheStyleSays) {
    const BoxCase& c = GetParam();
    Worker& worker = NewWorker();
    INT result = -100;
    Do(worker, [&] { result = MessageBox(0, "Something happened", "Notice", c.style); });
    const HWND box = FindDialog("Notice");
    ASSERT_NE(box, 0);
    int buttons = 0;
    // The box's text is a child window too, so the children are counted by class and not simply by
    // number.
    for (HWND child = GetWindow(box, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT)) {
        char name[16];
        GetClassName(child, name, sizeof(name));
        if (std::string(name) == "button") ++buttons;
    }
    EXPECT_EQ(buttons, c.buttons);
    Key(c.key);
    EXPECT_EQ(result, c.expected);
    if (c.expected == -100) {
        EXPECT_TRUE(IsWindow(box));  // a box without cancel stays open
        // Ends the call that Escape left waiting, while result, which the lambda holds by
        // reference, still exists.
        Key(VK_RETURN);
        EXPECT_NE(result, -100);
    }
    EXPECT_FALSE(IsWindow(box));
}

INSTANTIATE_TEST_SUITE_P(Styles, MessageBoxTest,
                         ::testing::Values(BoxCase{"OkEnter", MB_OK, VK_RETURN, IDOK, 1},
                                           BoxCase{"OkEscape", MB_OK, VK_ESCAPE, IDOK, 1},
                                           BoxCase{"OkCancelEnter", MB_OKCANCEL, VK_RETURN, IDOK, 2},
                                           BoxCase{"OkCancelEscape", MB_OKCANCEL, VK_ESCAPE, IDCANCEL, 2},
                                           BoxCase{"YesNoEnter", MB_YESNO, VK_RETURN, IDYES, 2},
                                           BoxCase{"YesNoSecondDefault", MB_YESNO | 0x100, VK_RETURN, IDNO, 2},
                                           BoxCase{"YesNoEscapeStays", MB_YESNO, VK_ESCAPE, -100, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogTest, MessageBoxWithoutTitleIsCalledErrorAndDisablesItsOwner) {
    Worker& worker = NewWorker();
    HWND owner = 0;
    INT result = -100;
    Do(worker, [&] {
        owner = CreateTestWindow("Owner", 10, 10, 300, 200);
        ShowWindow(owner, SW_SHOWNORMAL);
    });
    Do(worker, [&] { result = MessageBox(owner, "Can't Create Dialog", nullptr, MB_OK); });
    const HWND box = FindDialog("Error");
    ASSERT_NE(box, 0);
    EXPECT_EQ(GetWindow(box, GW_OWNER), owner);
    EXPECT_FALSE(IsWindowEnabled(owner));
    char text[64] = "";
    // Relies on the text being the box's first child, ahead of the button.
    GetWindowText(GetWindow(box, GW_CHILD), text, sizeof(text));
    EXPECT_STREQ(text, "Can't Create Dialog");
    Click(Centre(GetDlgItem(box, IDOK)));
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

// A message box opens in the middle of the screen whatever its size, an
// owner far off to one side included.
TEST_F(DialogTest, AMessageBoxOpensInTheMiddleOfTheScreen) {
    struct Case {
        const char* what;
        const char* text;
        // At 30000 the owner lies far past the screen's right edge, so a box placed relative to it
        // would not be centred.
        INT ownerX;
    };
    const Case cases[] = {
        {"one short line", "Done.", 10},
        {"several lines", "The first line.\nA second, longer line of the text.\nA third.", 10},
        {"an owner off the screen", "Done.", 30000},
    };
    Worker& worker = NewWorker();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND owner = 0;
        Do(worker, [&] { owner = CreateTestWindow("Owner", c.ownerX, 10, 300, 200); });
        // Returns with the box still open; Enter below ends the call and frees the worker for the
        // next Do.
        Do(worker, [&] { MessageBox(owner, c.text, "Centred", MB_OK); });
        const HWND box = FindDialog("Centred");
        ASSERT_NE(box, 0);
        ExpectCentredOnScreen(box);
        Key(VK_RETURN);
        EXPECT_FALSE(IsWindow(box));
        Do(worker, [&] { DestroyWindow(owner); });
    }
}

}  // namespace
}  // namespace win16::testing
