// The "static" class: text (left, centred, right, word-wrapped), an icon
// named by the text and loaded from the creating instance, and filled or
// framed rectangles in the black, grey and white of the system colours.
#include "win16.h"
#include "user/control.h"
#include "user/metrics.h"
#include "user/user_internal.h"

namespace win16 {

namespace {

DWORD KindOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & 0x0F; }

// The system colour of the black, grey and white rectangles and frames.
INT ShapeColour(DWORD kind) {
    switch (kind) {
    case SS_BLACKRECT:
    case SS_BLACKFRAME: return COLOR_WINDOWFRAME;
    case SS_GRAYRECT:
    case SS_GRAYFRAME: return COLOR_BTNSHADOW;
    default: return COLOR_WINDOW;
    }
}

bool IsShape(DWORD kind) { return kind >= SS_BLACKRECT && kind <= SS_WHITEFRAME; }
bool IsFrame(DWORD kind) { return kind >= SS_BLACKFRAME && kind <= SS_WHITEFRAME; }

UINT TextFormat(HWND hwnd, DWORD kind) {
    UINT format = 0;
    switch (kind) {
    case SS_CENTER: format = DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: format = DT_RIGHT | DT_WORDBREAK; break;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP: format = DT_LEFT | DT_SINGLELINE; break;
    default: format = DT_LEFT | DT_WORDBREAK; break;
    }
    if (GetWindowLong(hwnd, GWL_STYLE) & SS_NOPREFIX) format |= DT_NOPREFIX;
    return format | DT_EXPANDTABS;
}

void PaintText(HWND hwnd, HDC hdc, const RECT& client, DWORD kind) {
    char text[512];
    const INT length = GetWindowText(hwnd, text, sizeof(text));
    const HBRUSH background = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    FillRect(hdc, &client, background);
    DeleteObject(background);
    const HGDIOBJ previousFont = SelectControlFont(hwnd, hdc);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    RECT area = client;
    DrawText(hdc, text, length, &area, TextFormat(hwnd, kind));
    SelectObject(hdc, previousFont);
}

void Paint(HWND hwnd) {
    PAINTSTRUCT paint;
    const HDC hdc = BeginPaint(hwnd, &paint);
    RECT client;
    GetClientRect(hwnd, &client);
    const DWORD kind = KindOf(hwnd);
    if (kind == SS_ICON) {
        if (const HICON icon = static_cast<HICON>(GetWindowWord(hwnd, kStaticIconOffset))) DrawIcon(hdc, 0, 0, icon);
    } else if (IsShape(kind)) {
        const HBRUSH brush = CreateSolidBrush(GetSysColor(ShapeColour(kind)));
        if (IsFrame(kind)) FrameRect(hdc, &client, brush);
        else FillRect(hdc, &client, brush);
        DeleteObject(brush);
    } else {
        PaintText(hwnd, hdc, client, kind);
    }
    EndPaint(hwnd, &paint);
}

// An icon control takes its icon from the creating instance's resources,
// named by its text, and the size of an icon whatever the template says.
void LoadControlIcon(HWND hwnd, const CREATESTRUCT& create) {
    if (create.lpszName == nullptr || create.lpszName[0] == '\0') return;
    const HICON icon = LoadIcon(create.hInstance, create.lpszName);
    SetWindowWord(hwnd, kStaticIconOffset, icon);
    if (icon != 0)
        SetWindowPos(hwnd, 0, 0, 0, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

LRESULT StaticProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT common = 0;
    if (HandleCommonControlMessage(hwnd, message, wParam, lParam, common)) return common;
    switch (message) {
    case WM_CREATE:
        if (KindOf(hwnd) == SS_ICON) LoadControlIcon(hwnd, *PTR_FROM_LPARAM(const CREATESTRUCT*, lParam));
        return 0;
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace win16
