// How long moving the view takes, as fills of the whole screen: every
// figure is a ratio of median CPU times to one solid fill of the 1024 x 768
// framebuffer in the same run. Each benchmark runs nine times unless the
// command line says otherwise.
#include <benchmark/benchmark.h>

#include <vector>

#include "gdi/graphics.h"
#include "gdi/operations.h"
#include "gdi/region.h"
#include "median_reporter.h"
#include "view_scene.h"

namespace view_bench {
namespace {

using namespace win16;

void FullScreenFill(benchmark::State& state) {
    Graphics g(kScreenWidth, kScreenHeight);
    const HDC dc = g.CreateScreenDC(0, 0, *Region(Box{0, 0, kScreenWidth, kScreenHeight}).native());
    const RECT all{0, 0, kScreenWidth, kScreenHeight};
    for (auto _ : state) {
        gdi::FillRect(g, dc, &all, gdi::GetStockObject(g, LTGRAY_BRUSH));
        benchmark::ClobberMemory();
    }
    g.DeleteScreenDC(dc);
}
BENCHMARK(FullScreenFill);

// The right button is held on the empty map (client point (30, 30)) and
// the mouse moves one pixel to and fro: each move moves all 36 tiles in one
// batch, with the repaint that follows.
void MapDragMove(benchmark::State& state) {
    ViewScene scene(ScreenOfWindows(36), true);
    scene.MouseMove(31, 93);
    scene.Press(RawKind::ButtonDown, Button::Right);
    INT x = 31;
    for (auto _ : state) {
        x = x == 31 ? 32 : 31;
        scene.MouseMove(x, 93);
        benchmark::ClobberMemory();
    }
    scene.Press(RawKind::ButtonUp, Button::Right);
}
BENCHMARK(MapDragMove);

// One arrow key pressed and released in the main window: all 36 windows
// move one screen, the tiles follow and the map is repainted. Right and
// left take turns, so that the windows come back.
void ArrowKeyScroll(benchmark::State& state) {
    ViewScene scene(ScreenOfWindows(36), true);
    bool right = true;
    for (auto _ : state) {
        scene.Key(right ? VK_RIGHT : VK_LEFT);
        right = !right;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ArrowKeyScroll);

// One mouse move over an application window with KORVANE running, its two
// hooks installed (second argument 1) or taken away (0): the difference is
// the hooks' share, which must not grow with the number of windows.
void MouseMoveOverWindow(benchmark::State& state) {
    ViewScene scene(ScreenOfWindows(static_cast<int>(state.range(0))), true);
    if (state.range(1) == 0) scene.RemoveKorvaneHooks();
    INT x = 700;
    for (auto _ : state) {
        x = x == 700 ? 701 : 700;
        scene.MouseMove(x, 400);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(MouseMoveOverWindow)->Args({6, 0})->Args({6, 1})->Args({36, 0})->Args({36, 1});

}  // namespace
}  // namespace view_bench

int main(int argc, char** argv) {
    // The defaults come first so that the command line can override them.
    std::vector<char*> arguments{argv[0]};
    char repetitions[] = "--benchmark_repetitions=9";
    char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    arguments.push_back(repetitions);
    arguments.push_back(aggregatesOnly);
    for (int i = 1; i < argc; ++i) arguments.push_back(argv[i]);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
    paint_bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios("FullScreenFill");
    benchmark::Shutdown();
    return 0;
}
