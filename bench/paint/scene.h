// The desktops the paint benchmarks draw: a 1024 x 768 screen with a number
// of overlapping 360 x 300 windows, each placed a little to the right of and
// below the one before it, so that most of every window is covered by others.
#pragma once

#include <vector>

#include "win16/types.h"

namespace paint_bench {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// Window rectangles, bottom first.
inline std::vector<RECT> CrowdedWindows(int count) {
    std::vector<RECT> windows;
    for (int i = 0; i < count; ++i) {
        const int left = (i * 23) % 640, top = (i * 17) % 420;
        windows.push_back(RECT{static_cast<INT>(left), static_cast<INT>(top), static_cast<INT>(left + 360),
                               static_cast<INT>(top + 300)});
    }
    return windows;
}

}  // namespace paint_bench
