// The four modal loops share one way of taking messages: what ends them,
// what they give back, and whether other tasks run while they wait.
#include <functional>
#include <string>
#include <vector>

#include "kernel/resources.h"
#include "kernel/scheduler.h"
#include "support/message_sequence.h"
#include "support/platform_test.h"
#include "user/dialog.h"

namespace win16::testing {
namespace {

constexpr UINT kDestroyYourself = WM_USER + 1;
constexpr INT kQuitCode = 7;

// A program's main window: it destroys itself when asked, and its
// destruction ends the program's message loop.
std::optional<LRESULT> MainWindowReaction(HWND hwnd, UINT message, WPARAM, LPARAM) {
    if (message == kDestroyYourself) {
        DestroyWindow(hwnd);
        return 0;
    }
    if (message == WM_DESTROY) PostQuitMessage(kQuitCode);
    return std::nullopt;
}

struct LoopCase {
    const char* name;  // a test name
    // Starts the loop on the worker's stack; it is still running after.
    std::function<void(HWND)> start;
    bool othersRun;
    bool holdsCapture;
};

void PrintTo(const LoopCase& loop, std::ostream* out) { *out << loop.name; }

DialogTemplate EmptyDialog() {
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    t.cx = 100;
    t.cy = 50;
    t.caption = "Modal";
    return t;
}

BOOL EmptyDialogProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && wParam == IDCANCEL) EndDialog(hwnd, IDCANCEL);
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

const std::vector<LoopCase> kLoops = {
        {"MoveFromTheKeyboard", [](HWND hwnd) { SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE, 0); }, false, true},
        {"SizeFromTheKeyboard", [](HWND hwnd) { SendMessage(hwnd, WM_SYSCOMMAND, SC_SIZE, 0); }, false, true},
        {"MinimizeBoxPressed",
         [](HWND hwnd) {
             RECT r;
             GetWindowRect(hwnd, &r);
             SendMessage(hwnd, WM_NCLBUTTONDOWN, HTREDUCE, MAKELPARAM(r.right - 30, r.top + 10));
         },
         false, true},
        {"SystemMenu", [](HWND hwnd) { SendMessage(hwnd, WM_SYSCOMMAND, SC_KEYMENU, ' '); }, true, true},
        {"ModalDialog",
         [](HWND hwnd) { DialogBoxFromTemplate(EmptyDialog(), 0, hwnd, EmptyDialogProcedure, 0); }, true, false},
};

class ModalLoopTest : public PlatformTest, public ::testing::WithParamInterface<LoopCase> {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        SequenceLog::Get().Reset();
        SequenceLog::Get().React(MainWindowReaction);
        program = &NewWorker();
        other = &NewWorker();
        Do(*program, [this] {
            RegisterLoggedClass();
            window = CreateWindow("Logged", "Main", WS_OVERLAPPEDWINDOW, 100, 100, 300, 200, 0, 0, 0, nullptr);
            ShowWindow(window, SW_SHOWNORMAL);
        });
        SequenceLog::Get().Name(window, "main");
    }
    Worker* program = nullptr;
    Worker* other = nullptr;
    HWND window = 0;
};

TEST_P(ModalLoopTest, OnlyTheTrackingLoopsHoldTheOtherTasksOff) {
    const LoopCase& loop = GetParam();
    Do(*program, [&] { loop.start(window); });
    ASSERT_EQ(GetCapture() == window, loop.holdsCapture);
    bool ran = false;
    Do(*other, [&] { ran = true; });
    EXPECT_EQ(ran, loop.othersRun);
    // Escape ends each loop (the menu's first one closes the pop-up); the
    // dialog's procedure ends it on Cancel.
    PostMessage(window, WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessage(window, WM_KEYDOWN, VK_ESCAPE, 0);
    if (GetActiveWindow() != window) PostMessage(GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
    Run();
    EXPECT_TRUE(ran);
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(system().scheduler().ExclusiveHolder(), nullptr);
    EXPECT_EQ(program->task->State(), TaskState::WaitingForWork);
}

// The window goes inside its own loop, and its destruction posts the quit
// message: the loop ends, gives the capture and the scheduler back, and
// leaves the quit message for the program's loop, which ends the task.
TEST_P(ModalLoopTest, AWindowDestroyedInsideItsOwnLoopEndsItsProgram) {
    Do(*program, [&] { GetParam().start(window); });
    PostMessage(window, kDestroyYourself, 0, 0);
    Run();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(program->task->State(), TaskState::Finished);
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(system().scheduler().ExclusiveHolder(), nullptr);
    bool ran = false;
    Do(*other, [&] { ran = true; });
    EXPECT_TRUE(ran);
}

INSTANTIATE_TEST_SUITE_P(Loops, ModalLoopTest, ::testing::ValuesIn(kLoops),
                         [](const ::testing::TestParamInfo<LoopCase>& info) { return info.param.name; });

}  // namespace
}  // namespace win16::testing
