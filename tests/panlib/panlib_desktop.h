// PANLIB loaded by the platform's loader into a fresh desktop in the test
// process, with application windows owned by a worker task and a stand-in
// for KORVANE's main window that records the notifications it is posted.
#pragma once

#include <string>
#include <vector>

#include "support/platform_test.h"

namespace win16::testing {

// The exports of PANLIB that the tests call, bound by name as KORVANE does.
struct PanlibCalls {
    void (*MoveAll)(HWND*, INT, INT) = nullptr;
    void (*SetAllPos)(LPWINDOWPOS, INT, INT) = nullptr;
    void (*ChangeVirtual)(LPWINDOWPOS, INT, INT) = nullptr;
    void (*CheckState)(LPWINDOWPOS, INT, INT) = nullptr;
    void (*Cascade)(LPWINDOWPOS) = nullptr;
    void (*Census)(LPWINDOWPOS) = nullptr;
    void (*TrueToVirtual)(RECT, LPWINDOWPOS, INT, INT) = nullptr;
    LRESULT (*CbtProc)(INT, WPARAM, LPARAM) = nullptr;
    LRESULT (*MouseProc)(INT, WPARAM, LPARAM) = nullptr;
    HHOOK (*SetCbtHook)(HINSTANCE, LPSTR, INT) = nullptr;
    HHOOK (*SetMouseHook)(HINSTANCE, LPSTR, INT) = nullptr;
    void (*FreeHook)(HHOOK) = nullptr;
};

// A notification as the stand-in main window received it.
struct Posted {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Posted&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Posted& posted);

class PanlibDesktopTest : public PlatformTest {
protected:
    void SetUp() override;

    // An overlapped window of the application task, shown normally.
    HWND App(const char* title, INT x, INT y, INT cx, INT cy, DWORD extraStyle = 0);
    // A child window of `parent` at (x, y) in its client area, as a tile.
    HWND Tile(HWND parent, INT x, INT y, INT cx, INT cy);
    // The stand-in main window titled "KorVane", owned by its own task.
    HWND StandIn(bool iconic);
    // Runs `body` in the application task.
    void InApp(std::function<void()> body) { Do(*app, std::move(body)); }
    // What the stand-in was posted since the last call, in order.
    std::vector<Posted> TakePosted();
    // Whether the stand-in has anything to repaint; validates it for the next look.
    bool StandInWasInvalidated();

    std::vector<INT> Rect(HWND hwnd) { return WindowRectOf(hwnd); }
    // A tile's rectangle in its parent's client coordinates, {x, y, cx, cy}.
    std::vector<INT> TilePlace(HWND tile);

    PanlibCalls panlib;
    HINSTANCE hPanlib = 0;
    Worker* app = nullptr;
    Worker* korvane = nullptr;
    HWND standIn = 0;
};

}  // namespace win16::testing
