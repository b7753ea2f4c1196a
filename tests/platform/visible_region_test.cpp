// A window's visible region is kept from one call to the next while the
// rectangles that decide it stay the same: after every kind of change it is
// the region worked out afresh, for every window, whole and client area.
#include <functional>
#include <string>
#include <vector>

#include "support/colour_windows.h"
#include "support/platform_test.h"
#include "user/painting.h"
#include "user/user_internal.h"

namespace win16::testing {
namespace {

struct Scene {
    HWND back = 0, middle = 0, front = 0, icon = 0, parent = 0, child = 0, sibling = 0;
};

struct Change {
    const char* name;
    std::function<void(const Scene&)> act;
};

std::ostream& operator<<(std::ostream& out, const Change& c) { return out << c.name; }

// Forgets every region kept for the window, its own and those its parent
// keeps for all of its children.
void ForgetKeptRegions(Window& window) {
    window.visibleWindow = VisibleRegionMemo{};
    window.visibleClient = VisibleRegionMemo{};
    if (Window* parent = Windows().Find(window.parent)) parent->childrenShown = ChildrenShownMemo{};
}

std::vector<Box> BoxesOf(const Region& region) {
    std::vector<Box> boxes;
    region.ForEachBox([&](const Box& box) { boxes.push_back(box); });
    return boxes;
}

class VisibleRegionTest : public PlatformTest, public ::testing::WithParamInterface<Change> {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        worker = &NewWorker();
        Do(*worker, [this] {
            const DWORD shown = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
            scene.icon = CreateColourWindow("Icon", RGB(10, 10, 10), RECT{300, 300, 500, 450}, shown);
            ShowWindow(scene.icon, SW_MINIMIZE);
            scene.parent = CreateColourWindow("Parent", RGB(90, 90, 90), RECT{400, 40, 700, 300},
                                              shown | WS_CLIPCHILDREN);
            scene.child = CreateColourWindow("Child", RGB(60, 60, 200), RECT{20, 20, 160, 120},
                                             WS_CHILD | WS_BORDER | WS_CLIPSIBLINGS | WS_VISIBLE, 0, scene.parent);
            scene.sibling = CreateColourWindow("Sibling", RGB(200, 60, 200), RECT{100, 60, 220, 160},
                                               WS_CHILD | WS_BORDER | WS_CLIPSIBLINGS | WS_VISIBLE, 0, scene.parent);
            scene.back = CreateColourWindow("Back", RGB(200, 30, 30), RECT{20, 20, 260, 200}, shown);
            scene.middle = CreateColourWindow("Middle", RGB(30, 200, 30), RECT{120, 90, 460, 270}, shown);
            scene.front = CreateColourWindow("Front", RGB(30, 30, 200), RECT{220, 160, 560, 340}, shown);
        });
    }

    std::vector<HWND> All() const {
        return {scene.back, scene.middle, scene.front, scene.icon, scene.parent, scene.child, scene.sibling};
    }

    void AskForEveryRegion() {
        for (HWND hwnd : All()) {
            const Window* window = LookupWindow(hwnd);
            if (window == nullptr) continue;
            VisibleRegion(*window, false);
            VisibleRegion(*window, true);
        }
    }

    // The front-most top-level window and the front-most child of the parent.
    void AskForTheFrontWindows() {
        VisibleRegion(*LookupWindow(Windows().TopLevelWindows().front()), false);
        VisibleRegion(*LookupWindow(LookupWindow(scene.parent)->children.front()), false);
    }

    // The back-most top-level window and the back-most child of the parent,
    // each asked for alone, with nothing kept for the windows in front of them.
    void AskForTheBackWindowsAlone() {
        for (HWND hwnd : All()) ForgetKeptRegions(*LookupWindow(hwnd));
        VisibleRegion(*LookupWindow(Windows().TopLevelWindows().back()), false);
        VisibleRegion(*LookupWindow(LookupWindow(scene.parent)->children.back()), false);
    }

