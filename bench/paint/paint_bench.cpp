// How long a full repaint of a crowded desktop takes compared with the
// cheapest possible full-screen operation, one solid fill of the
// framebuffer. The repaint does what USER does after the whole screen is
// invalidated: the desktop background where no window lies, then every
// window's frame and client area, each clipped to the part no window above
// it covers.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "gdi/graphics.h"
#include "gdi/operations.h"
#include "gdi/region.h"
#include "user/frame_painter.h"

namespace {

using namespace win16;

constexpr int kWidth = 1024, kHeight = 768, kWindows = 36;

struct Scene {
    std::vector<RECT> windows;  // bottom first
};

Scene CrowdedDesktop() {
    Scene scene;
    for (int i = 0; i < kWindows; ++i) {
        const INT left = static_cast<INT>((i * 23) % 640), top = static_cast<INT>((i * 17) % 420);
        scene.windows.push_back({left, top, static_cast<INT>(left + 360), static_cast<INT>(top + 300)});
    }
    return scene;
}

Region BoxOf(const RECT& r) { return Region(Box{r.left, r.top, r.right, r.bottom}); }

void Repaint(Graphics& g, FramePainter& painter, const Scene& scene) {
    Region desktop(Box{0, 0, kWidth, kHeight});
    for (const RECT& window : scene.windows) desktop.Subtract(BoxOf(window));
    painter.PaintDesktop(*desktop.native());
    for (std::size_t i = 0; i < scene.windows.size(); ++i) {
        Region visible = BoxOf(scene.windows[i]);
        for (std::size_t above = i + 1; above < scene.windows.size(); ++above) visible.Subtract(BoxOf(scene.windows[above]));
        FrameDescription frame;
        frame.window = scene.windows[i];
        frame.style.style = WS_OVERLAPPEDWINDOW;
        frame.style.hasMenuBar = true;
        frame.active = i + 1 == scene.windows.size();
        frame.title = "Window " + std::to_string(i + 1);
        frame.menuItems = {{"&File", {static_cast<INT>(frame.window.left + 6), static_cast<INT>(frame.window.top + 23),
                                      static_cast<INT>(frame.window.left + 46), static_cast<INT>(frame.window.top + 41)}}};
        frame.clip = visible.native();
        painter.PaintFrame(frame);
        const FrameLayout layout = ComputeFrameLayout(frame.window, frame.style);
        Region client = BoxOf(layout.client);
        client.Intersect(visible);
        const HDC dc = g.CreateScreenDC(layout.client.left, layout.client.top, *client.native());
        RECT area{0, 0, static_cast<INT>(layout.client.right - layout.client.left),
                  static_cast<INT>(layout.client.bottom - layout.client.top)};
        gdi::FillRect(g, dc, &area, gdi::GetStockObject(g, WHITE_BRUSH));
        gdi::TextOut(g, dc, 8, 8, frame.title.c_str(), static_cast<INT>(frame.title.size()));
        g.DeleteScreenDC(dc);
    }
}

void FullScreenFill(benchmark::State& state) {
    Graphics g(kWidth, kHeight);
    const HDC dc = g.CreateScreenDC(0, 0, *Region(Box{0, 0, kWidth, kHeight}).native());
    const RECT all{0, 0, kWidth, kHeight};
    for (auto _ : state) {
        gdi::FillRect(g, dc, &all, gdi::GetStockObject(g, LTGRAY_BRUSH));
        benchmark::DoNotOptimize(g.Pixels()[0]);
    }
    g.DeleteScreenDC(dc);
}
BENCHMARK(FullScreenFill);

void FullRepaintOf36Windows(benchmark::State& state) {
    Graphics g(kWidth, kHeight);
    FramePainter painter(g);
    const Scene scene = CrowdedDesktop();
    Repaint(g, painter, scene);  // warms the glyph cache
    for (auto _ : state) {
        Repaint(g, painter, scene);
        benchmark::DoNotOptimize(g.Pixels()[0]);
    }
}
BENCHMARK(FullRepaintOf36Windows);

// Reports as the console does, and keeps each benchmark's time per
// iteration so that the ratio can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto fill = reporter.times.find("FullScreenFill");
    const auto repaint = reporter.times.find("FullRepaintOf36Windows");
    if (fill != reporter.times.end() && repaint != reporter.times.end() && fill->second > 0)
        std::printf("full repaint / full-screen fill = %.1f\n", repaint->second / fill->second);
    benchmark::Shutdown();
    return 0;
}
