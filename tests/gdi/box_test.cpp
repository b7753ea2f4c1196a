// The platform's rectangle: its operations on empty, touching, overlapping,
// nested and negative boxes, checked against the pixels each box holds, and
// its conversions to and from the 16-bit RECT at the ends of the 16-bit
// range.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "gdi/box.h"
#include "win16/gdi.h"

namespace win16 {

void PrintTo(const Box& box, std::ostream* out) {
    *out << "{" << box.left << ", " << box.top << ", " << box.right << ", " << box.bottom << "}";
}

namespace testing {
namespace {

struct PairCase {
    const char* what;
    Box first, second;
    Box intersection, unionBox;
    bool firstContainsSecond, secondContainsFirst;
};

const PairCase kPairs[] = {
    {"an empty box beside a full one", {0, 0, 0, 5}, {1, 1, 4, 4}, {}, {1, 1, 4, 4}, false, true},
    {"two empty boxes", {3, 3, 3, 3}, {5, 2, 1, 9}, {}, {}, true, true},
    {"an inverted box over a full one", {5, 5, 2, 8}, {0, 0, 10, 10}, {}, {0, 0, 10, 10}, false, true},
    {"boxes touching at an edge", {0, 0, 4, 4}, {4, 0, 8, 4}, {}, {0, 0, 8, 4}, false, false},
    {"boxes touching at a corner", {0, 0, 4, 4}, {4, 4, 6, 6}, {}, {0, 0, 6, 6}, false, false},
    {"overlapping boxes", {0, 0, 6, 6}, {3, 2, 9, 8}, {3, 2, 6, 6}, {0, 0, 9, 8}, false, false},
    {"a box nested in another", {0, 0, 10, 10}, {2, 3, 5, 7}, {2, 3, 5, 7}, {0, 0, 10, 10}, true, false},
    {"a box and itself", {1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}, true, true},
    {"negative boxes overlapping", {-8, -6, -2, -1}, {-4, -3, 3, 2}, {-4, -3, -2, -1}, {-8, -6, 3, 2}, false, false},
    {"disjoint boxes apart", {-9, -9, -5, -5}, {5, 5, 9, 9}, {}, {-9, -9, 9, 9}, false, false},
};

// The operations on a pair, both ways round, and every pixel of the plane
// around them: a pixel is in the intersection exactly when both boxes hold
// it, and the union holds every pixel either box holds.
TEST(BoxTest, PairsIntersectUniteAndContainAsTheirPixelsSay) {
    for (const PairCase& c : kPairs) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.first.Intersected(c.second), c.intersection);
        EXPECT_EQ(c.second & c.first, c.intersection);
        EXPECT_EQ(c.first.United(c.second), c.unionBox);
        EXPECT_EQ(c.second.United(c.first), c.unionBox);
        EXPECT_EQ(c.first.Contains(c.second), c.firstContainsSecond);
        EXPECT_EQ(c.second.Contains(c.first), c.secondContainsFirst);

        Box intersected = c.first, united = c.first, anded = c.first;
        intersected.Intersect(c.second);
        united.Unite(c.second);
        anded &= c.second;
        EXPECT_EQ(intersected, c.intersection);
        EXPECT_EQ(anded, c.intersection);
        EXPECT_EQ(united, c.unionBox);

