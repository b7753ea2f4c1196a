/*
 * Checks how script commands become timed input events. InputPlan appends events whose offsets in
 * milliseconds run on from one call to the next, and CommandClock decides how far to advance time
 * before a command begins. The expected lists are built with small helpers and compared event by
 * event.
 */
#include <gtest/gtest.h>

#include <win16/user.h>

#include "input_plan.h"

namespace korvane::host {
namespace {

using Kind = InputEvent::Kind;

// Fields not set here keep their defaults, and the comparison covers them too. Presses are
// expected with x and y of 0, since the position comes from the move before them.
InputEvent At(std::uint32_t offset, Kind kind, int x = 0, int y = 0) {
    InputEvent event;
    event.kind = kind;
    event.offset = offset;
    event.x = x;
    event.y = y;
    return event;
}

InputEvent ButtonAt(std::uint32_t offset, Kind kind, Button button) {
    InputEvent event = At(offset, kind);
    event.button = button;
    return event;
}

InputEvent KeyAt(std::uint32_t offset, Kind kind, std::uint16_t key) {
    InputEvent event = At(offset, kind);
    event.virtualKey = key;
    return event;
}

// The size check must stop this function, as the loop indexes both lists by the same number. It
// returns only from the helper, not from the calling test. Kind and offset are compared separately
// first so that a mismatch prints readable numbers.
void ExpectEvents(const InputPlan& plan, const std::vector<InputEvent>& expected) {
    const auto& events = plan.Events();
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t index = 0; index < events.size(); ++index) {
        EXPECT_EQ(static_cast<int>(events[index].kind), static_cast<int>(expected[index].kind)) << "event " << index;
        EXPECT_EQ(events[index].offset, expected[index].offset) << "event " << index;
        EXPECT_TRUE(events[index] == expected[index]) << "event " << index;
    }
}

TEST(InputPlan, ClickMovesThenPressesAndReleases10MsApart) {
    InputPlan plan;
    plan.Click(Button::Right, 30, 40);
    ExpectEvents(plan, {At(0, Kind::Move, 30, 40), ButtonAt(10, Kind::Press, Button::Right),
                        ButtonAt(20, Kind::Release, Button::Right)});
}

// The second press is timed from the first press, not from the release: 10 + 100 = 110, with its
// release 10 ms later.
TEST(InputPlan, DoubleClickPressesAgain100MsAfterTheFirstPress) {
    InputPlan plan;
    plan.DoubleClick(5, 6);
    ExpectEvents(plan, {At(0, Kind::Move, 5, 6), ButtonAt(10, Kind::Press, Button::Left),
                        ButtonAt(20, Kind::Release, Button::Left), ButtonAt(110, Kind::Press, Button::Left),
                        ButtonAt(120, Kind::Release, Button::Left)});
}

// From (10, 100) to (110, 50) in 4 steps, x grows by 25 and y falls by 12.5 per step. The halves
// round up, 87.5 to 88 and 62.5 to 63, and the last step lands exactly on the end point before the
// button is released.
TEST(InputPlan, DragMovesInEvenStepsEndingOnTheSecondPoint) {
    InputPlan plan;
    plan.Drag(Button::Left, 10, 100, 110, 50, 4);
    ExpectEvents(plan, {At(0, Kind::Move, 10, 100), ButtonAt(10, Kind::Press, Button::Left),
                        At(20, Kind::Move, 35, 88), At(30, Kind::Move, 60, 75), At(40, Kind::Move, 85, 63),
                        At(50, Kind::Move, 110, 50), ButtonAt(60, Kind::Release, Button::Left)});
}

TEST(InputPlan, DragOfOneStepJumpsStraightThere) {
    InputPlan plan;
    plan.Drag(Button::Right, 0, 0, -7, 9, 1);
    ExpectEvents(plan, {At(0, Kind::Move, 0, 0), ButtonAt(10, Kind::Press, Button::Right), At(20, Kind::Move, -7, 9),
                        ButtonAt(30, Kind::Release, Button::Right)});
}

// Shift goes down before the letter and comes up after it, so "B" takes four events. The comma has
// no key stroke here and travels as one Character event.
TEST(InputPlan, TypeHoldsShiftForCapitalsAndSendsOtherCharactersAsThemselves) {
    InputPlan plan;
    plan.Type("aB,");
    InputEvent comma = At(60, Kind::Character);
    comma.character = ',';
    ExpectEvents(plan, {KeyAt(0, Kind::KeyDown, 'A'), KeyAt(10, Kind::KeyUp, 'A'), KeyAt(20, Kind::KeyDown, VK_SHIFT),
                        KeyAt(30, Kind::KeyDown, 'B'), KeyAt(40, Kind::KeyUp, 'B'), KeyAt(50, Kind::KeyUp, VK_SHIFT),
                        comma});
}

// The first event would otherwise be at 0, so a gap of 30 puts it at 30. The next comes at 30 +
// 200 = 230, and then the spacing returns to the usual 10.
TEST(InputPlan, GapSetsTheDistanceToTheNextEventOnly) {
    InputPlan plan;
    plan.Gap(30);
    plan.Move(1, 1);
    plan.Gap(200);
    plan.Move(2, 2);
    plan.Move(3, 3);
    ExpectEvents(plan, {At(30, Kind::Move, 1, 1), At(230, Kind::Move, 2, 2), At(240, Kind::Move, 3, 3)});
}

TEST(CommandClock, CommandsStart1000MsApartAndWaitsAddToTheGap) {
    CommandClock clock;
    // Rows: clock time when the command comes, wait added by it, expected advance, expected start.
    struct Row {
        std::uint32_t now, wait, advance, start;
    };
    const std::vector<Row> rows = {
        {0, 0, 0, 0},           // the first command starts where the clock stands
        {20, 0, 980, 1000},     // the previous command's own events took 20 ms
        {1000, 300, 1000, 2000},  // a wait of 300 ms ...
        {2300, 0, 1000, 3300},  // ... moves the next start back by 300
        {5000, 0, 0, 5000},     // events that ran past the next start push it back
        {5000, 0, 1000, 6000},
    };
    for (std::size_t index = 0; index < rows.size(); ++index) {
        // This call both returns the advance and fixes the new start, so CommandStart is read
        // after it. Row 3 expects 2000 + 1000 + 300 = 3300, and from 2300 that is 1000 away. The
        // wait is used once: after the late start at 5000, the next is 6000.
        EXPECT_EQ(clock.AdvanceBeforeCommand(rows[index].now), rows[index].advance) << "row " << index;
        EXPECT_EQ(clock.CommandStart(), rows[index].start) << "row " << index;
        // Added after the command has started, so it delays the following command and not this
        // one.
        clock.AddWait(rows[index].wait);
    }
}

}  // namespace
}  // namespace korvane::host
