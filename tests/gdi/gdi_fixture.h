// A small screen with one screen DC over all of it, and helpers to read its
// pixels as COLORREFs.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gdi/colors.h"
#include "gdi/graphics.h"
#include "gdi/operations.h"
#include "gdi/region.h"
#include "gdi/surface.h"

inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline void PrintTo(const RECT& r, std::ostream* out) {
    *out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace win16::testing {

class GdiTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 64, kHeight = 48;

    GdiTest() : g(kWidth, kHeight) {
        const Region all(Box{0, 0, kWidth, kHeight});
        dc = g.CreateScreenDC(0, 0, *all.native());
        Clear(RGB(255, 255, 255));
    }
    ~GdiTest() override { g.DeleteScreenDC(dc); }

    void Clear(COLORREF color) {
        const RECT all{0, 0, kWidth, kHeight};
        const HBRUSH brush = gdi::CreateSolidBrush(g, color);
        gdi::FillRect(g, dc, &all, brush);
        gdi::DeleteObject(g, brush);
    }

    COLORREF At(int x, int y) const { return ColorFromPixel(g.Pixels()[y * kWidth + x]); }

    // The screen as rows of characters: '#' for `ink`, '.' for anything else,
    // over [left, right) x [top, bottom).
    std::vector<std::string> Picture(int left, int top, int right, int bottom, COLORREF ink) const {
        std::vector<std::string> rows;
        for (int y = top; y < bottom; ++y) {
            std::string row;
            for (int x = left; x < right; ++x) row += At(x, y) == ink ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }

    // The box [l, t, r, b) that holds every pixel of colour `ink`; empty when
    // there is none.
    RECT InkBox(COLORREF ink) const {
        RECT box{kWidth, kHeight, 0, 0};
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (At(x, y) == ink) {
                    box.left = std::min<INT>(box.left, x);
                    box.top = std::min<INT>(box.top, y);
                    box.right = std::max<INT>(box.right, x + 1);
                    box.bottom = std::max<INT>(box.bottom, y + 1);
                }
        return box;
    }

    int CountOther(COLORREF color) const {
        int count = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) count += At(x, y) != color;
        return count;
    }

    Graphics g;
    HDC dc = 0;
};

}  // namespace win16::testing
