// Fixed-seed random sequences of window operations on windows that paint
// their client areas in distinct solid colours. After every step the screen
// must be the picture that the state dump describes (see CheckScreenTruth).
// Every tenth step (KORVANE_WINDOW_TRUTH_FULL_REPAINT_EVERY) the screen
// must also be the one a full repaint gives. KORVANE_WINDOW_TRUTH_STEPS and
// KORVANE_WINDOW_TRUTH_SEED make the runs longer or different
// (scripts/soak-windows).
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "gdi/graphics.h"
#include "kernel/clock.h"
#include "kernel/task.h"
#include "support/colour_windows.h"
#include "support/platform_test.h"
#include "user/input.h"
#include "user/stacking_order.h"
#include "user/user_internal.h"

namespace win16::testing {
namespace {

// Puts windows on a small screen through random operations and stops at the first step whose
// result does not hold. The test reads the seed and the step count and hands them to RunSequence,
// which seeds the generator and calls Step in a loop. Step picks a live window and an operation,
// carries it out through the worker and returns a line describing it. RunSequence then checks the
// stacking order and the screen, and keeps the latest lines for the failure message. The choices
// come from one generator, so a seed replays its sequence while the windows behave the same.
unsigned long FromEnvironment(const char* name, unsigned long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoul(text, nullptr, 10) : fallback;
}

class WindowTruthTest : public PlatformTest {
protected:
    void SetUp() override {
        // The ranges that Step draws from fit this size: a left edge of -40 to 400 lets windows
        // hang over either side of a screen 480 wide. The size is set before the base SetUp runs.
        screenWidth = 480;
        screenHeight = 360;
        PlatformTest::SetUp();
        worker = &NewWorker();
    }

    // count must not be 0, as it is a divisor. The standard fixes the numbers mt19937 gives but
    // not those of its distributions, so a plain remainder keeps a seed's picks the same from one
    // library to another.
    unsigned Pick(unsigned count) { return static_cast<unsigned>(random() % count); }
    // Both ends are included: Between(90, 300) picks one of 211 values. high must not be below
    // low, since low - 1 would already ask Pick for one of 0.
    INT Between(int low, int high) { return static_cast<INT>(low + static_cast<int>(Pick(static_cast<unsigned>(high - low + 1)))); }

    // The windows still there, forgetting those destroyed with their owner.
    std::vector<HWND>& Live() {
        std::erase_if(live, [](HWND h) { return !IsWindow(h); });
        return live;
    }
    HWND AnyLive() { return Live().empty() ? 0 : live[Pick(static_cast<unsigned>(live.size()))]; }

    // Client colours differ from one another and, having odd components
    // below 255, from every colour the system draws frames and icons with.
    COLORREF NextColour() {
        ++made;
        // 127 is prime, so 127 windows made in a row all get different reds. The first one, with
        // made at 1, gets RGB(75, 199, 93).
        return RGB(1 + 2 * ((made * 37) % 127), 1 + 2 * ((made * 59 + 40) % 127), 1 + 2 * ((made * 83 + 90) % 127));
    }

    void Raw(RawKind kind, POINT at) {
        system().clock().Advance(10);
        RawEvent event{kind, Button::Left, at, 0};
        event.time = system().clock().Now();
        system().input().Queue(event);
    }

    std::string Step();
    std::string MiscountedWaitingToPaint() const;
    void RunSequence(unsigned long seed, unsigned long steps);

    // Frames and icons, which the screen truth judges only by the colours
    // they may not have, are also checked pixel for pixel against the screen
    // that repainting everything gives, every this many steps.
    const unsigned long fullRepaintEvery = FromEnvironment("KORVANE_WINDOW_TRUTH_FULL_REPAINT_EVERY", 10);

