// Every change of the stacking order repaints what it uncovers, frame and
// client, and nothing that stays as it was.
#include <functional>
#include <string>

#include "gdi/graphics.h"
#include "kernel/clock.h"
#include "support/colour_windows.h"
#include "support/platform_test.h"
#include "user/input.h"
#include "user/user_internal.h"

namespace win16::testing {
namespace {

// Back, Middle and Front overlap in a staircase, Front on top; Far stands
// apart; Owner and its owned Tool lie under Cover.
struct Scene {
    HWND back = 0, middle = 0, front = 0, far = 0, owner = 0, tool = 0, cover = 0;
};

struct Restack {
    const char* name;
    std::function<void(Scene&)> act;
};

std::ostream& operator<<(std::ostream& out, const Restack& r) { return out << r.name; }

class RaiseRepaintTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        worker = &NewWorker();
        Do(*worker, [this] {
            const DWORD shown = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
            scene.back = CreateColourWindow("Back", RGB(200, 30, 30), RECT{20, 20, 260, 200}, shown);
            scene.middle = CreateColourWindow("Middle", RGB(30, 200, 30), RECT{120, 90, 360, 270}, shown);
            scene.front = CreateColourWindow("Front", RGB(30, 30, 200), RECT{220, 160, 460, 340}, shown);
            scene.far = CreateColourWindow("Far", RGB(200, 200, 30), RECT{480, 10, 630, 120}, shown);
            scene.owner = CreateColourWindow("Owner", RGB(30, 200, 200), RECT{20, 300, 200, 470}, shown);
            scene.tool = CreateColourWindow("Tool", RGB(200, 30, 200), RECT{150, 360, 300, 440}, WS_POPUP | WS_BORDER | WS_VISIBLE,
                                            0, scene.owner);
            scene.cover = CreateColourWindow("Cover", RGB(120, 60, 10), RECT{100, 330, 280, 475}, shown);
        });
    }
    std::string Truth() { return CheckScreenTruth(); }
    Worker* worker = nullptr;
    Scene scene;
};

class RestackTest : public RaiseRepaintTest, public ::testing::WithParamInterface<Restack> {};

TEST_P(RestackTest, TheScreenShowsTheNewOrderAndOnlyWhatWasUncoveredIsPainted) {
    ASSERT_EQ(Truth(), "");
    Do(*worker, [this] {
        GetParam().act(scene);
        // Windows that kept what they showed wait for nothing.
        EXPECT_TRUE(LookupWindow(scene.far)->update.Empty());
        EXPECT_FALSE(LookupWindow(scene.far)->framePending);
    });
    EXPECT_EQ(Truth(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RestackTest,
    ::testing::Values(
        Restack{"SetActiveWindow", [](Scene& s) { SetActiveWindow(s.back); }},
        Restack{"BringWindowToTop", [](Scene& s) { BringWindowToTop(s.back); }},
        Restack{"SetWindowPosTop", [](Scene& s) { SetWindowPos(s.back, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }},
        Restack{"SetWindowPosTopNoActivate",
                [](Scene& s) { SetWindowPos(s.back, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }},
        Restack{"SetWindowPosTopmost",
                [](Scene& s) { SetWindowPos(s.back, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }},
        Restack{"SetWindowPosBottom",
                [](Scene& s) { SetWindowPos(s.front, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }},
        Restack{"SetWindowPosInsertAfter",
                [](Scene& s) { SetWindowPos(s.back, s.front, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }},
        Restack{"OwnedWindowComesWithItsOwner", [](Scene& s) { SetActiveWindow(s.owner); }},
        Restack{"DeferredBatch",
                [](Scene& s) {
                    HDWP batch = BeginDeferWindowPos(2);
                    batch = DeferWindowPos(batch, s.back, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                    batch = DeferWindowPos(batch, s.owner, s.back, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                    EndDeferWindowPos(batch);
                }}),
    [](const ::testing::TestParamInfo<Restack>& info) { return std::string(info.param.name); });

TEST_F(RaiseRepaintTest, AWindowRaisedByAClickShowsItselfWhole) {
    auto raw = [&](RawKind kind, INT x, INT y) {
        system().clock().Advance(10);
        RawEvent event{kind, Button::Left, POINT{x, y}, 0};
        event.time = system().clock().Now();
        system().input().Queue(event);
    };
    // The back window's client area, where only it shows.
    raw(RawKind::MouseMove, 60, 100);
    raw(RawKind::ButtonDown, 60, 100);
    raw(RawKind::ButtonUp, 60, 100);
    Run();
    EXPECT_EQ(GetActiveWindow(), scene.back);
    EXPECT_EQ(Truth(), "");
}

}  // namespace
}  // namespace win16::testing
