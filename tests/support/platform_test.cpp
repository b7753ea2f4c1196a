/*
 * Boots a System for each test and drives it by running its scheduler until idle, so a test's
 * calls return only once the tasks have settled. Test code enters a worker task through a queue
 * and a posted message, and its effects are read back as screen pixels, window rectangles or a
 * process-wide list of received messages.
 */
#include "support/platform_test.h"

#include <unistd.h>

#include "gdi/graphics.h"

namespace win16::testing {

void PlatformTest::SetUp() {
    // The process id keeps test processes running at the same time apart; tests within one process
    // reuse the path, so TearDown empties it.
    windowsDirectory_ = std::filesystem::temp_directory_path() / ("win16-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(windowsDirectory_);
    SystemConfig config;
    config.screenWidth = screenWidth;
    config.screenHeight = screenHeight;
    config.windowsDirectory = windowsDirectory_;
    config.moduleDirectories = {WIN16_TEST_MODULE_DIR};
    system_ = std::make_unique<System>(config);
    // The list is static and outlives the fixture, so entries of an earlier test would otherwise
    // remain.
    ReceivedMessages().clear();
    Run();
}

void PlatformTest::TearDown() {
    // The system goes first because its tasks hold raw pointers to the workers.
    system_.reset();
    workers_.clear();
    std::error_code ignored;
    std::filesystem::remove_all(windowsDirectory_, ignored);
}

Worker& PlatformTest::NewWorker() {
    auto worker = std::make_unique<Worker>();
    Worker* raw = worker.get();
    raw->task = system_->scheduler().CreateTask(nullptr, 0, [raw] {
        for (;;) {
            while (!raw->work.empty()) {
                auto next = std::move(raw->work.front());
                // Taken off the queue before it runs, so the body may queue more work without
                // upsetting the front entry.
                raw->work.pop_front();
                next();
            }
            MSG message;
            if (!GetMessage(&message, 0, 0, 0)) return;
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    });
    workers_.push_back(std::move(worker));
    Run();
    return *raw;
}

void PlatformTest::Do(Worker& worker, std::function<void()> body) {
    worker.work.push_back(std::move(body));
    // The work is queued first; the empty message then wakes GetMessage, and the loop drains the
    // queue on its next round.
    PostAppMessage(worker.task->Handle(), WM_NULL, 0, 0);
    Run();
}

std::vector<std::uint32_t> PlatformTest::Screen() {
    const Graphics& g = system().graphics();
    return std::vector<std::uint32_t>(g.Pixels(), g.Pixels() + g.Width() * g.Height());
}

void PlatformTest::ExpectCentredOnScreen(HWND window) const {
    RECT r;
    GetWindowRect(window, &r);
    EXPECT_GT(r.right - r.left, 0);
    // Integer division rounds an odd remainder down: a window 201 wide on a 640 screen belongs at
    // 439 / 2 = 219.
    EXPECT_EQ(r.left, (screenWidth - (r.right - r.left)) / 2);
    EXPECT_EQ(r.top, (screenHeight - (r.bottom - r.top)) / 2);
}

std::string PlatformTest::DifferenceFromAFullRepaint(Worker& worker) {
    const std::vector<std::uint32_t> incremental = Screen();
    Do(worker, [] { InvalidateRect(0, nullptr, TRUE); });
    const std::vector<std::uint32_t> full = Screen();
    const int width = system().graphics().Width();
    for (std::size_t i = 0; i < full.size(); ++i)
        if (incremental[i] != full[i])
            return "pixel " + std::to_string(i % width) + "," + std::to_string(i / width) +
                   " differs from a full repaint";
    return "";
}

std::vector<Received>& ReceivedMessages() {
    static std::vector<Received> received;
    return received;
}

LRESULT RecordingProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Recorded before the default handling, so messages sent from within DefWindowProc are listed
    // after the one that caused them.
    ReceivedMessages().push_back(Received{hwnd, message, wParam, lParam});
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void RegisterTestClass() {
    WNDCLASS c{};
    c.style = CS_DBLCLKS | CS_GLOBALCLASS;
    c.lpfnWndProc = RecordingProcedure;
    c.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    c.lpszClassName = "Test";
    RegisterClass(&c);
}

std::vector<INT> WindowRectOf(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return {r.left, r.top, r.right, r.bottom};
}

HWND CreateTestWindow(const char* title, INT x, INT y, INT cx, INT cy, DWORD style, HWND parent) {
    RegisterTestClass();
    return CreateWindow("Test", title, style, x, y, cx, cy, parent, 0, 0, nullptr);
}

}  // namespace win16::testing
