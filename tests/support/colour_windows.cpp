#include "support/colour_windows.h"

#include <cstdio>
#include <vector>

#include "user/painting.h"
#include "user/user_internal.h"

namespace win16::testing {
namespace {

LRESULT ColourProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        HBRUSH brush = CreateSolidBrush(ColourOf(hwnd));
        FillRect(dc, &paint.rcPaint, brush);
        DeleteObject(brush);
        EndPaint(hwnd, &paint);
        return 0;
    }
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

std::uint32_t ScreenPixelOf(COLORREF colour) {
    return (static_cast<std::uint32_t>(GetRValue(colour)) << 16) | (static_cast<std::uint32_t>(GetGValue(colour)) << 8) |
           GetBValue(colour);
}

// What the window state says of each pixel: which window decides it, and
// whether it lies in that window's client area.
struct Expected {
    int window = -1;  // index into the colours, -1 for the desktop
    bool client = false;
};

void Fill(std::vector<Expected>& map, int width, int height, RECT r, Expected value) {
    for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, height); ++y) {
        for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, width); ++x) map[y * width + x] = value;
    }
}

}  // namespace

void RegisterColourClass() {
    WNDCLASS c{};
    c.style = CS_GLOBALCLASS;
    c.lpfnWndProc = ColourProcedure;
    c.cbWndExtra = 4;
    c.lpszClassName = "Colour";
    RegisterClass(&c);
}

HWND CreateColourWindow(const char* title, COLORREF colour, RECT rect, DWORD style, DWORD exStyle, HWND owner) {
    RegisterColourClass();
    HWND hwnd = CreateWindowEx(exStyle, "Colour", title, style & ~static_cast<DWORD>(WS_VISIBLE), rect.left, rect.top,
                               static_cast<INT>(rect.right - rect.left), static_cast<INT>(rect.bottom - rect.top), owner, 0,
                               0, nullptr);
    if (hwnd == 0) return 0;
    SetWindowLong(hwnd, 0, static_cast<LONG>(colour));
    if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOWNORMAL);
    return hwnd;
}

COLORREF ColourOf(HWND hwnd) { return static_cast<COLORREF>(GetWindowLong(hwnd, 0)); }

std::string CheckScreenTruth(const std::uint32_t* pixels, int width, int height) {
    std::vector<HWND> front;
    for (HWND h = GetTopWindow(0); h != 0; h = GetWindow(h, GW_HWNDNEXT)) {
        if (IsWindowVisible(h)) front.push_back(h);
    }
    std::vector<std::uint32_t> colours;
    for (HWND h : front) colours.push_back(ScreenPixelOf(ColourOf(h)));
    // Painted back to front, so that the front-most window decides.
    std::vector<Expected> map(static_cast<std::size_t>(width * height));
    for (int i = static_cast<int>(front.size()) - 1; i >= 0; --i) {
        const HWND h = front[static_cast<std::size_t>(i)];
        RECT outer;
        GetWindowRect(h, &outer);
        Fill(map, width, height, outer, Expected{i, false});
        if (IsIconic(h)) {
            Fill(map, width, height, IconTitleArea(*LookupWindow(h)), Expected{i, false});
            continue;
        }
        RECT client;
        GetClientRect(h, &client);
        POINT origin{0, 0};
        ClientToScreen(h, &origin);
        OffsetRect(&client, origin.x, origin.y);
        Fill(map, width, height, client, Expected{i, true});
    }
    const std::uint32_t desktop = ScreenPixelOf(GetSysColor(COLOR_BACKGROUND));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Expected e = map[y * width + x];
            const std::uint32_t pixel = pixels[y * width + x] & 0xFFFFFF;
            bool good = true;
            if (e.window < 0) {
                good = pixel == desktop;
            } else if (e.client) {
                good = pixel == colours[static_cast<std::size_t>(e.window)];
            } else {
                for (std::size_t other = 0; other < colours.size(); ++other) {
                    if (static_cast<int>(other) != e.window && pixel == colours[other]) good = false;
                }
            }
            if (good) continue;
            char text[160];
            std::snprintf(text, sizeof text, "pixel (%d, %d) is %06X; it belongs to %s%s", x, y, pixel,
                          e.window < 0 ? "the desktop" : "window ",
                          e.window < 0 ? "" : (std::to_string(front[static_cast<std::size_t>(e.window)]) +
                                               (e.client ? " (client)" : " (frame)")).c_str());
            return text;
        }
    }
    return {};
}

}  // namespace win16::testing
