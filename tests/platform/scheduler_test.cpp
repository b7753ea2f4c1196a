// The scheduler's looks for a task to run: the probe asks about every
// waiting task within one look, no task runs while it lasts, and a task
// woken by a look is told which one it was.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "kernel/scheduler.h"

namespace win16::testing {
namespace {

TEST(SchedulerTest, EveryTaskIsProbedWithinOneLookAndTasksRunBetweenLooks) {
    // Notes the look it is asked in and finds no work.
    struct LookRecorder final : Scheduler::WorkProbe {
        Scheduler* scheduler = nullptr;
        std::vector<std::uint64_t> looks;
        bool HasWork(Task&) override {
            looks.push_back(scheduler->CurrentLook());
            return false;
        }
    } recorder;
    std::vector<std::uint64_t>& probedIn = recorder.looks;
    Scheduler owned(recorder);
    recorder.scheduler = &owned;
    std::vector<std::uint64_t> ranIn;
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(owned.CreateTask(nullptr, 0, [&] {
            ranIn.push_back(owned.CurrentLook());
            owned.WaitForWork();
        }), nullptr);
    }

    owned.RunUntilIdle();
    // Each task ran once, then the last look found all three waiting.
    EXPECT_EQ(ranIn, (std::vector<std::uint64_t>{0, 0, 0}));
    ASSERT_EQ(probedIn.size(), 3u);
    EXPECT_NE(probedIn[0], 0u);
    EXPECT_EQ(probedIn[1], probedIn[0]);
    EXPECT_EQ(probedIn[2], probedIn[0]);
    EXPECT_EQ(owned.CurrentLook(), 0u);

    // The next look has a number of its own, so that nothing worked out in
    // the one before is taken for true after tasks may have run.
    owned.RunUntilIdle();
    ASSERT_EQ(probedIn.size(), 6u);
    EXPECT_NE(probedIn[3], probedIn[0]);
    EXPECT_NE(probedIn[3], 0u);
    EXPECT_EQ(probedIn[5], probedIn[3]);
}

TEST(SchedulerTest, AWokenTaskIsToldTheLookThatFoundItsWork) {
    // Finds work for the task once it is asked to, and notes in which look.
    struct WorkOnRequest final : Scheduler::WorkProbe {
        Scheduler* scheduler = nullptr;
        bool wanted = false;
        std::uint64_t foundIn = 0;
        bool HasWork(Task&) override {
            if (!wanted) return false;
            wanted = false;
            foundIn = scheduler->CurrentLook();
            return true;
        }
    } probe;
    Scheduler owned(probe);
    probe.scheduler = &owned;
    std::vector<std::uint64_t> toldAtStart, toldAfterWait;
    ASSERT_NE(owned.CreateTask(nullptr, 0, [&] {
        toldAtStart.push_back(owned.PickingLook());
        for (;;) {
            owned.WaitForWork();
            toldAfterWait.push_back(owned.PickingLook());
        }
    }), nullptr);

    owned.RunUntilIdle();
    // A task that has not started yet is runnable without the probe, but
    // it too is picked by a look.
    ASSERT_EQ(toldAtStart.size(), 1u);
    EXPECT_NE(toldAtStart[0], 0u);
    EXPECT_TRUE(toldAfterWait.empty());

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        probe.wanted = true;
        owned.RunUntilIdle();
        ASSERT_EQ(toldAfterWait.size(), static_cast<std::size_t>(round + 1));
        EXPECT_NE(probe.foundIn, 0u);
        EXPECT_EQ(toldAfterWait.back(), probe.foundIn);
        // Outside a task's turn no look picked anything.
        EXPECT_EQ(owned.PickingLook(), 0u);
    }
}

}  // namespace
}  // namespace win16::testing