    Worker* worker = nullptr;
    std::mt19937 random;
    std::vector<HWND> live;
    unsigned made = 0;
};

// Does one random operation and says what it was.
std::string WindowTruthTest::Step() {
    // Separate steps never make a double click.
    system().clock().Advance(1000);
    const HWND target = AnyLive();
    const std::string on = " on " + std::to_string(target);
    // Fewer than three windows always means a create, so further down target is never 0 and the
    // operations have other windows to overlap.
    unsigned kind = target == 0 || Live().size() < 3 ? 0 : Pick(16);
    if (kind == 0 && live.size() < 9) {
        const RECT rect{Between(-40, 400), Between(-30, 300), 0, 0};
        // The far edges build on the corner already drawn. With a size of at least 90 by 60 and a
        // corner between -40,-30 and 400,300, the rectangle asked for always overlaps the screen.
        const RECT placed{rect.left, rect.top, static_cast<INT>(rect.left + Between(90, 300)),
                          static_cast<INT>(rect.top + Between(60, 220))};
        const bool owned = target != 0 && Pick(4) == 0;
        const DWORD exStyle = Pick(6) == 0 ? WS_EX_TOPMOST : 0;
        const DWORD style = Pick(5) == 0 ? WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE : WS_OVERLAPPEDWINDOW | WS_VISIBLE;
        HWND made = 0;
        const COLORREF colour = NextColour();
        Do(*worker, [&] { made = CreateColourWindow("W", colour, placed, style, exStyle, owned ? target : 0); });
        // The lambda fills in made, which here hides the colour counter of that name, so the
        // handle is there only once Do has run it.
        live.push_back(made);
        return "create " + std::to_string(made) + (owned ? " owned by " + std::to_string(target) : "") +
               (exStyle ? " topmost" : "");
    }
    // A 0 gets here only when nine windows exist. Drawing again from 1 to 15 keeps their number
    // bounded and still gives the step something to do.
    if (kind == 0) kind = 1 + Pick(15);
    switch (kind) {
    case 1:
        Do(*worker, [&] { DestroyWindow(target); });
        return "destroy" + on;
    case 2: {
        // A click where the window's client area, its caption or one of its
        // minimise and maximise boxes shows.
        enum Spot { kClient, kCaption, kMinimizeBox, kMaximizeBox };
        static const char* const kSpotNames[] = {"", "caption ", "minimise box ", "maximise box "};
        static const LRESULT kSpotHits[] = {HTCLIENT, HTCAPTION, HTREDUCE, HTZOOM};
        const Spot spot = Pick(3) != 0 ? kClient : static_cast<Spot>(1 + Pick(3));
        RECT client, outer;
        GetClientRect(target, &client);
        GetWindowRect(target, &outer);
        // right and bottom lie just outside the area, so a width of 200 gives 0 to 199. An empty
        // area would turn the range around, which the max prevents.
        POINT at{Between(client.left, std::max<int>(client.left, client.right - 1)),
                 Between(client.top, std::max<int>(client.top, client.bottom - 1))};
        ClientToScreen(target, &at);
        const INT boxY = static_cast<INT>(outer.top + 10);
        if (spot == kCaption) at = POINT{static_cast<INT>((outer.left + outer.right) / 2), boxY};
        if (spot == kMaximizeBox) at = POINT{static_cast<INT>(outer.right - 13), boxY};
        if (spot == kMinimizeBox) at = POINT{static_cast<INT>(outer.right - 31), boxY};
        // At a point that is off the screen or covered, a click would not reach target, so none is
        // made and the step ends there.
        if (IsIconic(target) || at.x < 0 || at.y < 0 || at.x >= screenWidth || at.y >= screenHeight ||
            WindowFromPoint(at) != target)
            return "no click" + on;
        LRESULT hit = HTCLIENT;
        Do(*worker, [&] { hit = SendMessage(target, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)); });
        // The popup windows made above have a caption but no minimise and maximise boxes, so the
        // answer can differ from the spot aimed at, and a click would not be what the returned
        // line says.
        if (hit != kSpotHits[spot]) return "no click" + on;
        Raw(RawKind::MouseMove, at);
        Raw(RawKind::ButtonDown, at);
        Raw(RawKind::ButtonUp, at);
        Run();
        return std::string(kSpotNames[spot]) + "click " + std::to_string(at.x) + "," + std::to_string(at.y) + on;
    }
    case 3:
        Do(*worker, [&] { SetActiveWindow(target); });
        return "SetActiveWindow" + on;
    case 4:
        Do(*worker, [&] { BringWindowToTop(target); });
        return "BringWindowToTop" + on;
    case 5: {
        static const HWND kPlaces[] = {HWND_TOP, HWND_BOTTOM, HWND_TOPMOST, HWND_NOTOPMOST};
        const HWND after = Pick(5) == 0 ? AnyLive() : kPlaces[Pick(4)];
        const UINT flags = SWP_NOMOVE | SWP_NOSIZE | (Pick(2) ? SWP_NOACTIVATE : 0);
        Do(*worker, [&] { SetWindowPos(target, after, 0, 0, 0, 0, flags); });
        return "SetWindowPos after " + std::to_string(after) + " flags " + std::to_string(flags) + on;
    }
    case 6:
    case 7: {
        const INT x = Between(-60, 420), y = Between(-40, 320);
        Do(*worker, [&] { SetWindowPos(target, 0, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); });
        return "move to " + std::to_string(x) + "," + std::to_string(y) + on;
    }
    case 8: {
        const INT cx = Between(60, 320), cy = Between(40, 240);
        Do(*worker, [&] { SetWindowPos(target, 0, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE); });
        return "size to " + std::to_string(cx) + "x" + std::to_string(cy) + on;
    }
    case 9: {
        static const INT kShows[] = {SW_SHOW, SW_SHOWNA, SW_SHOWNOACTIVATE};
        const INT show = kShows[Pick(3)];
        Do(*worker, [&] { ShowWindow(target, show); });
        return "ShowWindow " + std::to_string(show) + on;
    }
    case 10:
        Do(*worker, [&] { ShowWindow(target, SW_HIDE); });
        return "hide" + on;
    case 11: {
        const INT show = Pick(2) ? SW_MINIMIZE : SW_SHOWMINNOACTIVE;
        Do(*worker, [&] { ShowWindow(target, show); });
        return "minimise " + std::to_string(show) + on;
    }
    case 12:
        Do(*worker, [&] { ShowWindow(target, SW_SHOWMAXIMIZED); });
        return "maximise" + on;
    case 13:
    case 14: {
        const INT show = Pick(2) ? SW_RESTORE : SW_SHOWNOACTIVATE;
        Do(*worker, [&] { ShowWindow(target, show); });
        return "restore " + std::to_string(show) + on;
    }
    default: {
        // A deferred batch: two windows move and change places at once.
        const HWND other = AnyLive();
        const INT x = Between(-20, 380), y = Between(-20, 280);
        Do(*worker, [&] {
            HDWP batch = BeginDeferWindowPos(2);
            // Each call may return a different handle, so the result must be carried into the next
            // one. The second entry leaves other where it is and places it just behind target;
            // both may be the same window.
            batch = DeferWindowPos(batch, target, HWND_TOP, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
            batch = DeferWindowPos(batch, other, target, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            EndDeferWindowPos(batch);
        });
        return "deferred batch" + on + " and " + std::to_string(other);
    }
    }
}

// "" when the counts of windows waiting to paint, kept for the worker and
// for the desktop's task, are what a look at every window gives.
std::string WindowTruthTest::MiscountedWaitingToPaint() const {
    for (const HTASK task : {worker->task->Handle(), Windows().Desktop().task}) {
        const std::size_t kept = Windows().WaitingToPaint(task), counted = Windows().CountWaitingToPaint(task);
        if (kept != counted)
            return "task " + std::to_string(task) + " counts " + std::to_string(kept) + " windows waiting to paint, " +
                   std::to_string(counted) + " wait";
    }
    return "";
}

void WindowTruthTest::RunSequence(unsigned long seed, unsigned long steps) {
    random.seed(static_cast<std::mt19937::result_type>(seed));
    std::deque<std::string> recent;
    for (unsigned long step = 0; step < steps; ++step) {
        recent.push_back(Step());
        if (recent.size() > 12) recent.pop_front();
        std::string fault = StackingOrder(Windows()).Broken(Windows().Desktop());
        if (fault.empty()) fault = MiscountedWaitingToPaint();
        if (fault.empty()) fault = CheckScreenTruth();
        if (fault.empty() && step % fullRepaintEvery == 0) fault = DifferenceFromAFullRepaint(*worker);
        if (fault.empty()) continue;
        std::string story;
        for (const std::string& line : recent) story += "\n  " + line;
        FAIL() << "seed " << seed << ", step " << step << ": " << fault << "\nafter:" << story;
    }
}

TEST_F(WindowTruthTest, TheScreenAlwaysShowsWhatTheStateDescribes) {
    const unsigned long seed = FromEnvironment("KORVANE_WINDOW_TRUTH_SEED", 1);
    const unsigned long steps = FromEnvironment("KORVANE_WINDOW_TRUTH_STEPS", 2500);
    RunSequence(seed, steps);
}

}  // namespace
}  // namespace win16::testing
