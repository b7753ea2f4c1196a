// The RECT helpers of the API keep their 16-bit results: intersection and
// union at the ends of the range, emptiness and points on the edges, and
// moving and growing that wrap round as on the original system.
#include <gtest/gtest.h>

#include <ostream>

#include "win16/gdi.h"

// Runs the RECT functions on chosen rectangles and compares the results field by field. Right and
// bottom edges are exclusive, and a rectangle with no width or height, or with crossed edges,
// counts as empty. Each field is a signed 16-bit number, so a sum past one end of the range comes
// out at the other and can leave a rectangle inverted.
void PrintTo(const RECT& r, std::ostream* out) {
    *out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace win16::testing {
namespace {

bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

constexpr INT kLow = -32768, kHigh = 32767;

TEST(RectOpsTest, IntersectAndUniteGiveTheirSixteenBitResults) {
    struct Case {
        const char* what;
        RECT first, second;
        BOOL meets;
        RECT intersection;
        BOOL unites;
        RECT unionRect;
    };
    // Touching rectangles share the edge x = 4 but no point, so they do not meet, yet they do
    // unite. The union ignores an empty operand, whatever its corners. The whole plane is 65535
    // wide, too much for a signed 16-bit number, so a width worked out in 16 bits would be -1 and
    // make it look empty.
    const Case cases[] = {
        {"overlapping", {0, 0, 6, 6}, {3, 2, 9, 8}, TRUE, {3, 2, 6, 6}, TRUE, {0, 0, 9, 8}},
        {"touching", {0, 0, 4, 4}, {4, 0, 8, 4}, FALSE, {0, 0, 0, 0}, TRUE, {0, 0, 8, 4}},
        {"nested, negative", {-9, -9, 9, 9}, {-3, -2, 1, 0}, TRUE, {-3, -2, 1, 0}, TRUE, {-9, -9, 9, 9}},
        {"one empty, kept as it was", {5, 5, 2, 8}, {1, 1, 3, 3}, FALSE, {0, 0, 0, 0}, TRUE, {1, 1, 3, 3}},
        {"both empty", {5, 5, 5, 9}, {7, 7, 1, 1}, FALSE, {0, 0, 0, 0}, FALSE, {0, 0, 0, 0}},
        {"the whole plane", {kLow, kLow, kHigh, kHigh}, {kHigh - 1, kLow, kHigh, kLow + 1}, TRUE,
         {kHigh - 1, kLow, kHigh, kLow + 1}, TRUE, {kLow, kLow, kHigh, kHigh}},
        {"the plane's ends", {kLow, 0, kLow + 2, 5}, {kHigh - 3, 2, kHigh, 9}, FALSE, {0, 0, 0, 0}, TRUE,
         {kLow, 0, kHigh, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Filled with other values so that a call which does not write its zero rectangle is
        // noticed.
        RECT out{1, 2, 3, 4};
        EXPECT_EQ(IntersectRect(&out, &c.first, &c.second), c.meets);
        EXPECT_PRED2(Same, out, c.intersection);
        out = RECT{1, 2, 3, 4};
        EXPECT_EQ(UnionRect(&out, &c.first, &c.second), c.unites);
        EXPECT_PRED2(Same, out, c.unionRect);
        out = RECT{1, 2, 3, 4};
        EXPECT_EQ(UnionRect(&out, &c.second, &c.first), c.unites);
        EXPECT_PRED2(Same, out, c.unionRect);
    }
}

TEST(RectOpsTest, EmptinessAndPointsFollowTheHalfOpenEdges) {
    const RECT r{-3, -2, 4, 5};
    EXPECT_TRUE(PtInRect(&r, POINT{-3, -2}));
    EXPECT_TRUE(PtInRect(&r, POINT{3, 4}));
    EXPECT_FALSE(PtInRect(&r, POINT{4, 0}));
    EXPECT_FALSE(PtInRect(&r, POINT{0, 5}));
    EXPECT_FALSE(PtInRect(nullptr, POINT{0, 0}));
    EXPECT_FALSE(IsRectEmpty(&r));
    // Seven wide but with no height: one side of length zero is enough.
    const RECT flat{2, 2, 9, 2};
    EXPECT_TRUE(IsRectEmpty(&flat));
    EXPECT_TRUE(IsRectEmpty(nullptr));
}

TEST(RectOpsTest, MovingAndGrowingWrapRoundTheSixteenBitRange) {
    RECT r{kHigh - 10, 0, kHigh, 10};
    OffsetRect(&r, 20, kLow);
    // The right edge is 32767 + 20 = 32787, which wraps to -32749, or kLow + 19.
    EXPECT_PRED2(Same, r, (RECT{kLow + 9, kLow, kLow + 19, kLow + 10}));
    RECT grown{kLow + 1, -5, kHigh - 1, 5};
    InflateRect(&grown, 3, -6);
    // Growing subtracts from left and top and adds to right and bottom. The -6 turns -5 and 5 into
    // 1 and -1, and the crossed edges are left as they are.
    EXPECT_PRED2(Same, grown, (RECT{kHigh - 1, 1, kLow + 1, -1}));
}

TEST(RectOpsTest, MovingAndGrowingGiveEachFieldsSixteenBitSum) {
    struct Case {
        const char* what;
        RECT start;
        INT dx, dy;
        RECT moved, grown;
    };
    // In the whole range case the grown left is -32768 + 32768 = 0, and the bottom is 1 + 32767,
    // which wraps to -32768.
    const Case cases[] = {
        {"ordinary", {10, 20, 30, 40}, 5, -7, {15, 13, 35, 33}, {5, 27, 35, 33}},
        {"negative, by nothing", {-30, -20, -10, -5}, 0, 0, {-30, -20, -10, -5}, {-30, -20, -10, -5}},
        {"the low end, left and up", {kLow, kLow, kLow + 4, kLow + 4}, -1, -2, {kHigh, kHigh - 1, kLow + 3, kLow + 2},
         {kLow + 1, kLow + 2, kLow + 3, kLow + 2}},
        {"the whole range", {kLow, 0, kHigh, 1}, kLow, kHigh, {0, kHigh, -1, kLow}, {0, kLow + 1, -1, kLow}},
        {"an inverted rectangle", {8, 9, 2, 3}, 100, 100, {108, 109, 102, 103}, {-92, -91, 102, 103}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RECT moved = c.start, grown = c.start;
        OffsetRect(&moved, c.dx, c.dy);
        InflateRect(&grown, c.dx, c.dy);
        EXPECT_PRED2(Same, moved, c.moved);
        EXPECT_PRED2(Same, grown, c.grown);
    }
    // A null rectangle must be passed over without a crash.
    OffsetRect(nullptr, 1, 1);
    InflateRect(nullptr, 1, 1);
}

}  // namespace
}  // namespace win16::testing
