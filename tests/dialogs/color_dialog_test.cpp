// ChooseColor: picking with the mouse and the keys, cancelling, the custom
// colours shown, the initial colour selected, and requests it refuses.
#include "dialog_test_support.h"

namespace win16::testing {
namespace {

// GetDlgItem finds the two swatch grids by these ids, and SwatchCentre also picks the number of
// rows by them.
constexpr WORD kBasicGrid = 720, kCustomGrid = 721;

class ColorDialogTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        worker = &NewWorker();
        // The record and its colours live on the worker's stack side: in
        // global memory, whose addresses fit a 32-bit parameter.
        Do(*worker, [this] {
            // One zeroed block holds the record and, right behind it, the sixteen colours. Fields
            // that SetUp leaves alone, such as hwndOwner and the hook procedure, are therefore
            // null.
            block = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, sizeof(CHOOSECOLOR) + 16 * sizeof(COLORREF));
            cc = static_cast<CHOOSECOLOR*>(GlobalLock(block));
        });
        custom = reinterpret_cast<COLORREF*>(cc + 1);
        // Each swatch gets its own colour, so a neighbour picked by mistake shows: custom[5] is
        // RGB(50, 150, 40), custom[9] RGB(90, 110, 40).
        for (int i = 0; i < 16; ++i) custom[i] = RGB(10 * i, 200 - 10 * i, 40);
        cc->lStructSize = sizeof(CHOOSECOLOR);
        cc->lpCustColors = custom;
        cc->rgbResult = RGB(1, 2, 3);
        cc->Flags = CC_RGBINIT;
    }
    void Open() {
        // ChooseColor is modal, so Do comes back while the worker is still inside the call.
        // `result` keeps its start value until a test closes the dialog.
        Do(*worker, [this] { result = ChooseColor(cc); });
        dialog = FindDialog("Color");
        ASSERT_NE(dialog, 0);
    }
    // The centre of swatch `index` of a grid, on the screen.
    POINT SwatchCentre(WORD grid, int index) {
        const HWND hwnd = GetDlgItem(dialog, grid);
        RECT client;
        GetClientRect(hwnd, &client);
        const int rows = grid == kBasicGrid ? 6 : 2;
        // Eight swatches stand in a row, so index % 8 is the column and index / 8 the row; half a
        // cell more reaches the centre. In a custom grid of 160 by 40 pixels, swatch 9 gives x =
        // 20 + 10 and y = 20 + 10.
        POINT p{static_cast<INT>((index % 8) * (client.right / 8) + client.right / 16),
                static_cast<INT>((index / 8) * (client.bottom / rows) + client.bottom / (2 * rows))};
        ClientToScreen(hwnd, &p);
        return p;
    }
    COLORREF ScreenPixel(POINT p) {
        const HDC hdc = GetDC(0);
        const COLORREF colour = GetPixel(hdc, p.x, p.y);
        ReleaseDC(0, hdc);
        return colour;
    }

    Worker* worker = nullptr;
    HGLOBAL block = 0;
    CHOOSECOLOR* cc = nullptr;
    COLORREF* custom = nullptr;
    HWND dialog = 0;
    // Neither TRUE nor FALSE, so a call that has not returned fails both checks.
    BOOL result = -100;
};

TEST_F(ColorDialogTest, AClickedSwatchIsTheResultOfOk) {
    Open();
    Click(SwatchCentre(kBasicGrid, 8));  // second row, first column: red
    Click(Centre(GetDlgItem(dialog, IDOK)));
    EXPECT_EQ(result, TRUE);
    EXPECT_EQ(cc->rgbResult, RGB(255, 0, 0));
    EXPECT_FALSE(IsWindow(dialog));
}

TEST_F(ColorDialogTest, EscapeCancelsAndLeavesTheRecordAlone) {
    Open();
    // Another swatch is selected first, to show that a selection reaches rgbResult only when the
    // dialog is accepted.
    Click(SwatchCentre(kBasicGrid, 3));
    Key(VK_ESCAPE);
    EXPECT_EQ(result, FALSE);
    EXPECT_EQ(cc->rgbResult, RGB(1, 2, 3));
}

