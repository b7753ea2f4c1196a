// CLICKJUDGE, called through AUXLIB's export: which rectangle holds a point.

#include <vector>

#include <gtest/gtest.h>
#include <win16.h>

#include "support/loaded_module.h"

namespace {

using ClickJudge = INT (*)(POINT, LPRECT, WORD);

// One row of the table below. The expected value is a one-based index, with 0 meaning that no
// rectangle holds the point. The count is kept apart from the vector so that a row can pass fewer
// rectangles than it supplies.
struct JudgeCase {
    const char* what;
    std::vector<RECT> rects;
    WORD count;
    POINT point;
    INT expected;
};

// Left and top edges belong to a rectangle, right and bottom edges do not: {0, 0, 40, 20} holds
// (39, 19) but neither (40, 5) nor (5, 20).
TEST(ClickJudge, GivesTheFirstRectangleHoldingThePoint) {
    LoadedModule module(AUXLIB_PATH);
    ClickJudge judge = module.Symbol<ClickJudge>("CLICKJUDGE");
    ASSERT_NE(judge, nullptr);
    const RECT button = {0, 0, 40, 20};
    const RECT overlapping[] = {{0, 0, 10, 10}, {5, 5, 20, 20}, {0, 0, 30, 30}};
    const JudgeCase cases[] = {
        {"top-left corner is inside", {button}, 1, {0, 0}, 1},
        {"last pixel is inside", {button}, 1, {39, 19}, 1},
        {"right edge is outside", {button}, 1, {40, 5}, 0},
        {"bottom edge is outside", {button}, 1, {5, 20}, 0},
        {"left of the rectangle", {button}, 1, {-1, 5}, 0},
        {"above the rectangle", {button}, 1, {5, -1}, 0},
        {"both hold it: the lower index wins", {overlapping[0], overlapping[1]}, 2, {7, 7}, 1},
        {"only the second holds it", {overlapping[0], overlapping[1]}, 2, {15, 15}, 2},
        {"the third holds it", {overlapping[0], overlapping[1], overlapping[2]}, 3, {25, 25}, 3},
        {"rectangles past the count are not looked at", {overlapping[0], overlapping[1], overlapping[2]}, 2,
         {25, 25}, 0},
        {"negative coordinates", {RECT{-50, -40, -10, -5}}, 1, {-50, -6}, 1},
        {"an empty rectangle holds nothing", {RECT{5, 5, 5, 5}}, 1, {5, 5}, 0},
    };
    for (const JudgeCase& c : cases) {
        // The routine takes a non-const pointer, so each row hands it a copy of its rectangles.
        std::vector<RECT> rects = c.rects;
        EXPECT_EQ(judge(c.point, rects.data(), c.count), c.expected) << c.what;
    }
}

TEST(ClickJudge, CountZeroLooksAtNoRectangle) {
    LoadedModule module(AUXLIB_PATH);
    ClickJudge judge = module.Symbol<ClickJudge>("CLICKJUDGE");
    ASSERT_NE(judge, nullptr);
    // With a count of zero the null pointer must never be read.
    EXPECT_EQ(judge(POINT{0, 0}, nullptr, 0), 0);
}

}  // namespace
