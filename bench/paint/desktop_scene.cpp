/*
 * Boots a simulated system on a temporary Windows directory of its own and opens one DEMOAPP
 * window per rectangle. Program starts and work passed to Do are each followed by a run until
 * idle, so callers find a settled desktop.
 */
#include "desktop_scene.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "gdi/graphics.h"
#include "kernel/scheduler.h"
#include "scene.h"
#include "user/window_manager.h"

namespace paint_bench {

DesktopScene::DesktopScene(const std::vector<RECT>& windows)
    : windowsDirectory_(std::filesystem::temp_directory_path() / ("paint-bench-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(windowsDirectory_);
    win16::SystemConfig config;
    config.screenWidth = kScreenWidth;
    config.screenHeight = kScreenHeight;
    config.windowsDirectory = windowsDirectory_;
    config.moduleDirectories = {PAINT_BENCH_MODULE_DIR};
    system_ = std::make_unique<win16::System>(config);
    Settle();
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const RECT& r = windows[i];
        // DEMOAPP takes width and height, not right and bottom: {362, 234, 662, 434} at index 35
        // becomes 362 234 300 200 "Window 36".
        const std::string commandLine = std::to_string(r.left) + " " + std::to_string(r.top) + " " +
                                        std::to_string(r.right - r.left) + " " + std::to_string(r.bottom - r.top) +
                                        " \"Window " + std::to_string(i + 1) + "\"";
        const std::string error = system_->StartProgram("DEMOAPP", commandLine, SW_SHOWNORMAL);
        if (!error.empty()) {
            std::fprintf(stderr, "paint_bench: %s\n", error.c_str());
            std::exit(1);
        }
        // Lets this program create its window before the next one starts, so later rectangles end
        // up on top.
        Settle();
    }
}

DesktopScene::~DesktopScene() {
    // Members outlive the destructor body, so the system is shut down explicitly before its
    // directory is deleted.
    system_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(windowsDirectory_, ignored);
}

std::vector<HWND> DesktopScene::Windows() const { return system_->windows().TopLevelWindows(); }

void DesktopScene::Do(std::function<void()> work) {
    system_->RunOnSystemTask(std::move(work));
    Settle();
}

void DesktopScene::Settle() { system_->scheduler().RunUntilIdle(); }

const std::uint32_t* DesktopScene::Pixels() const { return system_->graphics().Pixels(); }

}  // namespace paint_bench
