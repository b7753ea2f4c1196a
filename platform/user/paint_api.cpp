// BeginPaint, EndPaint, GetDC and the invalidation calls.
#include <pixman.h>

#include "gdi/graphics.h"
#include "gdi/operations.h"
#include "kernel/scheduler.h"
#include "user/painting.h"
#include "user/user_internal.h"

namespace win16 {

// Invalidation gathers in a window's update region, in client coordinates, until BeginPaint takes
// it over and hands out a DC clipped to it. What waits in the frame or as a class icon is kept
// apart, and UpdateWindow has it painted before it sends WM_PAINT. Each DC is made for the screen,
// with its clip in screen coordinates and its origin at the window's corner, and lives until
// EndPaint or ReleaseDC deletes it.
static Graphics& Gdi() { return System::Current().graphics(); }

// A DC on the window's client area or all of it, clipped to what shows.
static HDC CreateDcFor(Window& window, bool client) {
    WindowManager& windows = Windows();
    const RECT area = client ? windows.ClientRectOnScreen(window) : windows.WindowRectOnScreen(window);
    return Gdi().CreateScreenDC(area.left, area.top, *VisibleRegion(window, client).native());
}

// BeginPaint's DC: the client area, clipped to what shows of `update`
// (client coordinates).
static HDC CreatePaintDcFor(Window& window, Region update) {
    const RECT area = Windows().ClientRectOnScreen(window);
    update.Translate(area.left, area.top);
    // After the whole screen was invalidated the update region is what the
    // client area shows already, and equal regions are told apart from
    // others by their extents before a box is compared.
    const Region& visible = VisibleRegion(window, true);
    if (!pixman_region32_equal(update.native(), visible.native())) update.Intersect(visible);
    // Painting a window in full: its children come after it.
    RepaintChildrenUnder(window, update);
    return Gdi().CreateScreenDC(area.left, area.top, std::move(update));
}

// Returns 0 when the class has no background; when `temporary` comes back true, the caller must
// delete the brush.
static HBRUSH BackgroundBrush(const Window& window, bool& temporary) {
    temporary = false;
    HBRUSH brush = window.windowClass->background;
    // COLOR_* + 1 names a system colour instead of a brush.
    if (brush != 0 && brush <= COLOR_BTNHIGHLIGHT + 1) {
        temporary = true;
        // A class background of 6 gives system colour 5.
        return gdi::CreateSolidBrush(Gdi(), gdi::GetSysColor(static_cast<INT>(brush - 1)));
    }
    return brush;
}

bool EraseBackground(Window& window, HDC hdc) {
    bool temporary = false;
    const HBRUSH brush = BackgroundBrush(window, temporary);
    if (brush == 0) return false;
    const RECT client = Windows().ClientRect(window);
    gdi::FillRect(Gdi(), hdc, &client, brush);
    if (temporary) gdi::DeleteObject(Gdi(), brush);
    return true;
}

}  // namespace win16

using namespace win16;

WIN16API HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT lpps) {
    Window* window = LookupWindow(hwnd);
    if (window == nullptr || lpps == nullptr) return 0;
    Region update = window->paint.TakeUpdate();
    const bool erase = window->erasePending;
    window->erasePending = false;
    const bool nothing = update.Empty();
    const Box box = update.Extents();
    const HDC hdc = CreatePaintDcFor(*window, std::move(update));
    *lpps = PAINTSTRUCT{};
    lpps->hdc = hdc;
    const RECT client = Windows().ClientRect(*window);
    // Each edge is held to the client area on its own: a window made smaller
    // keeps what it had to paint beyond its new edges, and the rectangle then
    // comes out inverted rather than empty.
    const Box painted{std::max(box.left, 0), std::max(box.top, 0), std::min<int>(box.right, client.right),
                      std::min<int>(box.bottom, client.bottom)};
    lpps->rcPaint = nothing ? RECT{0, 0, 0, 0} : painted.ToRect();
    lpps->fErase = TRUE;
    if (erase) lpps->fErase = SendToWindow(hwnd, WM_ERASEBKGND, hdc, 0) != 0 ? FALSE : TRUE;
    return hdc;
}

