// Moves copy what stays visible and paint only what comes into view: after
// each move, alone or in a deferred batch, the screen is the one a full
// repaint gives, and a window that only moved is not asked to paint what it
// still shows.
#include <functional>
#include <string>
#include <vector>

#include "gdi/graphics.h"
#include "support/colour_windows.h"
#include "support/platform_test.h"
#include "user/user_internal.h"

namespace win16::testing {
namespace {

struct Moves {
    const char* name;
    std::function<void(const std::vector<HWND>&)> act;
};

std::ostream& operator<<(std::ostream& out, const Moves& m) { return out << m.name; }

void MoveBy(HWND hwnd, int dx, int dy, UINT flags = SWP_NOZORDER | SWP_NOACTIVATE) {
    RECT r;
    GetWindowRect(hwnd, &r);
    SetWindowPos(hwnd, 0, static_cast<INT>(r.left + dx), static_cast<INT>(r.top + dy), 0, 0, SWP_NOSIZE | flags);
}

void MoveInOneBatch(const std::vector<HWND>& windows, const std::vector<std::pair<int, int>>& offsets) {
    HDWP batch = BeginDeferWindowPos(static_cast<INT>(windows.size()));
    for (std::size_t i = 0; i < windows.size(); ++i) {
        RECT r;
        GetWindowRect(windows[i], &r);
        const auto [dx, dy] = offsets[i % offsets.size()];
        batch = DeferWindowPos(batch, windows[i], 0, static_cast<INT>(r.left + dx), static_cast<INT>(r.top + dy), 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    EndDeferWindowPos(batch);
}

class WindowMovesTest : public PlatformTest, public ::testing::WithParamInterface<Moves> {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        worker = &NewWorker();
        Do(*worker, [this] {
            for (int i = 0; i < 8; ++i) {
                const INT left = static_cast<INT>(20 + (i * 53) % 300), top = static_cast<INT>(10 + (i * 37) % 220);
                const std::string title = "Window " + std::to_string(i + 1);
                windows.push_back(CreateColourWindow(title.c_str(), RGB(30 * i, 250 - 30 * i, (70 * i) & 0xFF),
                                                     RECT{left, top, static_cast<INT>(left + 230), static_cast<INT>(top + 170)},
                                                     WS_OVERLAPPEDWINDOW | WS_VISIBLE));
            }
            // Front to back, as the stacking order has them.
            std::reverse(windows.begin(), windows.end());
        });
    }
    std::vector<std::uint32_t> Screen() {
        const std::uint32_t* pixels = system().graphics().Pixels();
        return std::vector<std::uint32_t>(pixels, pixels + screenWidth * screenHeight);
    }
    Worker* worker = nullptr;
    std::vector<HWND> windows;
};

TEST_P(WindowMovesTest, TheScreenIsTheOneAFullRepaintGives) {
    for (int round = 0; round < 3; ++round) {
        Do(*worker, [this] { GetParam().act(windows); });
        ASSERT_EQ(CheckScreenTruth(), "") << "round " << round;
        const std::vector<std::uint32_t> incremental = Screen();
        Do(*worker, [] { InvalidateRect(0, nullptr, TRUE); });
        const std::vector<std::uint32_t> full = Screen();
        for (std::size_t i = 0; i < full.size(); ++i)
            ASSERT_EQ(incremental[i], full[i]) << "round " << round << " at " << i % screenWidth << ","
                                               << i / screenWidth;
    }
}

const Moves kMoves[] = {
    {"front window right", [](const std::vector<HWND>& w) { MoveBy(w[0], 10, 0); }},
    {"front window up and left", [](const std::vector<HWND>& w) { MoveBy(w[0], -7, -9); }},
    {"window behind others down", [](const std::vector<HWND>& w) { MoveBy(w[4], 3, 12); }},
    {"bottom window partly off the screen", [](const std::vector<HWND>& w) { MoveBy(w[7], -40, -30); }},
    {"front window raised and moved", [](const std::vector<HWND>& w) { MoveBy(w[5], 11, -4, 0); }},
    {"all in one batch by one offset",
     [](const std::vector<HWND>& w) { MoveInOneBatch(w, {{-10, 6}}); }},
    {"all in one batch by two offsets",
     [](const std::vector<HWND>& w) { MoveInOneBatch(w, {{-10, 6}, {8, -3}}); }},
    {"some in one batch by one offset",
     [](const std::vector<HWND>& w) { MoveInOneBatch({w[1], w[3], w[6]}, {{5, 5}}); }},
};

INSTANTIATE_TEST_SUITE_P(Moves, WindowMovesTest, ::testing::ValuesIn(kMoves));

// A moved window keeps what it showed: it waits to paint only the strip that
// came into view, not its whole client area.
TEST_F(WindowMovesTest, AMovedWindowWaitsToPaintOnlyWhatCameIntoView) {
    Do(*worker, [this] {
        MoveBy(windows[3], 6, 0);
        const Window* moved = LookupWindow(windows[3]);
        const RECT client = Windows().ClientRect(*moved);
        ASSERT_FALSE(moved->update.Empty());
        const Box waiting = moved->update.Extents();
        EXPECT_LT((waiting.right - waiting.left) * (waiting.bottom - waiting.top), client.right * client.bottom / 2);
    });
}

}  // namespace
}  // namespace win16::testing
