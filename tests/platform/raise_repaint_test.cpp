// Every change of the stacking order repaints what it uncovers, frame and
// client, and nothing that stays as it was.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gdi/graphics.h"
#include "kernel/clock.h"
#include "support/colour_windows.h"
#include "support/platform_test.h"
#include "user/frame_geometry.h"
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
    // Run, and painted, before the screen is taken as it was.
    std::function<void(Scene&)> prepare = [](Scene&) {};
};

std::ostream& operator<<(std::ostream& out, const Restack& r) { return out << r.name; }

Box BoxOf(const RECT& r) { return Box{r.left, r.top, r.right, r.bottom}; }

// Where a window is and what it shows of itself on the screen.
struct Shown {
    RECT rect;
    Region part;
};

// What each shown top-level window shows of itself on the screen, from the
// rectangles and the stacking order alone: its rectangle less those of the
// windows in front of it; and what the desktop shows, under the key 0.
std::map<HWND, Shown> ShownParts() {
    std::map<HWND, Shown> shown;
    Region covered;
    for (HWND handle : Windows().TopLevelWindows()) {
        if (!IsWindowVisible(handle)) continue;
        RECT rect;
        GetWindowRect(handle, &rect);
        Region part(BoxOf(rect));
        part.Subtract(covered);
        covered.Unite(Region(BoxOf(rect)));
        shown.emplace(handle, Shown{rect, std::move(part)});
    }
    const RECT screen{0, 0, static_cast<INT>(GetSystemMetrics(SM_CXSCREEN)), static_cast<INT>(GetSystemMetrics(SM_CYSCREEN))};
    Region desktop(BoxOf(screen));
    desktop.Subtract(covered);
    shown.emplace(0, Shown{screen, std::move(desktop)});
    return shown;
}

// What of `after` was not on the screen before: a window that only moved
// keeps, copied along with it, what it showed.
Region CameIntoView(const Shown& after, const Shown* before) {
    Region gained(after.part);
    if (before == nullptr) return gained;
    Region kept(before->part);
    const bool sameSize = after.rect.right - after.rect.left == before->rect.right - before->rect.left &&
                          after.rect.bottom - after.rect.top == before->rect.bottom - before->rect.top;
    if (sameSize) kept.Translate(after.rect.left - before->rect.left, after.rect.top - before->rect.top);
    gained.Subtract(kept);
    return gained;
}

bool SameRegion(const Region& a, const Region& b) {
    Region difference(a);
    difference.Xor(b);
    return difference.Empty();
}

std::string Describe(const Region& region) {
    std::string text;
    region.ForEachBox([&](const Box& b) {
        text += "[" + std::to_string(b.left) + "," + std::to_string(b.top) + "-" + std::to_string(b.right) + "," +
                std::to_string(b.bottom) + "]";
    });
    return text.empty() ? "nothing" : text;
}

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