    void ExpectEveryKeptRegionFresh() {
        for (HWND hwnd : All()) {
            if (LookupWindow(hwnd) == nullptr) continue;
            Window& window = *LookupWindow(hwnd);
            for (const bool client : {false, true}) {
                const std::vector<Box> kept = BoxesOf(VisibleRegion(window, client));
                ForgetKeptRegions(window);
                EXPECT_EQ(kept, BoxesOf(VisibleRegion(window, client)))
                    << "window " << window.title << (client ? ", client area" : ", whole");
            }
        }
    }

    Worker* worker = nullptr;
    Scene scene;
};

TEST_P(VisibleRegionTest, AKeptRegionIsTheOneWorkedOutAfresh) {
    Do(*worker, [this] {
        AskForEveryRegion();
        GetParam().act(scene);
        ExpectEveryKeptRegionFresh();
    });
}

// What was worked out for the windows behind the front one holds only as
// long as nothing changed in front of them; a look at the front window alone
// in between does not vouch for them.
TEST_P(VisibleRegionTest, AKeptRegionIsTheOneWorkedOutAfreshAfterALookAtTheFrontWindowOnly) {
    Do(*worker, [this] {
        AskForEveryRegion();
        AskForTheFrontWindows();
        GetParam().act(scene);
        AskForTheFrontWindows();
        ExpectEveryKeptRegionFresh();
    });
}

// A window asked for on its own keeps what it shows only while nothing in
// front of it changes, whether or not the windows in front were asked for.
TEST_P(VisibleRegionTest, AKeptRegionIsTheOneWorkedOutAfreshAfterALookAtTheBackWindowOnly) {
    Do(*worker, [this] {
        AskForTheBackWindowsAlone();
        GetParam().act(scene);
        ExpectEveryKeptRegionFresh();
    });
}

// What each window waits to paint: the client's update region, the frame's,
// and the flags.
struct Marks {
    std::vector<Box> update, frame;
    bool framePending = false, titlePending = false, erasePending = false;
    bool operator==(const Marks&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Marks& m) {
    out << "update";
    for (const Box& b : m.update) out << " [" << b.left << "," << b.top << "," << b.right << "," << b.bottom << "]";
    out << " frame";
    for (const Box& b : m.frame) out << " [" << b.left << "," << b.top << "," << b.right << "," << b.bottom << "]";
    return out << " pending " << m.framePending << m.titlePending << m.erasePending;
}

// The whole screen invalidated at once, which hands each window the region
// kept for it, marks every window as the screen invalidated in two halves
// does, where the halves are cut down window by window.
TEST_P(VisibleRegionTest, TheWholeScreenInvalidatedMarksWhatItsHalvesMark) {
    Do(*worker, [this] {
        AskForEveryRegion();
        GetParam().act(scene);
        AskForEveryRegion();
        std::vector<HWND> windows = All();
        windows.push_back(Windows().DesktopHandle());
        const auto forget = [&] {
            for (HWND hwnd : windows) {
                if (Window* window = LookupWindow(hwnd)) {
                    window->paint.ClearUpdate();
                    window->paint.TakeFrame();
                    window->paint.TakeTitle();
                    window->erasePending = false;
                }
            }
        };
        // A frame that waits to be drawn whole, an icon's apart, draws what
        // of it shows, and is told as that region of the frame, as an update
        // region of the frame that covers all of it would be.
        const auto marks = [&] {
            std::vector<Marks> all;
            for (HWND hwnd : windows) {
                const Window* window = LookupWindow(hwnd);
                if (window == nullptr) continue;
                Region frame = window->paint.FrameUpdate();
                const bool wholeFrame = window->paint.FramePending() && !DrawsClassIcon(*window);
                if (wholeFrame) {
                    const RECT outer = Windows().WindowRectOnScreen(*window);
                    const RECT client = Windows().ClientRectOnScreen(*window);
                    frame = VisibleRegion(*window, false);
                    frame.Subtract(Region(Box::FromRect(client)));
                    frame.Translate(-outer.left, -outer.top);
                }
                all.push_back(Marks{BoxesOf(window->paint.Update()), BoxesOf(frame),
                                    window->paint.FramePending() && !wholeFrame, window->paint.TitlePending(),
                                    window->erasePending});
            }
            return all;
        };
        const INT width = static_cast<INT>(Windows().ScreenWidth()), height = static_cast<INT>(Windows().ScreenHeight());
        forget();
        InvalidateScreenRect(RECT{0, 0, static_cast<INT>(width / 2), height});
        InvalidateScreenRect(RECT{static_cast<INT>(width / 2), 0, width, height});
        const std::vector<Marks> halves = marks();
        forget();
        InvalidateScreenRect(RECT{0, 0, width, height});
        EXPECT_EQ(halves, marks());
    });
}

// The visible region of a top-level window, its rectangle on the screen less
// every window and icon title in front of it, with every subtraction done:
// the region arithmetic that skips the windows lying clear gets the same.
TEST_F(VisibleRegionTest, ATopLevelWindowShowsWhatNoWindowInFrontCovers) {
    Do(*worker, [this] {
        WindowManager& windows = Windows();
        for (HWND hwnd : windows.TopLevelWindows()) {
            Window& window = *LookupWindow(hwnd);
            if (!window.IsVisibleFlag()) continue;
            const RECT outer = windows.WindowRectOnScreen(window);
            Region expected(Box{outer.left, outer.top, outer.right, outer.bottom});
            expected.Intersect(Box{0, 0, windows.ScreenWidth(), windows.ScreenHeight()});
            for (HWND above : windows.TopLevelWindows()) {
                if (above == hwnd) break;
                const Window& front = *LookupWindow(above);
                if (!front.IsVisibleFlag()) continue;
                const RECT r = windows.WindowRectOnScreen(front);
                expected.Subtract(Region(Box{r.left, r.top, r.right, r.bottom}));
                if (front.IsMinimized()) {
                    const RECT t = IconTitleArea(front);
                    expected.Subtract(Region(Box{t.left, t.top, t.right, t.bottom}));
                }
            }
            ForgetKeptRegions(window);
            EXPECT_EQ(BoxesOf(expected), BoxesOf(VisibleRegion(window, false))) << "window " << window.title;
        }
    });
}

// When many windows that all moved wait to paint and ask for what they
// show one after another, the later asks get the regions of all of them
// worked out together: each is the region worked out afresh for that
// window alone.
TEST_F(VisibleRegionTest, WindowsThatAllMovedAndAskOneByOneGetTheRegionsWorkedOutAfresh) {
    Do(*worker, [this] {
        std::vector<HWND> crowd;
        for (int i = 0; i < 14; ++i) {
            const INT left = static_cast<INT>(10 + (i * 41) % 380), top = static_cast<INT>(15 + (i * 29) % 260);
            crowd.push_back(CreateColourWindow(("Crowd " + std::to_string(i)).c_str(), RGB(15 * i, 100, 200 - 10 * i),
                                               RECT{left, top, static_cast<INT>(left + 200), static_cast<INT>(top + 150)},
                                               WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        }
        ShowWindow(crowd[9], SW_MINIMIZE);
        AskForEveryRegion();
        for (std::size_t i = 0; i < crowd.size(); ++i) {
            RECT r;
            GetWindowRect(crowd[i], &r);
            const INT step = static_cast<INT>(i % 2 == 0 ? 7 : -5);
            SetWindowPos(crowd[i], 0, static_cast<INT>(r.left + step), static_cast<INT>(r.top + 3), 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
            InvalidateRect(crowd[i], nullptr, TRUE);
        }
        std::vector<HWND> all = All();
        all.insert(all.end(), crowd.begin(), crowd.end());
        std::vector<std::vector<Box>> kept;
        for (HWND hwnd : all) kept.push_back(BoxesOf(VisibleRegion(*LookupWindow(hwnd), false)));
        for (std::size_t i = 0; i < all.size(); ++i) {
            Window& window = *LookupWindow(all[i]);
            ForgetKeptRegions(window);
            EXPECT_EQ(kept[i], BoxesOf(VisibleRegion(window, false))) << "window " << window.title;
        }
    });
}

INSTANTIATE_TEST_SUITE_P(
    Changes, VisibleRegionTest,
    ::testing::Values(
        Change{"Moved", [](const Scene& s) { SetWindowPos(s.front, 0, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }},
        // The windows behind are asked for while the front one is away: on
        // its return they show again what they showed before it left.
        Change{"MovedAwayAndBack",
               [](const Scene& s) {
                   SetWindowPos(s.front, 0, 640, 420, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
                   for (HWND hwnd : {s.back, s.middle, s.icon, s.parent}) VisibleRegion(*LookupWindow(hwnd), false);
                   SetWindowPos(s.front, 0, 220, 160, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
               }},
        // The front window moves within the parent's rectangle, which cuts
        // the children's base, while it covers none of the windows behind
        // the parent either before or after.
        Change{"MovedOverTheParentOnly",
               [](const Scene& s) {
                   SetWindowPos(s.front, 0, 580, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
                   for (HWND hwnd : {s.child, s.sibling, s.back, s.middle}) VisibleRegion(*LookupWindow(hwnd), false);
                   SetWindowPos(s.front, 0, 560, 180, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
               }},
        Change{"Sized", [](const Scene& s) { SetWindowPos(s.middle, 0, 0, 0, 500, 100, SWP_NOMOVE | SWP_NOZORDER); }},
        Change{"Hidden", [](const Scene& s) { ShowWindow(s.front, SW_HIDE); }},
        Change{"Raised", [](const Scene& s) { BringWindowToTop(s.back); }},
        Change{"Lowered",
               [](const Scene& s) { SetWindowPos(s.front, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }},
        Change{"Minimised", [](const Scene& s) { ShowWindow(s.middle, SW_MINIMIZE); }},
        Change{"Restored", [](const Scene& s) { ShowWindow(s.icon, SW_RESTORE); }},
        Change{"Maximised", [](const Scene& s) { ShowWindow(s.back, SW_MAXIMIZE); }},
        Change{"IconRetitled", [](const Scene& s) { SetWindowText(s.icon, "A much longer title than before"); }},
        Change{"ParentMoved", [](const Scene& s) { SetWindowPos(s.parent, 0, 380, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }},
        Change{"ChildMoved", [](const Scene& s) { SetWindowPos(s.child, 0, 60, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }},
        Change{"ChildHidden", [](const Scene& s) { ShowWindow(s.child, SW_HIDE); }},
        Change{"ChildRaised", [](const Scene& s) { BringWindowToTop(s.child); }},
        Change{"SiblingHidden", [](const Scene& s) { ShowWindow(s.sibling, SW_HIDE); }},
        Change{"SiblingMovedAway",
               [](const Scene& s) { SetWindowPos(s.sibling, 0, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }},
        Change{"ChildClipsSiblingsNoMore",
               [](const Scene& s) {
                   SetWindowLong(s.child, GWL_STYLE, GetWindowLong(s.child, GWL_STYLE) & ~WS_CLIPSIBLINGS);
               }},
        Change{"ParentClipsChildrenNoMore",
               [](const Scene& s) {
                   SetWindowLong(s.parent, GWL_STYLE, GetWindowLong(s.parent, GWL_STYLE) & ~WS_CLIPCHILDREN);
               }},
        Change{"ParentCoveredByAnIcon", [](const Scene& s) { SetWindowPos(s.icon, HWND_TOP, 420, 60, 0, 0, SWP_NOSIZE); }},
        Change{"ParentHidden", [](const Scene& s) { ShowWindow(s.parent, SW_HIDE); }},
        Change{"ParentRaised", [](const Scene& s) { BringWindowToTop(s.parent); }},
        Change{"Destroyed", [](const Scene& s) { DestroyWindow(s.middle); }},
        Change{"Created",
               [](const Scene&) {
                   CreateColourWindow("New", RGB(90, 200, 90), RECT{100, 100, 450, 320}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
               }},
        Change{"GivenAMenu",
               [](const Scene& s) {
                   const HMENU menu = CreateMenu();
                   AppendMenu(menu, MF_STRING, 1, "&File");
                   SetMenu(s.front, menu);
               }},
        Change{"ChildGivenAnotherParent", [](const Scene& s) { SetParent(s.sibling, s.middle); }}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace win16::testing
