// Painting through the whole platform, with a demo program behind every
// window: each figure runs until every task waits for input again, so it
// includes the messages, the scheduler and each program's WM_PAINT.
#include <benchmark/benchmark.h>

#include <vector>

#include "desktop_scene.h"
#include "scene.h"

namespace paint_bench {
namespace {

// The whole screen invalidated, as InvalidateRect(NULL) does, and repainted
// by the desktop and every program.
void DesktopRepaint(benchmark::State& state) {
    DesktopScene scene(CrowdedWindows(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        scene.Do([] { InvalidateRect(0, nullptr, TRUE); });
        benchmark::ClobberMemory();
    }
}
BENCHMARK(DesktopRepaint)->Arg(6)->Arg(36)->Arg(100);

// The front window, 300 x 200 over 35 others, moved 10 pixels to the right
// and back again in turn.
void MoveOneWindow(benchmark::State& state) {
    std::vector<RECT> windows = CrowdedWindows(35);
    windows.push_back(RECT{362, 234, 662, 434});
    DesktopScene scene(windows);
    const HWND front = scene.Windows().front();
    int step = 10;
    for (auto _ : state) {
        scene.Do([front, step] {
            RECT r;
            GetWindowRect(front, &r);
            SetWindowPos(front, 0, static_cast<INT>(r.left + step), r.top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        });
        step = -step;
    }
}
BENCHMARK(MoveOneWindow);

// The bottom-most of 36 windows brought to the top and activated, as a
// click on it would.
void RaiseBottomWindow(benchmark::State& state) {
    DesktopScene scene(CrowdedWindows(36));
    for (auto _ : state) {
        const HWND bottom = scene.Windows().back();
        scene.Do([bottom] { SetWindowPos(bottom, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); });
    }
}
BENCHMARK(RaiseBottomWindow);

// All 36 windows moved by one offset in one deferred batch, as when the
// view over a larger desktop moves: 10 pixels left, then back.
void MoveAllWindows(benchmark::State& state) {
    DesktopScene scene(CrowdedWindows(36));
    const std::vector<HWND> windows = scene.Windows();
    int step = -10;
    for (auto _ : state) {
        scene.Do([&windows, step] {
            HDWP batch = BeginDeferWindowPos(static_cast<INT>(windows.size()));
            for (HWND hwnd : windows) {
                RECT r;
                GetWindowRect(hwnd, &r);
                batch = DeferWindowPos(batch, hwnd, 0, static_cast<INT>(r.left + step), r.top, 0, 0,
                                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            EndDeferWindowPos(batch);
        });
        step = -step;
    }
}
BENCHMARK(MoveAllWindows);

// One message to one of 36 waiting programs, and the scheduler's round of
// all of them until every one waits again, with nothing to paint.
void IdleRoundTrip(benchmark::State& state) {
    DesktopScene scene(CrowdedWindows(36));
    const HWND front = scene.Windows().front();
    for (auto _ : state) {
        PostMessage(front, WM_NULL, 0, 0);
        scene.Settle();
    }
}
BENCHMARK(IdleRoundTrip);

}  // namespace
}  // namespace paint_bench
