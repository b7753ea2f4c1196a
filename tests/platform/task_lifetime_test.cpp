// How tasks and their modules come and go: handles given back, starts that
// fail cleanly, and the end of a session.
#include <memory>
#include <string>
#include <vector>

#include "kernel/module_loader.h"
#include "support/platform_test.h"

namespace win16::testing {
namespace {

class TaskLifetimeTest : public PlatformTest {
protected:
    // Looks the export up by name at run time; if it is missing, the placeholder text shows up in
    // the failed comparison instead of a call through null.
    std::string Log(HINSTANCE liba) {
        auto getLog = reinterpret_cast<LPSTR (*)()>(GetProcAddress(liba, "GetLog"));
        return getLog != nullptr ? getLog() : "<no GETLOG>";
    }
    // Finished tasks can stay in the scheduler's table, so they are filtered out by state.
    // Whatever else has not finished counts, including a program that is still looping.
    std::vector<HTASK> WaitingTasks(const std::string& module) {
        std::vector<HTASK> waiting;
        for (const auto& [handle, task] : system().scheduler().Tasks()) {
            if (task->ModuleName() == module && task->State() != TaskState::Finished) waiting.push_back(handle);
        }
        return waiting;
    }
};

TEST_F(TaskLifetimeTest, HandlesOfFinishedTasksAreUsedAgainLongAfterTheSpaceRanOut) {
    // Holding the libraries keeps each start down to loading the program.
    ASSERT_GE(LoadLibrary("TLIBB"), 32);
    for (int start = 0; start < 5000; ++start) {
        // StartProgram returns its error text, so an empty string means success.
        ASSERT_EQ(system().StartProgram("TPROG", "1", SW_SHOWNORMAL), "") << "start " << start;
        Run();
    }
    const auto& tasks = system().scheduler().Tasks();
    // One entry kept for every start would make at least 5000, so a smaller table shows that
    // entries were given up.
    EXPECT_LT(tasks.size(), 5000u);
    for (const auto& [handle, task] : tasks) {
        if (task->IsSystemTask()) continue;
        EXPECT_EQ(task->State(), TaskState::Finished);
        EXPECT_EQ(task->ExitCode(), 2);
    }
}

TEST_F(TaskLifetimeTest, AStartFailsWithAMessageWhenNoTaskCanBeMadeAndWorksAgainOnceOneEnds) {
    std::string error;
    // Nothing ends the TWAIT tasks, so they pile up until a start is refused; 5000 bounds the loop
    // if that does not happen.
    for (int start = 0; start < 5000 && error.empty(); ++start) {
        error = system().StartProgram("TWAIT", "", SW_SHOWNORMAL);
        Run();
    }
    ASSERT_NE(error, "") << "5000 waiting tasks were started";
    EXPECT_NE(error.find("TWAIT"), std::string::npos) << error;
    EXPECT_NE(error.find("too many tasks"), std::string::npos) << error;
    const std::vector<HTASK> waiting = WaitingTasks("TWAIT");
    ASSERT_GT(waiting.size(), 100u);
    // The failed start left nothing behind: one instance a waiting task.
    Module* module = system().modules().FindByName("TWAIT");
    ASSERT_NE(module, nullptr);
    // An instance left over from the refused start would make this count one higher than the
    // waiting tasks.
    EXPECT_EQ(system().modules().InstanceCount(*module), static_cast<int>(waiting.size()));

    // The 7 travels as the wParam of WM_QUIT and comes back as the exit code. Ending this one task
    // makes room for one more.
    ASSERT_TRUE(PostAppMessage(waiting.front(), WM_QUIT, 7, 0));
    Run();
    // Looked up before the next start, which could take over the finished task's handle.
    EXPECT_EQ(system().scheduler().Find(waiting.front())->ExitCode(), 7);
    EXPECT_EQ(system().StartProgram("TWAIT", "", SW_SHOWNORMAL), "");
    Run();
    EXPECT_EQ(WaitingTasks("TWAIT").size(), waiting.size());
}

TEST_F(TaskLifetimeTest, TheEndOfASessionUnloadsTheProgramsSoThatTheyStartAfresh) {
    // This test holds TLIBA itself, so the library and its log outlast the session and cover both
    // runs of TWAIT.
    const HINSTANCE liba = LoadLibrary("TLIBA");
    ASSERT_EQ(system().StartProgram("TWAIT", "", SW_SHOWNORMAL), "");
    Run();
    ASSERT_EQ(WaitingTasks("TWAIT").size(), 1u);
    Worker& worker = NewWorker();
    Do(worker, [this] { EXPECT_TRUE(system().EndSession()); });
    EXPECT_TRUE(WaitingTasks("TWAIT").empty());
    EXPECT_EQ(system().modules().FindByName("TWAIT"), nullptr);

    ASSERT_EQ(system().StartProgram("TWAIT", "", SW_SHOWNORMAL), "");
    Run();
    // TLIBA appears once, as it stayed loaded, and "fresh" twice, once for each start of TWAIT.
    EXPECT_EQ(Log(liba), "TLIBA,TWAIT fresh,TWAIT fresh,");
}

TEST_F(TaskLifetimeTest, TheEndOfASessionStopsAProgramThatNeverLeavesItsMessageLoop) {
    ASSERT_EQ(system().StartProgram("TLOOP", "", SW_SHOWNORMAL), "");
    Run();
    const std::vector<HTASK> looping = WaitingTasks("TLOOP");
    ASSERT_EQ(looping.size(), 1u);
    ASSERT_TRUE(PostAppMessage(looping.front(), WM_QUIT, 0, 0));
    Run();
    // Comparing handles, not just the count, shows that the same task outlived WM_QUIT, so the
    // session's end has to stop it by other means.
    ASSERT_EQ(WaitingTasks("TLOOP"), looping) << "TLOOP left its loop";
    Worker& worker = NewWorker();
    Do(worker, [this] { EXPECT_TRUE(system().EndSession()); });
    EXPECT_TRUE(WaitingTasks("TLOOP").empty());
    EXPECT_EQ(system().modules().FindByName("TLOOP"), nullptr);
}

TEST_F(TaskLifetimeTest, TheEndOfASessionUnwindsAWaitingTaskSoThatWhatItsFramesOwnIsFreed) {
    struct Owned {
        explicit Owned(bool* freed) : freed(freed) {}
        ~Owned() { *freed = true; }
        bool* freed;
    };
    bool freed = false;
    Worker& waiting = NewWorker();
    // Do comes back while this task is still blocked in GetMessage, which is why `freed` can be
    // checked before the session ends.
    Do(waiting, [&freed] {
        const auto owned = std::make_unique<Owned>(&freed);
        MSG msg;
        // Waits here, with `owned` on its stack, until the session ends.
        while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
    });
    ASSERT_FALSE(freed);
    Worker& ending = NewWorker();
    Do(ending, [this] { EXPECT_TRUE(system().EndSession()); });
    // The flag is set in the destructor alone, so the waiting task's stack was unwound and not
    // just dropped.
    EXPECT_TRUE(freed);
    EXPECT_EQ(waiting.task->State(), TaskState::Finished);
}

TEST(LparamFromPointer, RefusesAnAddressAbove4Gb) {
    static int below = 0;
    // 1 << 33 is 8 GB, past what a 32-bit LPARAM can hold; the pointer is not dereferenced.
    int* const above = reinterpret_cast<int*>(std::uintptr_t{1} << 33);
    EXPECT_DEATH(LPARAM_FROM_PTR(above), "above 4 GB");
    // Where a static lies depends on how the test program is loaded, so the round trip is checked
    // only if its address fits in 32 bits.
    if (reinterpret_cast<std::uintptr_t>(&below) <= 0xFFFFFFFFu) {
        EXPECT_EQ(PTR_FROM_LPARAM(int*, LPARAM_FROM_PTR(&below)), &below);
    }
}

}  // namespace
}  // namespace win16::testing
