// The unit of every figure, one solid fill of the whole framebuffer, and a
// full repaint through the frame painter alone: what USER does after the
// whole screen is invalidated, without the window manager, the scheduler or
// any program. The desktop background where no window lies, then every
// window's frame and client area, each clipped to the part no window above
// it covers.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "gdi/graphics.h"
#include "gdi/operations.h"
#include "gdi/region.h"
#include "scene.h"
#include "user/frame_painter.h"

namespace paint_bench {
namespace {

using namespace win16;

Region BoxOf(const RECT& r) { return Region(Box{r.left, r.top, r.right, r.bottom}); }

FrameDescription DescribeFrame(const RECT& window, int number, bool active) {
    FrameDescription frame;
    frame.window = window;
    frame.style.style = WS_OVERLAPPEDWINDOW;
    frame.style.hasMenuBar = true;
    frame.active = active;
    frame.title = "Window " + std::to_string(number);
    frame.menuItems = {{"&File", {static_cast<INT>(window.left + 6), static_cast<INT>(window.top + 23),
                                  static_cast<INT>(window.left + 46), static_cast<INT>(window.top + 41)}}};
    return frame;
}

void PaintClient(Graphics& g, const FrameDescription& frame, const Region& visible) {
    const FrameLayout layout = ComputeFrameLayout(frame.window, frame.style);
    Region client = BoxOf(layout.client);
    client.Intersect(visible);
    const HDC dc = g.CreateScreenDC(layout.client.left, layout.client.top, *client.native());
    RECT area{0, 0, static_cast<INT>(layout.client.right - layout.client.left),
              static_cast<INT>(layout.client.bottom - layout.client.top)};
    gdi::FillRect(g, dc, &area, gdi::GetStockObject(g, WHITE_BRUSH));
    gdi::SetBkMode(g, dc, TRANSPARENT);
    gdi::DrawText(g, dc, frame.title.c_str(), -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    g.DeleteScreenDC(dc);
}

// The clips are built front to back, as the window manager builds visible
// regions: one running region of what the windows in front cover, each
// window's clip being its rectangle less that region, which then takes the
// window in. What is left of the screen is the desktop's.
void Repaint(Graphics& g, FramePainter& painter, const std::vector<RECT>& windows) {
    std::vector<Region> visible(windows.size());
    Region covered;
    for (std::size_t i = windows.size(); i-- > 0;) {
        const Region window = BoxOf(windows[i]);
        visible[i] = window;
        visible[i].Subtract(covered);
        covered.Unite(window);
    }
    Region desktop(Box{0, 0, kScreenWidth, kScreenHeight});
    desktop.Subtract(covered);
    painter.PaintDesktop(*desktop.native());
    for (std::size_t i = 0; i < windows.size(); ++i) {
        FrameDescription frame = DescribeFrame(windows[i], static_cast<int>(i + 1), i + 1 == windows.size());
        frame.clip = visible[i].native();
        painter.PaintFrame(frame);
        PaintClient(g, frame, visible[i]);
    }
}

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

void PainterRepaint(benchmark::State& state) {
    Graphics g(kScreenWidth, kScreenHeight);
    FramePainter painter(g);
    const std::vector<RECT> windows = CrowdedWindows(static_cast<int>(state.range(0)));
    Repaint(g, painter, windows);  // warms the glyph cache
    for (auto _ : state) {
        Repaint(g, painter, windows);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PainterRepaint)->Arg(6)->Arg(36)->Arg(100);

}  // namespace
}  // namespace paint_bench
