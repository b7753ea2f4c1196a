/*
 * Creates windows that each paint one solid colour, then checks that every pixel on the screen
 * agrees with a dump of the window state. A window's colour sits in its extra bytes, where the
 * window procedure reads it to paint and the checker reads it again as hex text from the dump. The
 * checker turns the dumped rectangles into a map holding the expected owner of each pixel, then
 * compares the real pixels with that map row by row and stops at the first that disagrees.
 */
#include "support/colour_windows.h"

#include <cstdio>
#include <vector>

#include "gdi/graphics.h"
#include "user/painting.h"
#include "user/user_internal.h"

namespace win16::host {
nlohmann::json DumpState(System& system);
}

namespace win16::testing {
namespace {

// Only the update rectangle is filled, so a part the system failed to invalidate keeps its old
// pixels and shows up in the check.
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

// A COLORREF holds red in its low byte, the screen holds blue there: RGB(0x12, 0x34, 0x56) is
// 0x00563412 and becomes 0x00123456.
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

// Right and bottom are exclusive. The rectangle is clipped to the screen, so windows partly or
// wholly outside it are fine, and an empty one writes nothing.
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

// The window is created hidden whatever `style` says, because its colour can be stored only once
// the handle exists; shown at once, it could paint before that. Returns 0 when creation fails.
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

namespace {

// The colour a dumped window paints its client area with, from its extra
// bytes; a window of another class has none (no pixel can match).
std::uint32_t DumpedColour(const nlohmann::json& window) {
    // The bytes come as two hex digits each, lowest byte first, so the loop reads them from the
    // fourth back to the first: "12345600" gives 0x00563412. The value 0xFF000000 can match no
    // pixel because the checker masks pixels to 24 bits.
    const std::string extra = window.value("extra", "");
    if (window.value("class", "") != "Colour" || extra.size() < 8) return 0xFF000000u;
    COLORREF colour = 0;
    for (int i = 3; i >= 0; --i) colour = (colour << 8) | static_cast<COLORREF>(std::stoul(extra.substr(i * 2, 2), nullptr, 16));
    return ScreenPixelOf(colour);
}

RECT DumpedRect(const nlohmann::json& rect) {
    return RECT{rect[0].get<INT>(), rect[1].get<INT>(), rect[2].get<INT>(), rect[3].get<INT>()};
}

std::string Describe(int x, int y, std::uint32_t pixel, const Expected& e, const std::vector<const nlohmann::json*>& front) {
    std::string owner = "the desktop";
    if (e.window >= 0) {
        const nlohmann::json& w = *front[static_cast<std::size_t>(e.window)];
        owner = "\"" + w.value("title", "") + "\" (hwnd " + std::to_string(w.value("hwnd", 0)) + ")" +
                (e.client ? ", client" : ", frame");
    }
    char text[64];
    std::snprintf(text, sizeof text, "pixel (%d, %d) is %06X", x, y, pixel);
    return std::string(text) + "; it belongs to " + owner;
}

}  // namespace

std::string CheckScreenTruth(const nlohmann::json& dump, const std::uint32_t* pixels) {
    const int width = dump["screen"]["width"].get<int>();
    const int height = dump["screen"]["height"].get<int>();
    std::vector<const nlohmann::json*> front;
    // The order of the dump is kept, and index 0 must be the front-most window, since it is filled
    // in last.
    for (const nlohmann::json& w : dump["windows"]) {
        if (w.value("visible", false)) front.push_back(&w);
    }
    std::vector<std::uint32_t> colours;
    for (const nlohmann::json* w : front) colours.push_back(DumpedColour(*w));
    // Painted back to front, so that the front-most window decides.
    std::vector<Expected> map(static_cast<std::size_t>(width * height));
    for (int i = static_cast<int>(front.size()) - 1; i >= 0; --i) {
        const nlohmann::json& w = *front[static_cast<std::size_t>(i)];
        // The whole rectangle is marked as frame first; the client area then overwrites its part,
        // and what remains is the border and caption.
        Fill(map, width, height, DumpedRect(w["rect"]), Expected{i, false});
        if (w.value("iconic", false)) {
            // The title under an icon is not in the dump; the desktop draws it.
            Window* window = LookupWindow(static_cast<HWND>(w.value("hwnd", 0)));
            // This looks up the live window, so the desktop that produced the dump must still be
            // running.
            if (window != nullptr) Fill(map, width, height, IconTitleArea(*window), Expected{i, false});
            continue;
        }
        Fill(map, width, height, DumpedRect(w["client"]), Expected{i, true});
    }
    const std::uint32_t desktop = ScreenPixelOf(GetSysColor(COLOR_BACKGROUND));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Expected e = map[static_cast<std::size_t>(y * width + x)];
            const std::uint32_t pixel = pixels[y * width + x] & 0xFFFFFF;
            bool good = true;
            if (e.window < 0) {
                good = pixel == desktop;
            } else if (e.client) {
                good = pixel == colours[static_cast<std::size_t>(e.window)];
            } else {
                // The look of a frame is not known here, so only the other windows' colours are
                // ruled out. Test colours should therefore differ from each other and from the
                // colours frames are drawn in.
                for (std::size_t other = 0; other < colours.size(); ++other) {
                    if (static_cast<int>(other) != e.window && pixel == colours[other]) good = false;
                }
            }
            if (!good) return Describe(x, y, pixel, e, front);
        }
    }
    return {};
}

std::string CheckScreenTruth() {
    System& system = System::Current();
    return CheckScreenTruth(host::DumpState(system), system.graphics().Pixels());
}

}  // namespace win16::testing
