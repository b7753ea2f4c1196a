// The panels when what they are made of is missing, with titlewnd.cpp and
// dispdlg.cpp built into the test on a booted desktop and AUXLIB's two
// routines bound through GetProcAddress. The instance they are given is
// AUXLIB's, which holds neither the panel's bitmaps nor DISPDIALOG, so the
// bitmaps load as null handles and the dialogs cannot be made; the fonts
// fail when every GDI handle is taken.

#include <vector>

#include "dialogs/dialog_test_support.h"
#include "korvane.h"

extern HFONT hLargeFont;

HWND hMainWnd = 0;
HINSTANCE hInst = 0;
HWND hDispDlg = 0;
INT bDragMode = 1;
INT nScreenX = 640;
INT nScreenY = 480;
INT nScreenSize = 2;
INT nVirtualWidth = 1280;
INT nVirtualHeight = 1280;
WINDOWPOS WinTable[36];

namespace {

using DrawBitmap = INT (*)(HDC, HBITMAP, RECT);
using ClickJudge = INT (*)(POINT, LPRECT, WORD);
DrawBitmap boundDrawBitmap = nullptr;
ClickJudge boundClickJudge = nullptr;

}  // namespace

INT DRAWBITMAP(HDC hdc, HBITMAP hDrawBit, RECT rect) { return boundDrawBitmap(hdc, hDrawBit, rect); }
INT CLICKJUDGE(POINT point, LPRECT lpRect, WORD wCount) { return boundClickJudge(point, lpRect, wCount); }
// Neither the size buttons nor the arrows are pressed here.
void SetVirtualSize(INT, INT, INT FAR*, INT FAR*) { ADD_FAILURE() << "no size button was pressed"; }
void CHANGEVIRTUALWINDOW(LPWINDOWPOS, INT, INT) { ADD_FAILURE() << "no size button was pressed"; }
void ScrollScreen(HWND, WPARAM) { ADD_FAILURE() << "no arrow was pressed"; }

namespace win16::testing {
namespace {

constexpr COLORREF kDarkGrey = 0x00808080;
constexpr COLORREF kLightGrey = 0x00C0C0C0;

class PanelFailureTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        program = &NewWorker();
        Do(*program, [&] {
            hInst = LoadLibrary("AUXLIB");
            boundDrawBitmap = reinterpret_cast<DrawBitmap>(GetProcAddress(hInst, "DRAWBITMAP"));
            boundClickJudge = reinterpret_cast<ClickJudge>(GetProcAddress(hInst, "CLICKJUDGE"));
            hMainWnd = CreateTestWindow("KorVane", 0, 24, 201, 313, WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
        });
        ASSERT_GE(hInst, 32);
        ASSERT_NE(boundDrawBitmap, nullptr);
        ASSERT_NE(boundClickJudge, nullptr);
    }

    // The text of a message box's first child, its text line.
    static std::string BoxText(HWND box) {
        char text[64] = "";
        GetWindowText(GetWindow(box, GW_CHILD), text, sizeof text);
        return text;
    }

    Worker* program = nullptr;
};

// Each popup reports its failure in a box of its own, owned by the owner it
// was given, and the program goes on with a null handle.
TEST_F(PanelFailureTest, ADialogThatCannotBeMadeIsReportedAndLeavesANullHandle) {
    HWND bar = 1, preview = 1;
    Do(*program, [&] { bar = CreateDispDialog(hMainWnd, hInst); });
    const HWND box = FindDialog("Error");
    ASSERT_NE(box, 0) << "no message box";
    EXPECT_EQ(BoxText(box), "Can't Create Dialog");
    EXPECT_EQ(GetWindow(box, GW_OWNER), hMainWnd);
    EXPECT_NE(GetDlgItem(box, IDOK), 0);
    EXPECT_EQ(GetDlgItem(box, IDCANCEL), 0) << "OK only";
    Key(VK_RETURN);
    EXPECT_FALSE(IsWindow(box));
    EXPECT_EQ(bar, 0);

    // The preview is then made for an owner of 0: its box has no owner.
    Do(*program, [&] { preview = CreateTitleDispDialog(bar, hInst); });
    const HWND second = FindDialog("Error");
    ASSERT_NE(second, 0);
    EXPECT_EQ(BoxText(second), "Can't Create Dialog");
    EXPECT_EQ(GetWindow(second, GW_OWNER), 0);
    Key(VK_RETURN);
    EXPECT_EQ(preview, 0);
    EXPECT_TRUE(IsWindow(hMainWnd));
}

// Without the nine bitmaps the panel paints all the same: labels, the sunken
// name box and the meter, with the face colour where the buttons would be.
TEST_F(PanelFailureTest, APanelWithoutItsBitmapsStillPaints) {
    Do(*program, [&] { hTitleWnd = CreateTitleWindow(hMainWnd, hInst); });
    ASSERT_TRUE(IsWindow(hTitleWnd));
    EXPECT_EQ(FindDialog("Error"), 0) << "nothing is reported";
    COLORREF frame = 0, button = 0, label = 0;
    int dark = 0;
    Do(*program, [&] {
        HDC hdc = GetDC(hTitleWnd);
        frame = GetPixel(hdc, 5, 50);
        button = GetPixel(hdc, 139, 11);
        label = GetPixel(hdc, 150, 24);
        for (INT y = 4; y < 22; ++y)
            for (INT x = 4; x < 100; ++x)
                if (GetPixel(hdc, x, y) == 0) ++dark;
        ReleaseDC(hTitleWnd, hdc);
    });
    EXPECT_EQ(frame, kDarkGrey) << "the name box's shadow";
    EXPECT_EQ(label, kDarkGrey) << "the meter's shadow";
    EXPECT_EQ(button, kLightGrey) << "no size button is drawn";
    EXPECT_GT(dark, 40) << "\"Screen Size\" in black";
    Do(*program, [&] { DestroyWindow(hTitleWnd); });
}

// With every GDI handle taken the small font cannot be made: the panel says
// so in a box it owns and destroys the main window, which ends the program.
TEST_F(PanelFailureTest, AFontThatCannotBeMadeEndsTheMainWindow) {
    std::vector<HBRUSH> taken;
    Do(*program, [&] {
        for (HBRUSH brush; (brush = CreateSolidBrush(0)) != 0;) taken.push_back(brush);
    });
    ASSERT_GT(taken.size(), 1000u);
    HWND panel = 1;
    Do(*program, [&] { panel = CreateTitleWindow(hMainWnd, hInst); });
    const HWND box = FindDialog("Error");
    ASSERT_NE(box, 0) << "no message box";
    EXPECT_EQ(BoxText(box), "Can't Create a Font");
    EXPECT_EQ(GetWindow(box, GW_OWNER), hMainWnd) << "a box for a child is owned by its top-level window";
    EXPECT_TRUE(IsWindow(hMainWnd)) << "the main window lasts until the box is answered";
    Key(VK_RETURN);
    EXPECT_FALSE(IsWindow(box));
    EXPECT_FALSE(IsWindow(hMainWnd));
    EXPECT_FALSE(IsWindow(panel));
    EXPECT_EQ(hLargeFont, 0) << "the second font is not tried";
}

}  // namespace
}  // namespace win16::testing
