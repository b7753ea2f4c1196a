// The "button" class's push buttons, drawn as on Windows 3.1: a grey face
// with a white highlight and a grey shadow, a black border whose corner
// pixels are left out (the rounded look), twice as thick for the default
// button, the pressed look while the mouse is held down inside, and a dotted
// focus rectangle around the text. A click is the release inside the button
// (or the space bar's release while it has the focus) and reaches the parent
// as WM_COMMAND with the id and MAKELONG(hwnd, BN_CLICKED).
#include "win16.h"
#include "user/control.h"
#include "user/user_internal.h"

namespace win16 {

namespace {

constexpr WORD kPushed = 0x0004;   // BM_GETSTATE's highlight bit
constexpr WORD kFocused = 0x0008;  // BM_GETSTATE's focus bit
// BM_GETSTATE masks this bit out. It tells a mouse press from one by the space bar or BM_SETSTATE,
// which set kPushed alone.
constexpr WORD kTracking = 0x4000; // the mouse was pressed inside and is held

// The flags share one word in the window's extra bytes, so the procedure keeps no data of its own
// for a button.
WORD StateOf(HWND hwnd) { return GetWindowWord(hwnd, kButtonStateOffset); }

// Repaints only on a real change, and at once through UpdateWindow, so that a press or release
// shows before the caller goes on to Click. Nothing needs erasing, since Paint covers the whole
// client area.
void SetState(HWND hwnd, WORD state) {
    if (StateOf(hwnd) == state) return;
    SetWindowWord(hwnd, kButtonStateOffset, state);
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
}

void SetFlag(HWND hwnd, WORD flag, bool on) {
    const WORD state = StateOf(hwnd);
    SetState(hwnd, static_cast<WORD>(on ? (state | flag) : (state & ~flag)));
}

// The low four bits of the style hold the button type; the bits above them are separate flags.
bool IsDefault(HWND hwnd) { return (GetWindowLong(hwnd, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON; }

void Fill(HDC hdc, const Box& box, INT colour) {
    if (box.Empty()) return;
    const HBRUSH brush = CreateSolidBrush(GetSysColor(colour));
    const RECT rect = box.ToRect();
    FillRect(hdc, &rect, brush);
    DeleteObject(brush);
}

void DrawBorder(HDC hdc, const Box& r, int thickness) {
    Fill(hdc, r, COLOR_WINDOW);
    Fill(hdc, Box{r.left + 1, r.top, r.right - 1, r.top + thickness}, COLOR_WINDOWFRAME);
    Fill(hdc, Box{r.left + 1, r.bottom - thickness, r.right - 1, r.bottom}, COLOR_WINDOWFRAME);
    Fill(hdc, Box{r.left, r.top + 1, r.left + thickness, r.bottom - 1}, COLOR_WINDOWFRAME);
    Fill(hdc, Box{r.right - thickness, r.top + 1, r.right, r.bottom - 1}, COLOR_WINDOWFRAME);
}

// The face inside the border: raised, or sunken while pushed.
void DrawFace(HDC hdc, const Box& face, bool pushed) {
    Fill(hdc, face, COLOR_BTNFACE);
    if (pushed) {
        Fill(hdc, Box{face.left, face.top, face.right, face.top + 1}, COLOR_BTNSHADOW);
        Fill(hdc, Box{face.left, face.top, face.left + 1, face.bottom}, COLOR_BTNSHADOW);
        return;
    }
    Fill(hdc, Box{face.left, face.top, face.right - 1, face.top + 1}, COLOR_BTNHIGHLIGHT);
    Fill(hdc, Box{face.left, face.top, face.left + 1, face.bottom - 1}, COLOR_BTNHIGHLIGHT);
    Fill(hdc, Box{face.left, face.bottom - 2, face.right, face.bottom}, COLOR_BTNSHADOW);
    Fill(hdc, Box{face.right - 2, face.top, face.right, face.bottom}, COLOR_BTNSHADOW);
    Fill(hdc, Box{face.left + 1, face.bottom - 2, face.left + 2, face.bottom - 1}, COLOR_BTNFACE);
}

// The dotted rectangle stands two pixels left and right of the text and one
// above and below it, inside the face.
Box FocusBox(const Box& face, const Box& text) {
    const int left = (face.left + face.right - text.Width()) / 2 - 2;
    const int top = (face.top + face.bottom - text.Height()) / 2 - 1;
    return Box{left, top, left + text.Width() + 4, top + text.Height() + 2} & face;
}

void DrawLabel(HWND hwnd, HDC hdc, Box face, bool pushed, bool focused) {
    char text[256];
    const INT length = GetWindowText(hwnd, text, sizeof(text));
    if (pushed) face.Translate(1, 1);
    const HGDIOBJ previousFont = SelectControlFont(hwnd, hdc);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    RECT label = face.ToRect();
    DrawText(hdc, text, length, &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (focused && length > 0) {
        RECT extent = face.ToRect();
        DrawText(hdc, text, length, &extent, DT_CALCRECT | DT_SINGLELINE);
        DrawDottedFocusRect(hdc, FocusBox(face, Box::FromRect(extent)));
    }
    SelectObject(hdc, previousFont);
}

void Paint(HWND hwnd) {
    PAINTSTRUCT paint;
    const HDC hdc = BeginPaint(hwnd, &paint);
    RECT client;
    GetClientRect(hwnd, &client);
    const WORD state = StateOf(hwnd);
    const int thickness = IsDefault(hwnd) ? 2 : 1;
    DrawBorder(hdc, Box::FromRect(client), thickness);
    const Box face = Box::FromRect(client).Inflated(-thickness, -thickness);
    DrawFace(hdc, face, (state & kPushed) != 0);
    DrawLabel(hwnd, hdc, face, (state & kPushed) != 0, (state & kFocused) != 0);
    EndPaint(hwnd, &paint);
}

// The parent may destroy the button while it handles the message, so callers make this their last
// step.
void Click(HWND hwnd) {
    Window* window = LookupWindow(hwnd);
    if (window == nullptr || !window->IsChild()) return;
    SendMessage(window->parent, WM_COMMAND, window->id, MAKELPARAM(hwnd, BN_CLICKED));
}

bool PointInside(HWND hwnd, LPARAM lParam) {
    RECT client;
    GetClientRect(hwnd, &client);
    // The mouse messages carry the point as two signed 16-bit words.
    return Box::FromRect(client).Contains(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}

// Ends a mouse press. The click is decided before the flags are cleared, and the capture is given
// up before the parent hears of it, so that its handler finds the button up and the mouse free.
void ReleaseMouse(HWND hwnd, LPARAM lParam) {
    if (!(StateOf(hwnd) & kTracking)) return;
    const bool clicked = (StateOf(hwnd) & kPushed) && PointInside(hwnd, lParam);
    SetState(hwnd, static_cast<WORD>(StateOf(hwnd) & ~(kTracking | kPushed)));
    if (GetCapture() == hwnd) ReleaseCapture();
    if (clicked) Click(hwnd);
}

LRESULT DialogCode(HWND hwnd) {
    return DLGC_BUTTON | (IsDefault(hwnd) ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

}  // namespace

LRESULT ButtonProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT common = 0;
    if (HandleCommonControlMessage(hwnd, message, wParam, lParam, common)) return common;
    switch (message) {
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case WM_ERASEBKGND:
        // Claims the background as erased, which avoids a flash before Paint fills everything.
        return 1;
    case WM_LBUTTONDOWN:
    // The second press of a quick pair arrives as a double click; handled like the first, it makes
    // its own click.
    case WM_LBUTTONDBLCLK:
        SetFocus(hwnd);
        SetCapture(hwnd);
        // Reads the state after SetFocus, so the kFocused bit that WM_SETFOCUS has set is kept.
        SetState(hwnd, static_cast<WORD>(StateOf(hwnd) | kTracking | kPushed));
        return 0;
    case WM_MOUSEMOVE:
        // Dragging out of the button raises it and dragging back presses it again, as long as the
        // press lasts.
        if (StateOf(hwnd) & kTracking) SetFlag(hwnd, kPushed, PointInside(hwnd, lParam));
        return 0;
    case WM_LBUTTONUP:
        ReleaseMouse(hwnd, lParam);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) SetFlag(hwnd, kPushed, true);
        return 0;
    case WM_KEYUP:
        // While the mouse also holds the button, its release decides about the click, not the
        // space bar's.
        if (wParam == VK_SPACE && (StateOf(hwnd) & kPushed) && !(StateOf(hwnd) & kTracking)) {
            SetFlag(hwnd, kPushed, false);
            Click(hwnd);
        }
        return 0;
    case WM_SETFOCUS:
        SetFlag(hwnd, kFocused, true);
        return 0;
    case WM_KILLFOCUS:
        // Losing the focus cancels a press without a click: a later release finds neither
        // kTracking nor kPushed.
        SetState(hwnd, static_cast<WORD>(StateOf(hwnd) & ~(kFocused | kPushed | kTracking)));
        if (GetCapture() == hwnd) ReleaseCapture();
        return 0;
    case WM_GETDLGCODE:
        return DialogCode(hwnd);
    case BM_GETSTATE:
        return StateOf(hwnd) & (kPushed | kFocused);
    case BM_SETSTATE:
        SetFlag(hwnd, kPushed, wParam != 0);
        return 0;
    case BM_SETSTYLE: {
        const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
        // Replaces only the type bits, so turning a button into the default one leaves flags such
        // as WS_VISIBLE alone.
        SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>((style & ~0x0FUL) | (wParam & 0x0F)));
        if (lParam != 0) InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace win16
