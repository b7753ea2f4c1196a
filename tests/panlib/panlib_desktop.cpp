/*
 * Sets up the desktop for the PANLIB tests and records what reaches a substitute main window.
 * SetUp creates two workers, loads the library in the application's one and binds its exports, so
 * it must come before the other helpers. StandIn opens its window in the second worker, and that
 * window's procedure fills a list and a paint counter. TakePosted and StandInWasInvalidated call
 * Run first, then read and reset them.
 */
#include "panlib_desktop.h"

#include <ostream>

namespace win16::testing {
namespace {

// Static because the window procedure is a plain callback with no fixture to reach; it outlives
// each test, so SetUp clears it.
std::vector<Posted>& PostedToStandIn() {
    static std::vector<Posted> posted;
    return posted;
}
int& StandInPaints() {
    static int paints = 0;
    return paints;
}

// Records the private notifications and counts the paints, which tell
// whether the hook library invalidated the window.
LRESULT StandInProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The upper bound is exclusive: WM_USER + 0xFF is recorded, WM_USER + 0x100 goes to
    // DefWindowProc.
    if (message >= WM_USER && message < WM_USER + 0x100) {
        PostedToStandIn().push_back(Posted{message, wParam, lParam});
        return 0;
    }
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        // BeginPaint validates the window; without it WM_PAINT would keep coming.
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        StandInPaints()++;
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// T comes from the PanlibCalls member, whose signature must match the export because the cast
// checks nothing. A missing name fails the test but lets the remaining names be tried.
template <typename T>
void Bind(HINSTANCE library, const char* name, T& call) {
    call = reinterpret_cast<T>(GetProcAddress(library, name));
    EXPECT_NE(call, nullptr) << name;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Posted& posted) {
    return out << "{0x" << std::hex << posted.message << ", " << std::dec << posted.wParam << ", 0x" << std::hex
               << posted.lParam << std::dec << "}";
}

void PanlibDesktopTest::SetUp() {
    PlatformTest::SetUp();
    PostedToStandIn().clear();
    StandInPaints() = 0;
    app = &NewWorker();
    korvane = &NewWorker();
    InApp([this] {
        RegisterTestClass();
        hPanlib = LoadLibrary("PANLIB");
    });
    // LoadLibrary reports failure as a value below 32, so nothing is bound from such a handle.
    ASSERT_GE(hPanlib, 32);
    Bind(hPanlib, "MOVEALLWINDOW", panlib.MoveAll);
    Bind(hPanlib, "SETALLWINDOWPOS", panlib.SetAllPos);
    Bind(hPanlib, "CHANGEVIRTUALWINDOW", panlib.ChangeVirtual);
    Bind(hPanlib, "CHECKSTATEWINDOW", panlib.CheckState);
    Bind(hPanlib, "SETCASCADEWINDOW", panlib.Cascade);
    Bind(hPanlib, "GETALLWINDOWHWND", panlib.Census);
    Bind(hPanlib, "TRUEPOINTTOVIRTUAL", panlib.TrueToVirtual);
    Bind(hPanlib, "CBTPROC", panlib.CbtProc);
    Bind(hPanlib, "MOUSEPROC", panlib.MouseProc);
    Bind(hPanlib, "SETCBTHOOK", panlib.SetCbtHook);
    Bind(hPanlib, "SETMOUSEHOOK", panlib.SetMouseHook);
    Bind(hPanlib, "FREEHOOK", panlib.FreeHook);
}

HWND PanlibDesktopTest::App(const char* title, INT x, INT y, INT cx, INT cy, DWORD extraStyle) {
    HWND hwnd = 0;
    InApp([&] {
        hwnd = CreateWindow("Test", title, WS_OVERLAPPEDWINDOW | extraStyle, x, y, cx, cy, 0, 0, 0, nullptr);
        ShowWindow(hwnd, SW_SHOWNORMAL);
    });
    return hwnd;
}

HWND PanlibDesktopTest::Tile(HWND parent, INT x, INT y, INT cx, INT cy) {
    HWND hwnd = 0;
    InApp([&] { hwnd = CreateWindow("Test", "", WS_CHILD | WS_VISIBLE | WS_BORDER, x, y, cx, cy, parent, 0, 0, nullptr); });
    return hwnd;
}

HWND PanlibDesktopTest::StandIn(bool iconic) {
    Do(*korvane, [&] {
        WNDCLASS c{};
        c.style = CS_GLOBALCLASS;
        c.lpfnWndProc = StandInProcedure;
        c.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
        c.lpszClassName = "StandIn";
        RegisterClass(&c);
        standIn = CreateWindow("StandIn", "KorVane", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 24, 201, 313, 0, 0,
                               0, nullptr);
        // Both show modes leave the active window as it was.
        ShowWindow(standIn, iconic ? SW_SHOWMINNOACTIVE : SW_SHOWNOACTIVATE);
    });
    EXPECT_NE(standIn, 0);
    EXPECT_EQ(FindWindow(nullptr, "KORVANE"), standIn);
    // Discards what creating and showing the window caused, so a test starts from zero.
    TakePosted();
    StandInWasInvalidated();
    return standIn;
}

std::vector<Posted> PanlibDesktopTest::TakePosted() {
    Run();
    std::vector<Posted> posted = std::move(PostedToStandIn());
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    PostedToStandIn().clear();
    return posted;
}

bool PanlibDesktopTest::StandInWasInvalidated() {
    Run();
    // Several invalidations can merge into one paint, so only zero or non-zero matters.
    const bool painted = StandInPaints() > 0;
    StandInPaints() = 0;
    return painted;
}

std::vector<INT> PanlibDesktopTest::TilePlace(HWND tile) {
    RECT r{};
    GetWindowRect(tile, &r);
    POINT origin{r.left, r.top};
    // Only the corner is converted; the size comes from the screen rectangle and includes the
    // border.
    ScreenToClient(GetParent(tile), &origin);
    return {origin.x, origin.y, static_cast<INT>(r.right - r.left), static_cast<INT>(r.bottom - r.top)};
}

}  // namespace win16::testing
