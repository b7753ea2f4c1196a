// TRUEPOINTTOVIRTUAL and VIRTUALTOTRUEPOINT, called through PANLIB's exports.

#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>
#include <win16.h>

#include "support/loaded_module.h"

namespace {

using TrueToVirtual = void (*)(RECT, LPWINDOWPOS, INT, INT);
using VirtualToTrue = void (*)(POINT, LPWINDOWPOS, INT, INT);

class Mapping : public ::testing::Test {
protected:
    static void SetUpTestSuite() { module_ = new LoadedModule(PANLIB_PATH); }
    static void TearDownTestSuite() { delete module_; }

    // A record whose every field holds a marker, so that a field the routine
    // must leave alone shows whether it was written.
    static WINDOWPOS MarkedRecord() { return WINDOWPOS{0x1111, 0x2222, 0x3333, 0x4444, 0x5555, 0x6666, 0x7777}; }

    static WINDOWPOS Forward(RECT rect, INT extent) {
        WINDOWPOS record = MarkedRecord();
        module_->Symbol<TrueToVirtual>("TRUEPOINTTOVIRTUAL")(rect, &record, extent, extent);
        return record;
    }
    static WINDOWPOS Backward(POINT point, INT width, INT height) {
        WINDOWPOS record = MarkedRecord();
        module_->Symbol<VirtualToTrue>("VIRTUALTOTRUEPOINT")(point, &record, width, height);
        return record;
    }

    static LoadedModule* module_;
};
LoadedModule* Mapping::module_ = nullptr;

struct ForwardCase {
    RECT rect;
    INT extent;
    INT x, y, cx, cy;
};

TEST_F(Mapping, ForwardGivesTheTileOfEachWindow) {
    const ForwardCase cases[] = {
        {{0, 0, 640, 480}, 1280, 101, 101, 50, 37},
        {{100, 50, 500, 350}, 1280, 108, 104, 31, 23},
        {{-640, -480, 0, 0}, 1280, 49, 62, 50, 37},
        {{640, 0, 1280, 480}, 1280, 151, 101, 50, 37},
        {{-4, -4, 644, 484}, 1280, 101, 101, 50, 38},
        {{-12, -13, 0, 0}, 1280, 101, 98, 0, 1},
        {{-1280, -1280, -640, -800}, 1280, -1, -1, 50, 37},
        {{1280, 1280, 1920, 1760}, 1280, 201, 201, 50, 37},
        // A change of scale to three screen widths.
        {{640, 0, 1280, 480}, 1920, 134, 101, 33, 25},
        // Sizes beyond 16 bits: the differences are formed in 32 bits.
        {{-30000, -30000, 30000, 30000}, 1280, -2244, -2244, 4687, 4687},
    };
    for (const ForwardCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "rect (" << c.rect.left << ", " << c.rect.top << ", " << c.rect.right
                                          << ", " << c.rect.bottom << "), extent " << c.extent);
        WINDOWPOS record = Forward(c.rect, c.extent);
        EXPECT_EQ(record.x, c.x);
        EXPECT_EQ(record.y, c.y);
        EXPECT_EQ(record.cx, c.cx);
        EXPECT_EQ(record.cy, c.cy);
        EXPECT_EQ(record.hwnd, 0x1111);
        EXPECT_EQ(record.hwndInsertAfter, 0x2222);
        EXPECT_EQ(record.flags, 0x7777);
    }
}

// Every 16-bit left edge against a second computation in double precision:
// a quotient of two integers below 2^23 is never close enough to an integer
// for the double's rounding to move its truncation.
TEST_F(Mapping, ForwardTruncatesTowardZeroAndNeverLandsOnTheCentreLines) {
    for (INT extent : {1280, 1600, 1920, 2048, 3072, 4096}) {
        for (int32_t left = -32768; left <= 32767; left++) {
            RECT rect = {(INT)left, (INT)left, (INT)left, (INT)left};
            WINDOWPOS record = Forward(rect, extent);
            int32_t position = (int32_t)std::trunc(left * 100.0 / extent) + 100;
            int32_t expected = (INT)(position >= 100 ? position + 1 : position - 1);
            ASSERT_EQ(record.x, expected) << "left " << left << ", extent " << extent;
            ASSERT_EQ(record.y, expected) << "top " << left << ", extent " << extent;
            ASSERT_NE(record.x, 99);
            ASSERT_NE(record.x, 100);
            if (-extent / 100 < left && left < extent / 100) {
                ASSERT_EQ(record.x, 101) << "left " << left << ", extent " << extent;
            }
        }
    }
}

struct BackwardCase {
    POINT point;
    INT width, height;
    INT x, y;
};

TEST_F(Mapping, BackwardGivesTheScreenPositionOfAMapPoint) {
    const BackwardCase cases[] = {
        {{101, 101}, 1280, 1280, 0, 0},
        {{151, 151}, 1280, 1280, 636, 636},
        {{51, 51}, 1280, 1280, -636, -636},
        {{201, 201}, 1280, 1280, 1273, 1273},
        {{0, 0}, 1280, 1280, -1286, -1286},
        {{100, 100}, 1280, 1280, -12, -12},
        {{108, 104}, 1280, 1280, 89, 38},
        // Each axis has its own extent.
        {{151, 151}, 1280, 1920, 636, 955},
        // Single precision: 168 maps to 879.99994, which truncates to 879.
        {{168, 168}, 1320, 1320, 879, 879},
    };
    for (const BackwardCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "point (" << c.point.x << ", " << c.point.y << "), extents "
                                          << c.width << " x " << c.height);
        WINDOWPOS record = Backward(c.point, c.width, c.height);
        EXPECT_EQ(record.x, c.x);
        EXPECT_EQ(record.y, c.y);
        EXPECT_EQ(record.hwnd, 0x1111);
        EXPECT_EQ(record.hwndInsertAfter, 0x2222);
        EXPECT_EQ(record.cx, 0x5555);
        EXPECT_EQ(record.cy, 0x6666);
        EXPECT_EQ(record.flags, 0x7777);
    }
}

// The single-precision case above only means something if a wider working
// value really gives another answer there.
TEST_F(Mapping, BackwardSinglePrecisionCaseDiffersInDoublePrecision) {
    double wide = (168 - 101) * (1320 / 100.5);
    EXPECT_EQ((int)wide, 880);
    EXPECT_EQ(Backward(POINT{168, 101}, 1320, 1320).x, 879);
}

}  // namespace