TEST_F(ColorDialogTest, ADoubleClickChoosesAtOnce) {
    Open();
    const POINT p = SwatchCentre(kCustomGrid, 9);
    system().input().Queue(RawEvent{RawKind::MouseMove, Button::Left, p, 0, 5000});
    // The events carry their own times, so the two presses are 90 ms apart however slowly the test
    // runs, and both fall on the same point, as a double click needs.
    for (DWORD t : {5010u, 5100u}) {
        system().input().Queue(RawEvent{RawKind::ButtonDown, Button::Left, p, 0, t});
        system().input().Queue(RawEvent{RawKind::ButtonUp, Button::Left, p, 0, t + 20});
    }
    Run();
    EXPECT_EQ(result, TRUE);
    EXPECT_EQ(cc->rgbResult, custom[9]);
}

TEST_F(ColorDialogTest, ArrowsMoveTheSelectionAndEnterAccepts) {
    cc->rgbResult = RGB(255, 0, 0);  // basic swatch 8
    Open();
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kBasicGrid));
    Key(VK_RIGHT);
    Key(VK_DOWN);
    Key(VK_RETURN);
    EXPECT_EQ(result, TRUE);
    EXPECT_EQ(cc->rgbResult, RGB(255, 128, 64));  // swatch 8 + 1 + 8 = 17
}

TEST_F(ColorDialogTest, TheCustomColoursAreShownAndTheInitialOneSelected) {
    cc->rgbResult = custom[5];
    Open();
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kCustomGrid));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(ScreenPixel(SwatchCentre(kCustomGrid, i)), custom[i]) << "swatch " << i;
    EXPECT_EQ(ScreenPixel(SwatchCentre(kBasicGrid, 47)), RGB(255, 255, 255));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 719)));  // "Define Custom Colors >>"
    // Enter with no arrow key before it returns custom[5] only if the dialog selected that swatch
    // itself.
    Key(VK_RETURN);
    EXPECT_EQ(result, TRUE);
    EXPECT_EQ(cc->rgbResult, custom[5]);
}

TEST_F(ColorDialogTest, BadRequestsReturnZeroWithoutADialog) {
    struct Bad {
        const char* name;
        void (*spoil)(CHOOSECOLOR&);
    };
    const Bad cases[] = {
        {"size", [](CHOOSECOLOR& c) { c.lStructSize = 3; }},
        {"no custom colours", [](CHOOSECOLOR& c) { c.lpCustColors = nullptr; }},
        {"bad owner", [](CHOOSECOLOR& c) { c.hwndOwner = 0x7777; }},
        {"hook without procedure", [](CHOOSECOLOR& c) { c.Flags |= CC_ENABLEHOOK; }},
        {"template", [](CHOOSECOLOR& c) { c.Flags |= CC_ENABLETEMPLATE; }},
    };
    for (const Bad& bad : cases) {
        // Each case spoils one thing in an otherwise good record. The lines after the checks put
        // back every field the cases touch, so a new case that spoils another field must have it
        // restored there too.
        CHOOSECOLOR copy = *cc;
        bad.spoil(copy);
        *cc = copy;
        BOOL r = -1;
        Do(*worker, [&] { r = ChooseColor(cc); });
        EXPECT_EQ(r, FALSE) << bad.name;
        EXPECT_EQ(FindDialog("Color"), 0) << bad.name;
        cc->lStructSize = sizeof(CHOOSECOLOR);
        cc->lpCustColors = custom;
        cc->hwndOwner = 0;
        cc->Flags = CC_RGBINIT;
    }
    BOOL r = -1;
    Do(*worker, [&] { r = ChooseColor(nullptr); });
    EXPECT_EQ(r, FALSE);
}

TEST_F(ColorDialogTest, TheDialogOpensInTheMiddleOfTheScreen) {
    Open();
    ExpectCentredOnScreen(dialog);
    Key(VK_ESCAPE);
    EXPECT_EQ(result, FALSE);
}

}  // namespace
}  // namespace win16::testing