// What a restack leaves to be painted is exactly what came into view: each
// window's client area waits for the part of it that the windows in front
// no longer cover, and its frame for at least the part of the frame that
// came into view; a window that gained nothing and kept its activation
// waits for nothing. Once painted, the screen is the one a full repaint
// gives, frames included.
TEST_P(RestackTest, OnlyWhatCameIntoViewIsPaintedAndTheScreenIsTheOneAFullRepaintGives) {
    Do(*worker, [this] { GetParam().prepare(scene); });
    ASSERT_EQ(Truth(), "");
    Do(*worker, [this] {
        const std::map<HWND, Shown> before = ShownParts();
        const HWND activeBefore = GetActiveWindow();
        GetParam().act(scene);
        for (const auto& [handle, shown] : ShownParts()) {
            const auto was = before.find(handle);
            const Region gained = CameIntoView(shown, was == before.end() ? nullptr : &was->second);
            if (handle == 0) {
                const Region& waiting = Windows().Desktop().paint.Update();
                EXPECT_TRUE(SameRegion(waiting, gained))
                    << "the desktop waits for " << Describe(waiting) << ", came into view " << Describe(gained);
                continue;
            }
            const Window* window = LookupWindow(handle);
            ASSERT_NE(window, nullptr);
            const RECT client = Windows().ClientRectOnScreen(*window);
            Region clientGained(gained);
            clientGained.Intersect(BoxOf(client));
            Region waiting(window->paint.Update());
            waiting.Translate(client.left, client.top);
            EXPECT_TRUE(SameRegion(waiting, clientGained))
                << window->title << "'s client area waits for " << Describe(waiting) << ", came into view "
                << Describe(clientGained);
            Region frameGained(gained);
            frameGained.Subtract(Region(BoxOf(client)));
            const RECT outer = Windows().WindowRectOnScreen(*window);
            Region frameWaiting(window->paint.FrameUpdate());
            frameWaiting.Translate(outer.left, outer.top);
            const bool activationChanged = (handle == activeBefore) != (handle == GetActiveWindow());
            if (window->paint.FramePending()) {
                EXPECT_TRUE(activationChanged || !frameGained.Empty()) << window->title << "'s frame is redrawn for nothing";
            } else {
                Region missing(frameGained);
                missing.Subtract(frameWaiting);
                EXPECT_TRUE(missing.Empty()) << window->title << "'s frame does not wait for " << Describe(missing);
                Region extra(frameWaiting);
                extra.Subtract(frameGained);
                // A change of activation redraws the caption bar, in its new
                // colour, and no more of these sizing frames, whose border
                // looks the same active or inactive.
                if (activationChanged) {
                    const RECT caption = ComputeFrameLayout(outer, Windows().StyleOf(*window)).caption;
                    extra.Subtract(Region(BoxOf(caption)));
                }
                EXPECT_TRUE(extra.Empty()) << window->title << "'s frame waits for " << Describe(extra)
                                           << ", which it showed already";
            }
        }
    });
    ASSERT_EQ(Truth(), "");
    ASSERT_EQ(DifferenceFromAFullRepaint(*worker), "");
}

