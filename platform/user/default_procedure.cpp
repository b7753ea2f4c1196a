// DefWindowProc: what a window does with the messages its procedure leaves.
#include <algorithm>
#include <cstring>

#include "user/frame_painter.h"
#include "user/menu.h"
#include "user/metrics.h"
#include "user/modal_loop.h"
#include "user/painting.h"
#include "user/task_switching.h"
#include "user/user_internal.h"

namespace win16 {

void RunMoveSizeLoop(Window& window, WPARAM command);

static LRESULT CopyTextOut(const Window& window, WPARAM size, LPARAM lParam) {
    char* buffer = PTR_FROM_LPARAM(char*, lParam);
    if (buffer == nullptr || size == 0) return 0;
    const std::size_t length = std::min<std::size_t>(window.title.size(), size - 1u);
    std::memcpy(buffer, window.title.data(), length);
    buffer[length] = '\0';
    return static_cast<LRESULT>(length);
}

static void SetTitle(Window& window, LPCSTR text) {
    if (window.IsMinimized()) InvalidateScreenRect(IconTitleArea(window));
    window.title = text == nullptr ? "" : text;
    // An icon's title takes another width under it.
    Windows().NoteTreeChange();
    if (window.IsMinimized()) InvalidateScreenRect(IconTitleArea(window));
    if (!window.IsChild()) window.paint.MarkWholeFrame();
    // A child's text is part of its contents (buttons, static text).
    else InvalidateRect(window.handle, nullptr, TRUE);
}

static HCURSOR SystemCursor(LPCSTR name) { return LoadCursor(0, name); }

// The pointer over a window that leaves it to the default: sizing arrows
// over the frame and its corners, the class cursor over the client area (the
// arrow for the platform's own classes), the arrow elsewhere. A parent asked
// by its child leaves the choice to the child.
static LRESULT SetDefaultCursor(const Window& window, HWND target, INT hitTest) {
    if (target != window.handle) return FALSE;
    switch (hitTest) {
    case HTLEFT: case HTRIGHT: SetCursor(SystemCursor(IDC_SIZEWE)); return TRUE;
    case HTTOP: case HTBOTTOM: SetCursor(SystemCursor(IDC_SIZENS)); return TRUE;
    case HTTOPLEFT: case HTBOTTOMRIGHT: SetCursor(SystemCursor(IDC_SIZENWSE)); return TRUE;
    case HTTOPRIGHT: case HTBOTTOMLEFT: SetCursor(SystemCursor(IDC_SIZENESW)); return TRUE;
    case HTCLIENT: {
        const WindowClass* windowClass = window.windowClass;
        if (windowClass != nullptr && windowClass->cursor != 0) SetCursor(windowClass->cursor);
        else if (windowClass == nullptr || windowClass->module == 0) SetCursor(SystemCursor(IDC_ARROW));
        // A program's class without a cursor sets its own, as on Windows.
        return windowClass != nullptr && windowClass->cursor != 0;
    }
    default: SetCursor(SystemCursor(IDC_ARROW)); return TRUE;
    }
}

static LRESULT OnWindowPosChanged(Window& window, const WINDOWPOS* position) {
    if (position == nullptr) return 0;
    const HWND handle = window.handle;
    WindowManager& windows = Windows();
    if (!(position->flags & SWP_NOMOVE)) {
        // A child's rectangle is kept in its parent's client coordinates and
        // a top-level window's on the screen, which is what WM_MOVE reports:
        // the client area's corner within the rectangle, with no walk up the
        // tree. A popup that SetParent put inside another window reports its
        // corner on the screen.
        POINT origin;
        if (window.IsChild() || windows.IsTopLevel(window)) {
            const RECT client = ClientRectWithin(window.rect, windows.StyleOf(window));
            origin = POINT{client.left, client.top};
        } else {
            origin = windows.ClientOrigin(window);
        }
        SendToWindow(window, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    }
    Window* target = LookupWindow(handle);
    if (target != nullptr && !(position->flags & SWP_NOSIZE)) {
        const RECT client = windows.ClientRect(*target);
        const WPARAM kind = target->IsMinimized() ? SIZE_MINIMIZED : target->IsMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED;
        SendToWindow(*target, WM_SIZE, kind, MAKELPARAM(client.right, client.bottom));
    }
    return 0;
}

static LRESULT OnSystemCommand(Window& window, WPARAM command, LPARAM lParam) {
    const HWND handle = window.handle;
    switch (command & 0xFFF0) {
    case SC_CLOSE:
        SendToWindow(window, WM_CLOSE, 0, 0);
        return 0;
    case SC_MINIMIZE:
        ShowWindow(handle, SW_MINIMIZE);
        return 0;
    case SC_MAXIMIZE:
        ShowWindow(handle, SW_MAXIMIZE);
        return 0;
    case SC_MOVE:
        if (!window.IsMaximized()) RunMoveSizeLoop(window, command);
        return 0;
    case SC_SIZE:
        if (!window.IsMaximized() && !window.IsMinimized() && (window.style & WS_THICKFRAME)) RunMoveSizeLoop(window, command);
        return 0;
    case SC_MOUSEMENU:
    case SC_KEYMENU:
        RunMenuLoop(window, command, lParam);
        return 0;
    case SC_RESTORE:
        // An icon is asked whether it may open; only TRUE opens it.
        if (window.IsMinimized() && SendToWindow(window, WM_QUERYOPEN, 0, 0) == 0) return 0;
        ShowWindow(handle, SW_RESTORE);
        return 0;
    case SC_NEXTWINDOW:
    case SC_PREVWINDOW:
        SwitchToNextWindow((command & 0xFFF0) == SC_PREVWINDOW);
        return 0;
    case SC_TASKLIST:
        OpenTaskList();
        return 0;
    default:
        return 0;
    }
}

// A caption box acts when the button is released over it, as a button does;
// released elsewhere, or with Escape, nothing happens. Like the other
// tracking loops it lets no other task run meanwhile.
static bool TrackCaptionBox(Window& window, WPARAM hitTest) {
    const HWND handle = window.handle;
    ModalLoop loop(handle, LoopCapture::Take, LoopScheduling::Exclusive);
    MSG message;
    while (loop.Next(message)) {
        if (message.message == WM_LBUTTONUP) {
            Window* target = LookupWindow(handle);
            return target != nullptr &&
                   SendToWindow(*target, WM_NCHITTEST, 0, MAKELPARAM(message.pt.x, message.pt.y)) == static_cast<LRESULT>(hitTest);
        }
        if ((message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) && message.wParam == VK_ESCAPE) break;
        if (message.message < WM_MOUSEFIRST || message.message > WM_MOUSELAST) DispatchMessage(&message);
    }
    return false;
}

static LRESULT OnNonClientButtonDown(Window& window, WPARAM hitTest, LPARAM lParam) {
    // The menu bar and the system-menu box open their menus.
    if (hitTest == HTMENU || hitTest == HTSYSMENU)
        return SendToWindow(window, WM_SYSCOMMAND, static_cast<WPARAM>(SC_MOUSEMENU | hitTest), lParam);
    // The tracking loops start where the button went down, which the point
    // passed on tells.
    if (hitTest == HTCAPTION) return SendToWindow(window, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
    if (hitTest >= HTLEFT && hitTest <= HTBOTTOMRIGHT)
        return SendToWindow(window, WM_SYSCOMMAND, static_cast<WPARAM>(SC_SIZE + (hitTest - HTLEFT + 1)), lParam);
    if (hitTest != HTREDUCE && hitTest != HTZOOM) return 0;
    const HWND handle = window.handle;
    if (!TrackCaptionBox(window, hitTest)) return 0;
    Window* target = LookupWindow(handle);
    if (target == nullptr) return 0;
    if (hitTest == HTREDUCE) return SendToWindow(*target, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    return SendToWindow(*target, WM_SYSCOMMAND, target->IsMaximized() ? SC_RESTORE : SC_MAXIMIZE, 0);
}

static LRESULT OnNonClientDoubleClick(Window& window, WPARAM hitTest) {
    if (hitTest == HTCAPTION) {
        if (window.IsMinimized()) return SendToWindow(window, WM_SYSCOMMAND, SC_RESTORE, 0);
        if (window.style & WS_MAXIMIZEBOX)
            return SendToWindow(window, WM_SYSCOMMAND, window.IsMaximized() ? SC_RESTORE : SC_MAXIMIZE, 0);
        return 0;
    }
    if (hitTest == HTSYSMENU) return SendToWindow(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    return 0;
}

// Keys with Alt reach the top-level window's system commands: Alt+F4
// closes it, Alt+Tab and Alt+Esc switch to another window, and Alt
// pressed and released alone, or F10, selects its menu.
static void SendKeyMenu(Window& window, WORD letter) {
    Window* top = Windows().TopLevelOf(window);
    if (top != nullptr) SendToWindow(*top, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(letter));
}

static LRESULT OnSystemKey(Window& window, WPARAM key, LPARAM lParam) {
    const bool alt = (static_cast<DWORD>(lParam) & (1u << 29)) != 0;
    const bool repeat = (static_cast<DWORD>(lParam) & (1u << 30)) != 0;
    MenuSystem& menus = Menus();
    if (key == VK_MENU) {
        if (!repeat) menus.altAlone = true;
        return 0;
    }
    menus.altAlone = false;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    if (key == VK_F4 && alt) {
        Window* top = Windows().TopLevelOf(window);
        if (top != nullptr) SendToWindow(*top, WM_SYSCOMMAND, SC_CLOSE, 0);
    } else if (key == VK_TAB && alt && !repeat) {
        RunSwitchLoop(window, shift);
    } else if (key == VK_ESCAPE && alt && !repeat) {
        Window* top = Windows().TopLevelOf(window);
        if (top != nullptr) SendToWindow(*top, WM_SYSCOMMAND, shift ? SC_PREVWINDOW : SC_NEXTWINDOW, 0);
    } else if (key == VK_F10) {
        SendKeyMenu(window, 0);
    }
    return 0;
}

static LRESULT OnSystemKeyUp(Window& window, WPARAM key) {
    MenuSystem& menus = Menus();
    if (key != VK_MENU || !menus.altAlone) return 0;
    menus.altAlone = false;
    SendKeyMenu(window, 0);
    return 0;
}

// Alt with a character opens the menu it names (Alt+Space the system menu).
static LRESULT OnSystemCharacter(Window& window, WPARAM character, LPARAM lParam) {
    const bool alt = (static_cast<DWORD>(lParam) & (1u << 29)) != 0;
    if (alt && character != 0x1B && character != '\t' && character != '\r') SendKeyMenu(window, static_cast<WORD>(character));
    return 0;
}

}  // namespace win16

using namespace win16;

WIN16API LRESULT DefWindowProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    Window* window = LookupWindow(hwnd);
    if (window == nullptr) return 0;
    WindowManager& windows = Windows();
    switch (uMsg) {
    case WM_NCCREATE: {
        const auto* create = PTR_FROM_LPARAM(const CREATESTRUCT*, lParam);
        if (create != nullptr) window->title = create->lpszName == nullptr ? "" : create->lpszName;
        windows.NoteTreeChange();
        return TRUE;
    }
    case WM_NCHITTEST:
        return HitTestFrame(windows.LayoutOnScreen(*window), windows.StyleOf(*window),
                            POINT{static_cast<INT>(LOWORD(lParam)), static_cast<INT>(HIWORD(lParam))});
    case WM_SETTEXT:
        SetTitle(*window, PTR_FROM_LPARAM(LPCSTR, lParam));
        return TRUE;
    case WM_GETTEXT:
        return CopyTextOut(*window, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(window->title.size());
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN:
        return TRUE;
    case WM_WINDOWPOSCHANGED:
        return OnWindowPosChanged(*window, PTR_FROM_LPARAM(const WINDOWPOS*, lParam));
    case WM_ACTIVATE:
        if (wParam != WA_INACTIVE && !window->IsMinimized()) SetFocus(hwnd);
        return 0;
    case WM_NCACTIVATE:
        if (window->IsMinimized()) {
            // An icon shows its activation in the title under it.
            window->paint.MarkWholeFrame();
            window->paint.MarkTitle();
        } else {
            // Only the caption (and a frame band coloured by activation)
            // looks different: the rest of the frame stays as it is.
            window->paint.UniteFrameUpdate(
                FramePainter::ActivationColoured(Windows().WindowRectOnScreen(*window), Windows().StyleOf(*window)));
        }
        return TRUE;
    case WM_SETCURSOR:
        // A child lets its parent decide first.
        if (window->IsChild() && SendToWindow(window->parent, WM_SETCURSOR, wParam, lParam) != 0) return TRUE;
        return SetDefaultCursor(*window, static_cast<HWND>(wParam), static_cast<INT>(static_cast<std::int16_t>(LOWORD(lParam))));
    case WM_MOUSEACTIVATE:
        // A child lets its parent answer first.
        if (window->IsChild()) {
            if (const LRESULT answer = SendToWindow(window->parent, WM_MOUSEACTIVATE, wParam, lParam)) return answer;
        }
        return MA_ACTIVATE;
    case WM_CANCELMODE:
        // Outside a modal loop, a window that holds the mouse lets it go.
        if (GetCapture() == hwnd) ReleaseCapture();
        return 0;
    case WM_NCPAINT:
        PaintFrame(*window);
        return 0;
    case WM_ERASEBKGND:
        return EraseBackground(*window, static_cast<HDC>(wParam)) ? 1 : 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(hwnd, &paint);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_SYSCOMMAND:
        return OnSystemCommand(*window, wParam, lParam);
    case WM_NCLBUTTONDOWN:
        return OnNonClientButtonDown(*window, wParam, lParam);
    case WM_NCLBUTTONDBLCLK:
        return OnNonClientDoubleClick(*window, wParam);
    case WM_SYSKEYDOWN:
        return OnSystemKey(*window, wParam, lParam);
    case WM_SYSKEYUP:
        return OnSystemKeyUp(*window, wParam);
    case WM_SYSCHAR:
        return OnSystemCharacter(*window, wParam, lParam);
    case WM_KEYDOWN:
        Menus().altAlone = false;
        return 0;
    default:
        return 0;
    }
}
