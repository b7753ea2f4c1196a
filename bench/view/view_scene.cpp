/*
 * Builds a private windows directory and a `System` for each scene, then starts programs in it one
 * by one and drives it with queued events. Input methods funnel through `Queue`, which stamps the
 * event and runs the scheduler until idle, so a call returns only after the work it caused.
 * `cursor_` carries the last mouse position from `MouseMove` into later button and key events.
 */
#include "view_scene.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "gdi/graphics.h"
#include "kernel/clock.h"
#include "kernel/scheduler.h"
#include "user/hooks.h"
#include "user/input.h"

namespace view_bench {

std::vector<RECT> ScreenOfWindows(int count) {
    std::vector<RECT> windows;
    for (int i = 0; i < count; ++i) {
        // The remainders keep any count on screen: left stays at most 220 + 439, so the right edge
        // is at most 1019 of 1024, and the bottom at most 739 of 768.
        const int left = 220 + (i * 13) % 440, top = 10 + (i * 11) % 440;
        windows.push_back(RECT{static_cast<INT>(left), static_cast<INT>(top), static_cast<INT>(left + 360),
                               static_cast<INT>(top + 300)});
    }
    return windows;
}

static void Start(win16::System& system, const std::string& module, const std::string& commandLine) {
    const std::string error = system.StartProgram(module, commandLine, SW_SHOWNORMAL);
    if (!error.empty()) {
        std::fprintf(stderr, "view_bench: %s\n", error.c_str());
        std::exit(1);
    }
    // Idling here lets one program finish opening its window before the next starts, which fixes
    // the stacking order.
    system.scheduler().RunUntilIdle();
}

ViewScene::ViewScene(const std::vector<RECT>& windows, bool withKorvane)
    : windowsDirectory_(std::filesystem::temp_directory_path() / ("view-bench-" + std::to_string(getpid()))) {
    // The process id in the name keeps runs at the same time apart.
    std::filesystem::create_directories(windowsDirectory_);
    win16::SystemConfig config;
    config.screenWidth = kScreenWidth;
    config.screenHeight = kScreenHeight;
    config.windowsDirectory = windowsDirectory_;
    config.moduleDirectories = {VIEW_BENCH_MODULE_DIR};
    system_ = std::make_unique<win16::System>(config);
    Settle();
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const RECT& r = windows[i];
        Start(*system_, "DEMOAPP",
              std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + " " +
                  std::to_string(r.bottom - r.top) + " \"Window " + std::to_string(i + 1) + "\"");
    }
    if (!withKorvane) return;
    Start(*system_, "KORVANE", "");
    // Opening the icon as a person does: the main window is asked first, so
    // that it paints the full map.
    system_->RunOnSystemTask([this] {
        main_ = FindWindow(nullptr, "KORVANE");
        SendMessage(main_, WM_SYSCOMMAND, SC_RESTORE, 0);
    });
    Settle();
}

ViewScene::~ViewScene() {
    // The system goes first, so that nothing still uses the directory when it is removed.
    system_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(windowsDirectory_, ignored);
}

void ViewScene::Queue(win16::RawEvent event) {
    // Moving the clock before stamping gives each event a later time than the one before.
    system_->clock().Advance(10);
    event.time = system_->clock().Now();
    system_->input().Queue(event);
    Settle();
}

void ViewScene::MouseMove(INT x, INT y) {
    cursor_ = POINT{x, y};
    Queue(win16::RawEvent{win16::RawKind::MouseMove, win16::Button::Left, cursor_});
}

void ViewScene::Press(win16::RawKind kind, win16::Button button) { Queue(win16::RawEvent{kind, button, cursor_}); }

void ViewScene::Key(WORD key) {
    Queue(win16::RawEvent{win16::RawKind::KeyDown, win16::Button::Left, cursor_, key});
    Queue(win16::RawEvent{win16::RawKind::KeyUp, win16::Button::Left, cursor_, key});
}

void ViewScene::RemoveKorvaneHooks() {
    // The hooks are found by the task owning `main_`, so the scene must have been built with
    // KORVANE.
    system_->RunOnSystemTask([this] { system_->hooks().RemoveInstalledBy(GetWindowTask(main_)); });
    Settle();
}

void ViewScene::Settle() { system_->scheduler().RunUntilIdle(); }

const std::uint32_t* ViewScene::Pixels() const { return system_->graphics().Pixels(); }

}  // namespace view_bench
