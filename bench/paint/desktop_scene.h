// A booted desktop with demo programs running, one task and one window each,
// for the benchmarks that go through the whole platform: the window
// manager, the scheduler, and each program painting its own client area in
// WM_PAINT.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "system/system.h"
#include "win16.h"

namespace paint_bench {

class DesktopScene {
public:
    // Starts one demo program for each rectangle, bottom first, and lets
    // the desktop settle.
    explicit DesktopScene(const std::vector<RECT>& windows);
    ~DesktopScene();
    DesktopScene(const DesktopScene&) = delete;
    DesktopScene& operator=(const DesktopScene&) = delete;

    // Top-level windows, front to back.
    std::vector<HWND> Windows() const;
    // Runs `work` on the system task, as the host hands work to the
    // platform, then runs every task until all of them wait for input.
    void Do(std::function<void()> work);
    // Runs every task until all of them wait for input.
    void Settle();
    const std::uint32_t* Pixels() const;

private:
    std::filesystem::path windowsDirectory_;
    std::unique_ptr<win16::System> system_;
};

}  // namespace paint_bench