        for (int y = -12; y < 12; ++y)
            for (int x = -12; x < 12; ++x) {
                const bool inFirst = c.first.Contains(x, y), inSecond = c.second.Contains(x, y);
                ASSERT_EQ(c.intersection.Contains(x, y), inFirst && inSecond) << "at " << x << "," << y;
                if (inFirst || inSecond) {
                    ASSERT_TRUE(c.unionBox.Contains(x, y)) << "at " << x << "," << y;
                }
            }
    }
}

TEST(BoxTest, ContainsAPointOnItsLeftAndTopEdgesOnly) {
    const Box box{-3, -2, 4, 5};
    struct Case {
        int x, y;
        bool inside;
    };
    const Case cases[] = {{-3, -2, true}, {3, 4, true},  {0, 0, true},   {4, 0, false},
                          {0, 5, false},  {-4, 0, false}, {0, -3, false}, {4, 5, false}};
    for (const Case& c : cases) EXPECT_EQ(box.Contains(c.x, c.y), c.inside) << c.x << "," << c.y;
    EXPECT_FALSE((Box{2, 2, 2, 6}).Contains(2, 3));
}

TEST(BoxTest, TranslatesAndInflatesEdgeForEdge) {
    const Box box{-3, -2, 4, 5};
    EXPECT_EQ(box.Translated(10, -20), (Box{7, -22, 14, -15}));
    Box moved = box;
    moved.Translate(-7, 2);
    EXPECT_EQ(moved, (Box{-10, 0, -3, 7}));
    EXPECT_EQ(box.Inflated(2, 1), (Box{-5, -3, 6, 6}));
    EXPECT_EQ(box.Inflated(-4, 0), (Box{1, -2, 0, 5}));
    EXPECT_TRUE(box.Inflated(-4, 0).Empty());
    EXPECT_EQ(box.Width(), 7);
    EXPECT_EQ(box.Height(), 7);
}

// The int edges do not wrap where RECT's would: the whole 16-bit plane is
// 65535 pixels wide.
TEST(BoxTest, ComesFromARectEdgeForEdgeAndComputesBeyondSixteenBits) {
    constexpr INT kLowest = std::numeric_limits<INT>::min(), kHighest = std::numeric_limits<INT>::max();
    const RECT plane{kLowest, kLowest, kHighest, kHighest};
    const Box box = Box::FromRect(plane);
    EXPECT_EQ(box, (Box{-32768, -32768, 32767, 32767}));
    EXPECT_EQ(box.Width(), 65535);
    EXPECT_EQ(box.Translated(1, 0).right, 32768);
    EXPECT_EQ(Box::FromRect(RECT{-5, 7, 12, -1}), (Box{-5, 7, 12, -1}));
}

// Edges beyond 16 bits are held at the range's ends, never wrapped round.
TEST(BoxTest, ToRectHoldsEdgesBeyondSixteenBitsAtTheRangesEnds) {
    struct Case {
        Box box;
        INT left, top, right, bottom;
    };
    const Case cases[] = {
        {{-32768, -32768, 32767, 32767}, -32768, -32768, 32767, 32767},
        {{-32769, 0, 32768, 100}, -32768, 0, 32767, 100},
        {{-100000, -40000, 70000, 65536}, -32768, -32768, 32767, 32767},
        {{32760, 32760, 32775, 32800}, 32760, 32760, 32767, 32767},
        {{40000, 0, 50000, 10}, 32767, 0, 32767, 10},
        {{-3, 4, 5, -6}, -3, 4, 5, -6},
    };
    for (const Case& c : cases) {
        const RECT rect = c.box.ToRect();
        EXPECT_EQ(rect.left, c.left);
        EXPECT_EQ(rect.top, c.top);
        EXPECT_EQ(rect.right, c.right);
        EXPECT_EQ(rect.bottom, c.bottom);
    }
    // A box wholly past the range's end becomes an empty RECT, not one that
    // wraps round to the other side.
    const RECT past = Box{40000, 0, 50000, 10}.ToRect();
    EXPECT_TRUE(Box::FromRect(past).Empty());
}

// WrappedRect gives the fields a RECT would hold had the same sums been made
// in 16 bits: an edge past one end comes back in from the other.
TEST(BoxTest, WrappedRectWrapsEdgesBeyondSixteenBitsRoundTheRange) {
    struct Case {
        Box box;
        INT left, top, right, bottom;
    };
    const Case cases[] = {
        {{-32768, -32768, 32767, 32767}, -32768, -32768, 32767, 32767},
        {{-32769, 0, 32768, 100}, 32767, 0, -32768, 100},
        {{32760, 32760, 32775, 32800}, 32760, 32760, -32761, -32736},
        {{65536, -65536, 65537, 131071}, 0, 0, 1, -1},
        {{-3, 4, 5, -6}, -3, 4, 5, -6},
    };
    for (const Case& c : cases) {
        const RECT rect = c.box.WrappedRect();
        EXPECT_EQ(rect.left, c.left);
        EXPECT_EQ(rect.top, c.top);
        EXPECT_EQ(rect.right, c.right);
        EXPECT_EQ(rect.bottom, c.bottom);
    }
    // Within the range both conversions give the box's own edges.
    const Box inside{-300, 20, 32767, 400};
    EXPECT_EQ(Box::FromRect(inside.WrappedRect()), inside);
    EXPECT_EQ(Box::FromRect(inside.ToRect()), inside);
    // The same sums made on a RECT's 16-bit fields.
    RECT moved{32760, -32760, 32767, -32700};
    OffsetRect(&moved, 20, -20);
    const RECT wrapped = Box{32760, -32760, 32767, -32700}.Translated(20, -20).WrappedRect();
    EXPECT_EQ(wrapped.left, moved.left);
    EXPECT_EQ(wrapped.top, moved.top);
    EXPECT_EQ(wrapped.right, moved.right);
    EXPECT_EQ(wrapped.bottom, moved.bottom);
}

}  // namespace
}  // namespace testing
}  // namespace win16
