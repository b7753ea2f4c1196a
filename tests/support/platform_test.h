// A freshly booted desktop for each test, and worker tasks that run test
// code on their own stacks with a message loop, as programs do.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kernel/scheduler.h"
#include "system/system.h"
#include "win16.h"

namespace win16::testing {

class Worker {
public:
    Task* task = nullptr;
    std::deque<std::function<void()>> work;
};

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    System& system() { return *system_; }
    void Run() { system_->scheduler().RunUntilIdle(); }
    // A task with a message loop that also runs what Do() hands it.
    Worker& NewWorker();
    // Runs `body` on the worker's stack, then lets every task settle.
    void Do(Worker& worker, std::function<void()> body);
    // The screen's pixels, row after row.
    std::vector<std::uint32_t> Screen();
    // Repaints everything through `worker` and compares with the screen
    // before: "" when they agree, else the first pixel that differs.
    std::string DifferenceFromAFullRepaint(Worker& worker);
    // Expects `window` to stand in the middle of the screen, as dialogs open.
    void ExpectCentredOnScreen(HWND window) const;

    int screenWidth = 640;
    int screenHeight = 480;

private:
    std::unique_ptr<System> system_;
    std::vector<std::unique_ptr<Worker>> workers_;
    std::filesystem::path windowsDirectory_;
};

// A window procedure that records what it receives, with the class that
// uses it.
struct Received {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<Received>& ReceivedMessages();
LRESULT RecordingProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Registers class "Test" (CS_DBLCLKS) with RecordingProcedure, once per desktop.
void RegisterTestClass();
// GetWindowRect as {left, top, right, bottom}.
std::vector<INT> WindowRectOf(HWND hwnd);
HWND CreateTestWindow(const char* title, INT x, INT y, INT cx, INT cy, DWORD style = WS_OVERLAPPEDWINDOW,
                      HWND parent = 0);

}  // namespace win16::testing