void MakeFrontTopmost(Scene& s) { SetWindowPos(s.front, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }

INSTANTIATE_TEST_SUITE_P(
    Ways, RestackTest,
    ::testing::Values(
        Restack{"SetActiveWindow", [](Scene& s) { SetActiveWindow(s.back); }},
        Restack{"SetActiveWindowOnTheTopWindow", [](Scene& s) { SetActiveWindow(s.front); },
                [](Scene& s) { SetActiveWindow(s.far); }},
        Restack{"BringWindowToTop", [](Scene& s) { BringWindowToTop(s.back); }},
        Restack{"SetWindowPosTop", [](Scene& s) { SetWindowPos(s.back, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }},
        Restack{"SetWindowPosTopNoActivate",
                [](Scene& s) { SetWindowPos(s.back, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }},
        Restack{"SetWindowPosTopmost",
                [](Scene& s) { SetWindowPos(s.back, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }},
        Restack{"RaisedUnderATopmostWindow", [](Scene& s) { SetActiveWindow(s.middle); }, MakeFrontTopmost},
        Restack{"SetWindowPosNoTopmost",
                [](Scene& s) { SetWindowPos(s.front, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); },
                [](Scene& s) {
                    MakeFrontTopmost(s);
                    SetActiveWindow(s.back);
                }},
        Restack{"SetWindowPosBottom",
                [](Scene& s) { SetWindowPos(s.front, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }},
        Restack{"SetWindowPosInsertAfter",
                [](Scene& s) { SetWindowPos(s.back, s.front, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }},
        Restack{"SetWindowPosInsertAfterFurtherBack",
                [](Scene& s) { SetWindowPos(s.front, s.back, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }},
        Restack{"SetWindowPosInsertAfterWithAMove",
                [](Scene& s) { SetWindowPos(s.back, s.middle, 60, 40, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE); }},
        Restack{"OwnedWindowComesWithItsOwner", [](Scene& s) { SetActiveWindow(s.owner); }},
        Restack{"OwnedWindowComesWithItsOwnerRaisedWithoutActivation",
                [](Scene& s) { SetWindowPos(s.owner, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }},
        Restack{"DeferredBatch",
                [](Scene& s) {
                    HDWP batch = BeginDeferWindowPos(2);
                    batch = DeferWindowPos(batch, s.back, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                    batch = DeferWindowPos(batch, s.owner, s.back, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                    EndDeferWindowPos(batch);
                }},
        Restack{"DeferredBatchThatSendsAWindowToTheBottom",
                [](Scene& s) {
                    HDWP batch = BeginDeferWindowPos(2);
                    batch = DeferWindowPos(batch, s.front, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                    batch = DeferWindowPos(batch, s.middle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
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

// Dialog frames are drawn in the caption colours, so a change of activation
// redraws the frame's band as well as its caption.
TEST_F(RaiseRepaintTest, DialogFramesShowTheirActivationAsAFullRepaintDoes) {
    HWND dialog = 0, bare = 0;
    Do(*worker, [&] {
        dialog = CreateColourWindow("Dialog", RGB(90, 90, 90), RECT{60, 60, 300, 220}, WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                    WS_EX_DLGMODALFRAME);
        bare = CreateColourWindow("Bare", RGB(160, 90, 30), RECT{280, 120, 500, 300}, WS_POPUP | WS_DLGFRAME | WS_VISIBLE);
    });
    for (const HWND target : {dialog, bare, scene.back, dialog, scene.front}) {
        Do(*worker, [&] { SetActiveWindow(target); });
        ASSERT_EQ(DifferenceFromAFullRepaint(*worker), "");
    }
}

// Overlapping child windows that clip each other, inside one top-level
// window, front to back as the stacking order has them.
class ChildRestackTest : public PlatformTest, public ::testing::WithParamInterface<Restack> {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        worker = &NewWorker();
        Do(*worker, [this] {
            scene.cover = CreateColourWindow("Parent", RGB(90, 90, 90), RECT{40, 30, 560, 430},
                                             WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE);
            const DWORD child = WS_CHILD | WS_BORDER | WS_CLIPSIBLINGS | WS_VISIBLE;
            scene.back = CreateColourWindow("Back", RGB(200, 30, 30), RECT{10, 10, 210, 160}, child, 0, scene.cover);
            scene.middle = CreateColourWindow("Middle", RGB(30, 200, 30), RECT{90, 70, 290, 220}, child, 0, scene.cover);
            scene.front = CreateColourWindow("Front", RGB(30, 30, 200), RECT{170, 130, 370, 280}, child, 0, scene.cover);
        });
    }
    Worker* worker = nullptr;
    Scene scene;
};

TEST_P(ChildRestackTest, TheScreenIsTheOneAFullRepaintGives) {
    for (int round = 0; round < 3; ++round) {
        Do(*worker, [this] { GetParam().act(scene); });
        ASSERT_EQ(DifferenceFromAFullRepaint(*worker), "") << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ChildRestackTest,
    ::testing::Values(
        Restack{"BackToTop", [](Scene& s) { SetWindowPos(s.back, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }},
        Restack{"FrontToBottom",
                [](Scene& s) { SetWindowPos(s.front, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }},
        Restack{"MiddleBehindBack",
                [](Scene& s) { SetWindowPos(s.middle, s.back, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }},
        Restack{"BackToTopAndMoved", [](Scene& s) { SetWindowPos(s.back, HWND_TOP, 25, 15, 0, 0, SWP_NOSIZE); }},
        Restack{"FrontToBottomAndHidden",
                [](Scene& s) {
                    SetWindowPos(s.front, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_HIDEWINDOW);
                    SetWindowPos(s.front, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
                }}),
    [](const ::testing::TestParamInfo<Restack>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace win16::testing