// The update region was emptied by BeginPaint, so just the DC is left to delete.
WIN16API void EndPaint(HWND /*hwnd*/, const PAINTSTRUCT* lpps) {
    if (lpps != nullptr && lpps->hdc != 0) System::Current().graphics().DeleteScreenDC(lpps->hdc);
}

WIN16API HDC GetDC(HWND hwnd) {
    if (hwnd == 0) {
        // The screen's DC is clipped to the screen alone, so it draws over windows too.
        const Region screen(Box{0, 0, Windows().ScreenWidth(), Windows().ScreenHeight()});
        return System::Current().graphics().CreateScreenDC(0, 0, *screen.native());
    }
    Window* window = LookupWindow(hwnd);
    return window == nullptr ? 0 : CreateDcFor(*window, true);
}

WIN16API HDC GetWindowDC(HWND hwnd) {
    if (hwnd == 0) return GetDC(0);
    Window* window = LookupWindow(hwnd);
    return window == nullptr ? 0 : CreateDcFor(*window, false);
}

WIN16API INT ReleaseDC(HWND /*hwnd*/, HDC hdc) {
    if (hdc == 0) return 0;
    System::Current().graphics().DeleteScreenDC(hdc);
    return 1;
}

WIN16API void InvalidateRect(HWND hwnd, LPCRECT lprc, BOOL fErase) {
    WindowManager& windows = Windows();
    if (hwnd == 0) {
        InvalidateScreenRect(Box{0, 0, windows.ScreenWidth(), windows.ScreenHeight()}.ToRect());
        return;
    }
    Window* window = LookupWindow(hwnd);
    if (window == nullptr) return;
    const RECT client = windows.ClientRect(*window);
    Region area(Box{client.left, client.top, client.right, client.bottom});
    if (lprc != nullptr) area.Intersect(Box{lprc->left, lprc->top, lprc->right, lprc->bottom});
    if (area.Empty()) return;
    if (DrawsClassIcon(*window)) window->paint.MarkWholeFrame();
    else {
        window->paint.UniteUpdate(std::move(area));
        if (fErase) window->erasePending = true;
    }
    System::Current().scheduler().NoteActivity();
}

WIN16API void ValidateRect(HWND hwnd, LPCRECT lprc) {
    Window* window = LookupWindow(hwnd);
    if (window == nullptr) return;
    if (lprc == nullptr) {
        window->paint.ClearUpdate();
        window->erasePending = false;
        return;
    }
    window->paint.SubtractUpdate(Region(Box{lprc->left, lprc->top, lprc->right, lprc->bottom}));
}

WIN16API BOOL GetUpdateRect(HWND hwnd, LPRECT lprc, BOOL /*fErase*/) {
    Window* window = LookupWindow(hwnd);
    if (window == nullptr) return FALSE;
    const Region& update = window->paint.Update();
    const Box box = update.Extents();
    if (lprc != nullptr)
        *lprc = update.Empty() ? RECT{0, 0, 0, 0} : box.ToRect();
    return update.Empty() ? FALSE : TRUE;
}

static void UpdateTree(HWND hwnd) {
    Window* window = LookupWindow(hwnd);
    if (window == nullptr || !Windows().IsReallyVisible(*window)) return;
    if (window->paint.FrameWaits()) SendFramePaint(*window);
    if (Window* w = LookupWindow(hwnd); w != nullptr && !w->paint.Update().Empty()) SendToWindow(*w, WM_PAINT, 0, 0);
    if (Window* w = LookupWindow(hwnd)) {
        const std::vector<HWND> children = w->children;
        for (HWND child : children) UpdateTree(child);
    }
}

WIN16API void UpdateWindow(HWND hwnd) { UpdateTree(hwnd); }
