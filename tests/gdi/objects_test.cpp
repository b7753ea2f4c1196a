// Object lifetimes: the live count, deletion rules, handles, GetObject.
#include <functional>

#include "gdi_fixture.h"

namespace win16::testing {
namespace {

// Creates and deletes drawing objects through the gdi calls and checks what becomes of their
// handles. The tests work on the fixture's Graphics and its screen DC, and read the outcome from
// return values, the live count or the pixels. A DC holds what is selected into it, so several
// tests depend on selecting an object out, or giving up the DC, before DeleteObject. The last two
// tests look at the records GetObject fills and at the values returned when a handle or mode is
// refused.
TEST_F(GdiTest, CreatingAndDeletingEveryKindOfObjectLeavesTheCountWhereItWas) {
    LOGFONT request{};
    request.lfHeight = -13;
    request.lfWeight = FW_BOLD;
    const std::vector<std::pair<const char*, std::function<HGDIOBJ()>>> makers = {
        {"pen", [&] { return gdi::CreatePen(g, PS_SOLID, 1, RGB(128, 128, 128)); }},
        {"brush", [&] { return gdi::CreateSolidBrush(g, RGB(0, 255, 0)); }},
        {"font", [&] { return gdi::CreateFontIndirect(g, &request); }},
        {"bitmap", [&] { return gdi::CreateCompatibleBitmap(g, dc, 18, 18); }},
        {"region", [&] { return gdi::CreateRectRgn(g, 0, 0, 5, 5); }},
        {"system bitmap", [&] { return gdi::LoadSystemBitmap(g, OBM_UPARROW); }},
    };
    const int before = g.LiveObjectCount();
    for (const auto& [name, make] : makers) {
        const HGDIOBJ object = make();
        ASSERT_NE(object, 0) << name;
        EXPECT_EQ(g.LiveObjectCount(), before + 1) << name;
        EXPECT_TRUE(gdi::DeleteObject(g, object)) << name;
        EXPECT_EQ(g.LiveObjectCount(), before) << name;
        EXPECT_FALSE(gdi::DeleteObject(g, object)) << name << " deleted twice";
    }
    const HDC memory = gdi::CreateCompatibleDC(g, dc);
    EXPECT_EQ(g.LiveObjectCount(), before + 1);
    EXPECT_TRUE(gdi::DeleteDC(g, memory));
    EXPECT_EQ(g.LiveObjectCount(), before);
    // Stock objects and USER's screen DCs are not the program's.
    gdi::GetStockObject(g, WHITE_BRUSH);
    // Deleting a stock pen reports success but frees nothing, so TRUE alone is no proof that the
    // count went down.
    EXPECT_TRUE(gdi::DeleteObject(g, gdi::GetStockObject(g, BLACK_PEN)));
    EXPECT_EQ(g.LiveObjectCount(), before);
    EXPECT_EQ(before, 0);
}

TEST_F(GdiTest, ASelectedObjectCannotBeDeletedUntilItIsSelectedOut) {
    const HPEN pen = gdi::CreatePen(g, PS_SOLID, 1, RGB(1, 2, 3));
    const HGDIOBJ old = gdi::SelectObject(g, dc, pen);
    EXPECT_EQ(old, gdi::GetStockObject(g, BLACK_PEN));
    // The refusal leaves the pen intact and still selected: the next SelectObject returns it as
    // the previous pen, and after that deletion succeeds.
    EXPECT_FALSE(gdi::DeleteObject(g, pen));
    EXPECT_EQ(gdi::SelectObject(g, dc, old), pen);
    EXPECT_TRUE(gdi::DeleteObject(g, pen));
}

TEST_F(GdiTest, ABitmapLivesInOneMemoryDcAtATime) {
    const HBITMAP bitmap = gdi::CreateCompatibleBitmap(g, dc, 4, 4);
    const HDC first = gdi::CreateCompatibleDC(g, 0), second = gdi::CreateCompatibleDC(g, 0);
    // A new memory DC already holds a bitmap. Its handle is kept because selecting it back is what
    // frees ours for the second DC.
    const HGDIOBJ original = gdi::SelectObject(g, first, bitmap);
    EXPECT_NE(original, 0);
    EXPECT_EQ(gdi::SelectObject(g, second, bitmap), 0);
    EXPECT_EQ(gdi::SelectObject(g, dc, bitmap), 0);  // not into a screen DC
    gdi::SelectObject(g, first, original);
    EXPECT_NE(gdi::SelectObject(g, second, bitmap), 0);
    // The second DC is deleted with the bitmap still in it. That has to come before DeleteObject,
    // since it makes the DC let go of the bitmap.
    gdi::DeleteDC(g, first);
    gdi::DeleteDC(g, second);
    EXPECT_TRUE(gdi::DeleteObject(g, bitmap));
}

TEST_F(GdiTest, HandlesAreNotReusedStraightAway) {
    const HBRUSH first = gdi::CreateSolidBrush(g, 0);
    gdi::DeleteObject(g, first);
    const HBRUSH second = gdi::CreateSolidBrush(g, 0);
    EXPECT_NE(first, second);
    // FillRect also takes a COLOR_ value plus one as its brush, so a real brush handle must lie
    // above that range to be told apart.
    EXPECT_GT(second, COLOR_BTNHIGHLIGHT + 1);
    gdi::DeleteObject(g, second);
}

// USER's released screen DCs are kept and handed out again. One taken again
// starts as a new DC, whatever its last user left in it; until then a
// program drawing through the released handle touches nothing and keeps
// none of its objects from being deleted. Released twice, it is still
// handed out once.
TEST_F(GdiTest, AReleasedScreenDcComesBackAsANewOne) {
    const Region all(Box{0, 0, kWidth, kHeight});
    const HDC first = g.CreateScreenDC(5, 5, *all.native());
    const HPEN pen = gdi::CreatePen(g, PS_SOLID, 1, RGB(1, 2, 3));
    gdi::SelectObject(g, first, pen);
    gdi::SaveDC(g, first);
    gdi::SetWindowOrg(g, first, 7, 7);
    gdi::IntersectClipRect(g, first, 7, 7, 9, 9);
    gdi::SetTextColor(g, first, RGB(9, 9, 9));
    // At release the DC still holds the pen, a saved state, a moved origin, a small clip and a
    // text colour. The checks below look for each of these in the DC that comes back.
    g.DeleteScreenDC(first);
    g.DeleteScreenDC(first);
    gdi::PatBlt(g, first, 0, 0, kWidth, kHeight, BLACKNESS);
    EXPECT_EQ(CountOther(RGB(255, 255, 255)), 0);
    EXPECT_TRUE(gdi::DeleteObject(g, pen));

    const HDC again = g.CreateScreenDC(0, 0, *all.native());
    const HDC other = g.CreateScreenDC(0, 0, *all.native());
    EXPECT_EQ(again, first);
    EXPECT_NE(other, again);
    const HGDIOBJ blackPen = gdi::GetStockObject(g, BLACK_PEN);
    EXPECT_EQ(gdi::SelectObject(g, again, blackPen), blackPen);
    EXPECT_EQ(gdi::GetTextColor(g, again), RGB(0, 0, 0));
    EXPECT_EQ(gdi::SaveDC(g, again), 1);
    RECT box{};
    // The clip box is given in logical coordinates, so a leftover window origin of 7, 7 would
    // shift it even with the full clip restored.
    EXPECT_EQ(gdi::GetClipBox(g, again, &box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT{0, 0, kWidth, kHeight}));
    // The DC was first made at 5, 5, so ink at screen pixel 0, 0 shows that the new origin is in
    // force.
    gdi::PatBlt(g, again, 0, 0, 1, 1, BLACKNESS);
    EXPECT_EQ(At(0, 0), RGB(0, 0, 0));
    g.DeleteScreenDC(again);
    g.DeleteScreenDC(other);
}

TEST_F(GdiTest, GetObjectDescribesBitmapsPensAndBrushes) {
    const HBITMAP bitmap = gdi::LoadSystemBitmap(g, OBM_RGARROW);
    BITMAP record{};
    // 14 is the size of the 16-bit BITMAP record: four words, two bytes and a four-byte pointer.
    // The result is the number of bytes written.
    EXPECT_EQ(gdi::GetObject(g, bitmap, 14, &record), 14);
    EXPECT_EQ(record.bmWidth, 17);
    EXPECT_EQ(record.bmHeight, 17);
    EXPECT_EQ(record.bmPlanes, 1);
    LOGPEN pen{};
    const HPEN hpen = gdi::CreatePen(g, PS_DOT, 1, RGB(1, 2, 3));
    gdi::GetObject(g, hpen, sizeof pen, &pen);
    EXPECT_EQ(pen.lopnStyle, PS_DOT);
    EXPECT_EQ(pen.lopnColor, RGB(1, 2, 3));
    EXPECT_EQ(gdi::GetObject(g, 0x7777, sizeof pen, &pen), 0);
    gdi::DeleteObject(g, bitmap);
    gdi::DeleteObject(g, hpen);
}

TEST_F(GdiTest, InvalidHandlesGiveFailureValues) {
    const HDC bogus = 0x7777;
    EXPECT_EQ(gdi::SelectObject(g, bogus, gdi::GetStockObject(g, BLACK_PEN)), 0);
    EXPECT_EQ(gdi::SelectObject(g, dc, bogus), 0);
    EXPECT_FALSE(gdi::Rectangle(g, bogus, 0, 0, 1, 1));
    EXPECT_FALSE(gdi::LineTo(g, bogus, 1, 1));
    EXPECT_EQ(gdi::SetBkColor(g, bogus, 0), kInvalidColor);
    EXPECT_EQ(gdi::SetBkMode(g, dc, 7), 0);
    EXPECT_EQ(gdi::DrawText(g, bogus, "x", 1, nullptr, 0), 0);
    EXPECT_FALSE(gdi::DeleteDC(g, dc));  // USER's DC, released by USER
    EXPECT_EQ(gdi::CreatePen(g, 42, 1, 0), 0);
}

}  // namespace
}  // namespace win16::testing
