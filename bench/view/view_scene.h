// A booted 1024 x 768 desktop with a demo program behind each of a number
// of windows and, if asked, KORVANE running with its main window open, for
// the benchmarks of moving the view. Input goes in as raw events, as the
// host gives it, and each step runs until every task waits again.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "system/system.h"
#include "user/input.h"
#include "win16.h"

namespace view_bench {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

class ViewScene {
public:
    // Starts one demo program per rectangle, bottom first, then KORVANE
    // when `withKorvane`, whose main window is opened and stands in front.
    ViewScene(const std::vector<RECT>& windows, bool withKorvane);
    ~ViewScene();
    ViewScene(const ViewScene&) = delete;
    ViewScene& operator=(const ViewScene&) = delete;

    void MouseMove(INT x, INT y);
    void Press(win16::RawKind kind, win16::Button button);
    void Key(WORD key);
    // Runs every task until all of them wait for input.
    void Settle();
    const std::uint32_t* Pixels() const;
    HWND MainWindow() const { return main_; }
    // Takes away the hooks that KORVANE installed, leaving it running.
    void RemoveKorvaneHooks();

private:
    void Queue(win16::RawEvent event);

    std::filesystem::path windowsDirectory_;
    std::unique_ptr<win16::System> system_;
    POINT cursor_{0, 0};
    HWND main_ = 0;
};

// 360 x 300 windows, each a little right of and below the one before, all
// on the current screen right of the main window.
std::vector<RECT> ScreenOfWindows(int count);

}  // namespace view_bench
